#pragma once
// The console a front end talks to people through: one input stream every
// console read uses and one output stream every prompt and message goes to.
// Whoever runs the dialogue owns it; tests and fuzz targets give their own.

#include <cstdio>
#include <iosfwd>
#include <string_view>

class Console {
public:
    // REQUIRES: both streams outlive the console.
    Console(std::istream& in, std::ostream& out) noexcept : in_(in), out_(out) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // The next character of the input, or EOF. The output is flushed first,
    // so that every prompt reaches the terminal before the read waits.
    int readChar();

    void print(std::string_view text);

    // printf-style output. The format is always one of the program's own
    // literals; text typed by the user only ever travels as a %s argument.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    std::istream& in_;
    std::ostream& out_;
};
