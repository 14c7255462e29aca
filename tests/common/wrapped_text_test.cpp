// wrappedText, which breaks the helps' generated paragraphs: lines as long
// as the width allows, broken at blanks only, a word longer than the width
// alone on its line.
#include "common/formatted_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Wrapping {
    const char* name;
    std::string text;
    std::size_t width;
    std::string lines;
};

TEST(WrappedText, LinesUpToTheWidthBrokenAtBlanks) {
    const Wrapping cases[] = {
        {"Nothing", "", 10, ""},
        {"OneShortWord", "uno", 10, "uno\n"},
        {"ExactlyTheWidth", "uno due tre", 11, "uno due tre\n"},
        {"OneOverTheWidth", "uno due tre", 10, "uno due\ntre\n"},
        {"EveryWordItsLine", "uno due tre", 3, "uno\ndue\ntre\n"},
        {"WordLongerThanTheWidth", "a lunghissima b", 5, "a\nlunghissima\nb\n"},
        {"LongWordFirst", "lunghissima a b", 5, "lunghissima\na b\n"},
    };
    for (const Wrapping& c : cases) {
        EXPECT_EQ(wrappedText(c.text, c.width), c.lines) << c.name;
    }
}

}  // namespace
