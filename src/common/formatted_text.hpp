#pragma once
// Formats printf-style into a string of any length, for the program's own
// formats: the console's prompts, the polygon listing, the readers' messages.

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

// Returns the text format gives with its arguments, or an empty one when the
// format is refused.
// The format is always one of the program's literals.
std::string formattedText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formattedTextV(const char* format, va_list args);

// Appends formattedText(format, ...) to text.
void appendFormatted(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Returns the words of text (separated by single blanks) as lines of at most
// width characters, each ended by "\n", broken at blanks only; a longer word
// stands alone on its line.
std::string wrappedText(std::string_view text, std::size_t width);
