#pragma once
// A piece of text of up to 15 characters kept in 16 bytes, its length in the
// last byte, so that it is copied with one fixed-size store; the bytes past
// its length land in room that the next piece overwrites.

#include <cstring>
#include <string_view>

struct TextCell {
    static constexpr std::size_t kCapacity = 15;
    char bytes[16];

    // A constant text, cut to kCapacity characters.
    static constexpr TextCell of(std::string_view text) {
        TextCell cell{};
        const std::size_t length = text.size() < kCapacity ? text.size() : kCapacity;
        for (std::size_t i = 0; i < length; ++i) cell.bytes[i] = text[i];
        cell.bytes[15] = static_cast<char>(length);
        return cell;
    }

    // False when the text does not fit.
    bool assign(std::string_view text) {
        if (text.size() > kCapacity) return false;
        std::memset(bytes, 0, sizeof bytes);
        std::memcpy(bytes, text.data(), text.size());
        bytes[15] = static_cast<char>(text.size());
        return true;
    }
    std::size_t size() const { return static_cast<unsigned char>(bytes[15]); }

    // Needs 16 bytes of room at out.
    char* put(char* out) const {
        std::memcpy(out, bytes, sizeof bytes);
        return out + size();
    }
};
