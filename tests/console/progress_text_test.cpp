// The progress line's text: the figures a user reads, and a line that never
// grows past the terminal's width, its name shortened from the front.
#include <gtest/gtest.h>

#include <string>

#include "console/progress_line.hpp"

namespace {

std::string textOf(std::string_view name, unsigned long long written, unsigned long long total, double seconds,
                   unsigned columns) {
    char out[kProgressTextRoom];
    return {out, progressText(out, name, written, total, seconds, columns)};
}

TEST(ProgressText, FiguresOfTheWrite) {
    EXPECT_EQ(textOf("big.pat", 4'500'000'000ull, 10'800'000'000ull, 5.0, 80),
              "big.pat: 41%, 4.5 GB di 10.8 GB, 900.0 MB/s, mancano 0:07");
    EXPECT_EQ(textOf("a.m", 999, 5'000'000, 0.5, 0), "a.m: 0%, 999 B di 5.0 MB, 2.0 kB/s, mancano 41:42");
    EXPECT_EQ(textOf("a.m", 1'000'000, 2'000'000'000'000ull, 1.0, 0),
              "a.m: 0%, 1.0 MB di 2.0 TB, 1.0 MB/s, mancano 555:33:19");
    // Past a total that proved too low: the bytes and the rate only.
    EXPECT_EQ(textOf("a.m", 3'000'000, 2'000'000, 2.0, 80), "a.m: 3.0 MB, 1.5 MB/s");
}

TEST(ProgressText, NameShortenedToFitTheTerminal) {
    const std::string name = "results/run-2024/very-long-name-of-a-training-set.pat";
    const std::string full = textOf(name, 1'000'000, 2'000'000, 1.0, 0);
    EXPECT_EQ(full, name + ": 50%, 1.0 MB di 2.0 MB, 1.0 MB/s, mancano 0:01");
    const std::string cut = textOf(name, 1'000'000, 2'000'000, 1.0, 60);
    EXPECT_EQ(cut.size(), 59u);
    EXPECT_EQ(cut, "...g-set.pat: 50%, 1.0 MB di 2.0 MB, 1.0 MB/s, mancano 0:01");
    EXPECT_LE(textOf(name, 1'000'000, 2'000'000, 1.0, 20).size(), 19u);
    // A multi-byte character is never cut in the middle.
    // Room for 7 bytes of the name after "...", the 7th from the back inside
    // the fourth "\xc3\xa0": the cut moves on to the fifth.
    EXPECT_EQ(textOf("\xc3\xa0\xc3\xa0\xc3\xa0\xc3\xa0\xc3\xa0.pat", 1, 2, 1.0, 49),
              "...\xc3\xa0.pat: 50%, 1 B di 2 B, 1 B/s, mancano 0:01");
}

}  // namespace
