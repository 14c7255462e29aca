#pragma once
// The page's choices of format and the names the interface's "format" takes,
// both read from the table of formats, and the page served with its choices.

#include <string>
#include <string_view>
#include <vector>

#include "web/page_assets.hpp"

namespace web {

// One choice of the page's format list: what -f is given, and what it shows.
struct FormatChoice {
    std::string value;  // "snns", "both", "snns,matlab,csv,npy,svmlight"
    std::string label;  // "SNNS (.pat)", "SNNS e MATLAB", "tutti i formati"
};

// Each format alone in the table's order, each group right after the last of
// its formats, then every format at once.
std::vector<FormatChoice> formatChoices();

// The choices' single names, "snns, matlab, both, csv, npy, svmlight", for
// the interface's refusal of a "format" that is no text.
std::string formatChoiceNames();

// The asset at path as served: the page with its format list filled in where
// it holds kFormatChoicesMark (embed_assets.cmake makes sure it does), any
// other asset as it is built in.
inline constexpr std::string_view kFormatChoicesMark = "<!--format choices-->";
Asset servedAssetAt(std::string_view path);

}  // namespace web
