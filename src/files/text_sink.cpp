// Writes text of any length through the sink's window, and the header
// formats.
#include "files/text_sink.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

void TextSink::write(std::string_view text) {
    while (!text.empty()) {
        // reserve() grants at most kMaxReserve, 65536 bytes, so a text of 70000 goes as 65536 and
        // then 4464.
        const std::size_t piece = std::min(text.size(), kMaxReserve);
        char* out = reserve(piece);
        std::memcpy(out, text.data(), piece);
        commit(out + piece);
        text.remove_prefix(piece);
    }
}

void TextSink::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char line[256];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the untruncated length: 300 characters are cut to the 255 that fit before
    // the terminator. An error, being negative, writes nothing.
    if (length > 0) write(std::string_view(line, std::min(static_cast<std::size_t>(length), sizeof line - 1)));
}
