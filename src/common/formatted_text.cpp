// Formats with one vsnprintf into a small buffer on the stack, and with a
// second into the string only when the text is longer.
#include "common/formatted_text.hpp"

#include <cstdio>

namespace {
void appendV(std::string& text, const char* format, va_list args) {
    va_list again;
    // The first vsnprintf uses up args, so a second pass over the same arguments needs its own
    // copy, taken beforehand.
    va_copy(again, args);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, args);
    // The length leaves out the closing NUL, so 255 characters still fit in small and 256 take the
    // other branch; a negative length, a refused format, leaves text as it was.
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
        text.append(small, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        const std::size_t at = text.size();
        // The extra character is room for the NUL that vsnprintf writes; pop_back takes it off
        // again.
        text.resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data() + at, static_cast<std::size_t>(length) + 1, format, again);
        text.pop_back();
    }
    va_end(again);
}
}  // namespace

std::string formattedTextV(const char* format, va_list args) {
    std::string text;
    appendV(text, format, args);
    return text;
}

std::string formattedText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formattedTextV(format, args);
    va_end(args);
    return text;
}

void appendFormatted(std::string& text, const char* format, ...) {
    va_list args;
    va_start(args, format);
    appendV(text, format, args);
    va_end(args);
}

std::string wrappedText(std::string_view text, std::size_t width) {
    std::string lines;
    std::size_t lineStart = 0;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
        // The 1 counts the blank before the word: at width 10, "abcd" and "efghi" make 4 + 1 + 5 =
        // 10 and share a line, while a six-letter word starts a new one. An empty line never
        // breaks, so an overlong word leaves no blank line before it.
        if (lines.size() > lineStart && lines.size() - lineStart + 1 + word.size() > width) {
            lines += '\n';
            lineStart = lines.size();
        } else if (lines.size() > lineStart) {
            lines += ' ';
        }
        lines += word;
    }
    return lines.empty() ? lines : lines + '\n';
}
