// The console's reads and writes; every read flushes what was printed first.
#include "console/console.hpp"

#include <cstdarg>
#include <istream>
#include <ostream>

#include "common/formatted_text.hpp"

int Console::readChar() {
    out_.flush();
    return in_.rdbuf()->sbumpc();
}

void Console::print(std::string_view text) { out_.write(text.data(), static_cast<std::streamsize>(text.size())); }

void Console::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formattedTextV(format, args);
    va_end(args);
    print(text);
}
