// The date of writing, read from the clock at each call.
#include "text/date_text.hpp"

#include <ctime>

std::string dateText() {
    const std::time_t now = std::time(nullptr);
    const char* text = std::ctime(&now);
    return text != nullptr ? text : "\n";
}
