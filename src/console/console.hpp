#pragma once
// Gives a front end the console it talks to people through: one input stream
// every console read uses and one output stream every prompt and message goes
// to, owned by whoever runs the dialogue (tests and fuzz targets give their
// own); and the dialogue's two reads on it: one word, and a letter question
// asked until its first letter is accepted.

#include <cstdio>
#include <iosfwd>
#include <string>
#include <string_view>

class Console {
public:
    // REQUIRES: both streams outlive the console.
    Console(std::istream& in, std::ostream& out) noexcept : in_(in), out_(out) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Returns the next character of the input, or EOF. The output is flushed
    // first, so that every prompt reaches the terminal before the read waits.
    int readChar();

    // Prints text as it is.
    void print(std::string_view text);

    // Prints printf-style. The format is always one of the program's own
    // literals; text typed by the user only ever travels as a %s argument.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    std::istream& in_;
    std::ostream& out_;
    bool inputFailed_ = false;
};

// Reads one word from the console (skipping white space, empty lines
// included) into `word`, then drops exactly one more character. False when
// the input ends before a word begins; a word that ends at the end of input
// still counts.
bool LeggiParola(Console& console, std::string& word);

// Asks `prompt` until the first letter of the answer is one of `letters`, and
// returns it in the case typed; "\nE' stato inserito un carattere non valido.\n"
// precedes every prompt but the first. Returns '\0' when the input ends.
char LeggiRisposta(Console& console, const char* prompt, const char* letters);
