// The console streams, which tests and fuzz targets swap, and printf-style
// output into them; every read flushes what was printed first.
#include "console/console.hpp"

#include <cstdarg>
#include <iostream>
#include <string>

namespace console {
namespace {
std::istream* input = &std::cin;
std::ostream* output = &std::cout;
bool inputFailed = false;
}  // namespace

void use(std::istream& in, std::ostream& out) noexcept {
    input = &in;
    output = &out;
    inputFailed = false;
}

int readChar() {
    output->flush();
    // A read that fails (standard input a directory, closed, open only for
    // writing, a terminal hung up) is the end of input: the stream buffer
    // reports it by throwing, and the next reads would fail the same way.
    if (inputFailed) return EOF;
    try {
        return input->rdbuf()->sbumpc();
    } catch (const std::ios_base::failure&) {
        inputFailed = true;
        return EOF;
    }
}

void print(std::string_view text) { output->write(text.data(), static_cast<std::streamsize>(text.size())); }

void printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(length) < sizeof small) {
        print(std::string_view(small, static_cast<std::size_t>(length)));
    } else {
        std::string large(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(large.data(), large.size(), format, again);
        large.pop_back();
        print(large);
    }
    va_end(again);
}

}  // namespace console
