#pragma once
// A file's whole text read and written, and a text with a part of it
// replaced: for tests that make the files they need out of the writers' own.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace file_text {

inline std::string read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void write(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
}

// The text with its first `from` replaced by `to`; throws when there is none.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("no \"" + from + "\" in the text");
    return text.replace(at, from.size(), to);
}

}  // namespace file_text
