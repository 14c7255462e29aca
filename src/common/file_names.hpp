#pragma once
// Checks a file name's extension in any letter case, in one place for the
// polygon file's ".pol" and the picture's ".png", ".svg" and ".pdf".

#include <cstddef>
#include <string_view>

// Returns true when text and lowerCase are equal once text's ASCII capitals
// are made small. Other bytes, UTF-8 included, are compared as they are.
// REQUIRES: lowerCase holds no ASCII capital.
constexpr bool equalIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerCase[i]) return false;
    }
    return true;
}

// Returns true when name ends in extension ("a.POL" ends in ".pol"), the
// name being the extension alone included.
// REQUIRES: extension holds no ASCII capital.
constexpr bool endsWithIgnoringCase(std::string_view name, std::string_view extension) {
    return name.size() >= extension.size() && equalIgnoringCase(name.substr(name.size() - extension.size()), extension);
}
