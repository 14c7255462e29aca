#pragma once
// The one input stream every console read uses and the one output stream every
// prompt and message goes to. Tests and fuzz targets substitute both.

#include <cstdio>
#include <iosfwd>
#include <string_view>

namespace console {

// Make the dialogue read from `in` and write to `out` until the next call.
void use(std::istream& in, std::ostream& out) noexcept;

// The next character of standard input, or EOF. The output is flushed first,
// so that every prompt reaches the terminal before the read waits.
int readChar();

void print(std::string_view text);

// printf-style output. The format is always one of the program's own literals;
// text typed by the user only ever travels as a %s argument.
void printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace console
