// The date of writing, read from the clock at each call.
#include "text/date_text.hpp"

#include <ctime>

std::string dateText() {
    const std::time_t now = std::time(nullptr);
    // ctime_r, not ctime: the files of two threads each have their own text.
    char text[64];
    return ctime_r(&now, text) != nullptr ? text : "\n";
}
