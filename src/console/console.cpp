// Reads and writes on the console, every read flushing what was printed
// first; reads one word, dropping the character after it, and asks a letter
// question until its answer is accepted.
#include "console/console.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "common/formatted_text.hpp"

int Console::readChar() {
    out_.flush();
    // A read that fails (standard input a directory, closed, open only for
    // writing, a terminal hung up) is the end of input: the stream buffer
    // reports it by throwing, and the next reads would fail the same way.
    if (inputFailed_) return EOF;
    try {
        return in_.rdbuf()->sbumpc();
    } catch (const std::ios_base::failure&) {
        inputFailed_ = true;
        return EOF;
    }
}

void Console::print(std::string_view text) { out_.write(text.data(), static_cast<std::streamsize>(text.size())); }

void Console::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formattedTextV(format, args);
    va_end(args);
    print(text);
}

namespace {
bool isWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

bool LeggiParola(Console& console, std::string& word) {
    word.clear();
    int c = console.readChar();
    while (c != EOF && isWhiteSpace(c)) c = console.readChar();
    if (c == EOF) return false;
    while (c != EOF && !isWhiteSpace(c)) {
        word.push_back(static_cast<char>(c));
        c = console.readChar();
    }
    // A NUL typed inside a word ends the text every later use sees: otherwise
    // a file name would be created cut at the NUL and without its extension.
    if (const std::size_t nul = word.find('\0'); nul != std::string::npos) word.erase(nul);
    // The character that ended the word is the one dropped; at the end of
    // input there is nothing left to drop.
    return true;
}

char LeggiRisposta(Console& console, const char* prompt, const char* letters) {
    std::string word;
    char letter = '\0';
    int attempts = 0;
    while (letter == '\0' || std::strchr(letters, letter) == nullptr) {
        if (attempts >= 1) console.print("\nE' stato inserito un carattere non valido.\n");
        console.print(prompt);
        if (!LeggiParola(console, word)) return '\0';
        letter = word[0];
        ++attempts;
    }
    return letter;
}
