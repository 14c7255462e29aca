#pragma once
// Substitutes the console streams for the lifetime of the object, for tests
// that call the readers and the dialogue in process.

#include <iostream>
#include <sstream>
#include <string>

#include "console/console.hpp"

class ConsoleCapture {
public:
    explicit ConsoleCapture(const std::string& input) : in_(input) { console::use(in_, out_); }
    ~ConsoleCapture() { console::use(std::cin, std::cout); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string output() const { return out_.str(); }
    // What the reads have left unread.
    std::string rest() {
        std::string left;
        std::getline(in_, left, '\0');
        return left;
    }

private:
    std::istringstream in_;
    std::ostringstream out_;
};
