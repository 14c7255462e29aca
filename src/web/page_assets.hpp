#pragma once
// The page, its scripts and its style sheet, built into the program: nothing is
// read from disk or fetched from elsewhere to show them.

#include <string_view>

namespace web {

struct Asset {
    std::string_view content;
    std::string_view contentType;  // empty for a path that is no asset
};

// The asset served at path ("/", "/poligoni-web.js", "/poligoni-web.css").
Asset assetAt(std::string_view path);

}  // namespace web
