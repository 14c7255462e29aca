// The coordinate reader: the same word gives the same coordinate or code from
// the console and from a polygon file; and how a file is cut into tokens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/status.hpp"
#include "dialogue/console_polygons.hpp"
#include "polygons/polygon_source.hpp"
#include "support/console_capture.hpp"
#include "support/temporary_file.hpp"

namespace {

struct Word {
    std::string word;
    double expected;  // the coordinate, or a status code
};

void PrintTo(const Word& w, std::ostream* os) { *os << '"' << w.word << '"'; }

const std::vector<Word> kWords = {
    {"0", 0.0},
    {"1", 1.0},
    {"0.25", 0.25},
    {".5", 0.5},
    {"0.", 0.0},
    {".", 0.0},
    {"1.0000000001", 1.0000000001},
    {"1.00000000010", 1.0000000001},
    {"0000.75", 0.75},
    {"0.1" + std::string(77, '0'), 0.1},  // 80 characters
    {"1.0000000002", status::kAboveOne},
    {"1.5", status::kAboveOne},
    {"2", status::kAboveOne},
    {"5.", status::kAboveOne},
    {"1" + std::string(79, '0'), status::kAboveOne},
    {"0.1.2", status::kBadCharacter},
    {"..", status::kBadCharacter},
    {"-0.5", status::kBadCharacter},
    {"+0.5", status::kBadCharacter},
    {"1e-3", status::kBadCharacter},
    {"0,5", status::kBadCharacter},
    {"0x1", status::kBadCharacter},
    {"P", status::kBadCharacter},
    {"Q", status::kBadCharacter},
    {"x", status::kBadCharacter},
    {"0.5p", status::kBadCharacter},
    {"p", status::kPolygonClosed},
    {"p0.5", status::kPolygonClosed},
    {"pz", status::kPolygonClosed},
    {"q", status::kGivenUp},
    {"q9", status::kGivenUp},
    {"quit", status::kGivenUp},
};

class CoordinateWord : public ::testing::TestWithParam<Word> {};

TEST_P(CoordinateWord, FromTheConsole) {
    const Word& w = GetParam();
    ConsoleCapture console(w.word + "\nnext");
    ConsolePolygonSource typed(console);
    EXPECT_EQ(LeggiCoord(typed), w.expected);
    EXPECT_EQ(console.rest(), "next");  // the line end after the word is dropped, nothing more
    EXPECT_EQ(console.output(), "");
}

TEST_P(CoordinateWord, FromAFile) {
    const Word& w = GetParam();
    TemporaryFile file(w.word + "\n");
    PolygonFileSource source(file.file);
    EXPECT_EQ(LeggiCoord(source), w.expected);
    // A refused token ends the file's reading where it was refused; any
    // other is read whole.
    if (w.expected != status::kBadCharacter) {
        EXPECT_EQ(LeggiCoord(source), status::kNoMoreTokens);
    }
}

INSTANTIATE_TEST_SUITE_P(Words, CoordinateWord, ::testing::ValuesIn(kWords));

// On the console they end the word; in a file they belong to it.
TEST(FileCoordinate, TabOrCarriageReturnInsideATokenIsABadCharacter) {
    for (const char* content : {"0.1\t0.2\n", "0.5\r\n", "\t0.5"}) {
        TemporaryFile file(content);
        PolygonFileSource source(file.file);
        EXPECT_EQ(LeggiCoord(source), status::kBadCharacter) << content;
    }
}

TEST(ConsoleCoordinate, TabOrCarriageReturnEndsTheWord) {
    ConsoleCapture console("0.5\t0.25\r\n");
    ConsolePolygonSource typed(console);
    EXPECT_EQ(LeggiCoord(typed), 0.5);
    EXPECT_EQ(LeggiCoord(typed), 0.25);
    EXPECT_EQ(console.rest(), "\n");
}

TEST(ConsoleCoordinate, EmptyLinesAreSkippedAndTwoWordsOnALineServeTwoReads) {
    ConsoleCapture console("\n\n  \n0.2 0.7\n\n");
    ConsolePolygonSource typed(console);
    EXPECT_EQ(LeggiCoord(typed), 0.2);
    EXPECT_EQ(LeggiCoord(typed), 0.7);
    EXPECT_EQ(console.rest(), "\n");
}

TEST(ConsoleCoordinate, EndOfInputGivesTheInputUp) {
    ConsoleCapture console("  \n");
    ConsolePolygonSource typed(console);
    EXPECT_EQ(LeggiCoord(typed), status::kGivenUp);
}

TEST(ConsoleCoordinate, LastWordWithoutLineEndStillCounts) {
    ConsoleCapture console("0.5");
    ConsolePolygonSource typed(console);
    EXPECT_EQ(LeggiCoord(typed), 0.5);
    EXPECT_EQ(LeggiCoord(typed), status::kGivenUp);
}

struct Tokens {
    const char* name;
    std::string content;
    std::vector<std::string> tokens;
};

void PrintTo(const Tokens& t, std::ostream* os) { *os << t.name; }

const std::vector<Tokens> kFiles = {
    {"Empty", "", {}},
    {"SeparatorsOnly", "  \n\n   \n ", {}},
    {"OneTokenWithoutNewline", "0.5", {"0.5"}},
    {"OneTokenPerLine", "0.1\n0.2\n", {"0.1", "0.2"}},
    {"RunsOfSeparators", "\n\n   0.1    0.2\n\n\n  p   \n", {"0.1", "0.2", "p"}},
    // A character no coordinate holds ends the reading, as its verdict does:
    // the token is handed over as soon as that character is read.
    {"TabBelongsToTheToken", "0.1\t0.2 0.3", {"0.1\t"}},
    {"CarriageReturnBelongsToTheToken", "0.1\r\n0.2\r\n", {"0.1\r"}},
    {"OtherWhiteSpaceBelongsToTheToken", "0.5 \v0.1\f \t", {"0.5", "\v"}},
    {"NulLedToken", std::string("0.5 \0abc 0.2", 12), {"0.5", std::string(1, '\0')}},
    {"SecondPointRefused", "0.1.2 0.3", {"0.1."}},
    // 'p' and 'q' decide their token: the rest is passed over, unkept.
    {"LettersJudgedByTheFirst", "pippo 0.5 q!x", {"p", "0.5", "q"}},
    {"LongToken", std::string(300, '7') + " 1", {std::string(300, '7'), "1"}},
};

class FileTokens : public ::testing::TestWithParam<Tokens> {};

TEST_P(FileTokens, CutOnlyAtBlanksAndNewlines) {
    const Tokens& t = GetParam();
    TemporaryFile file(t.content);
    std::vector<std::string> read;
    std::string token;
    int result;
    bool refused = false;
    while (!refused && (result = LettFile(token, file.file)) == status::kOk) {
        read.push_back(token);
        refused = coordinateValue(token) == status::kBadCharacter;
        ASSERT_LE(read.size(), t.tokens.size() + 1);
    }
    EXPECT_EQ(read, t.tokens);
    if (refused) return;
    EXPECT_EQ(result, status::kNoMoreTokens);
    EXPECT_EQ(token, "");
    // Once exhausted, the file stays exhausted.
    EXPECT_EQ(LettFile(token, file.file), status::kNoMoreTokens);
}

// A source that never ends: its first byte, NUL, is refused at once.
TEST(FileTokens, AnEndlessFileOfNulBytesIsRefusedAtItsFirstByte) {
    std::FILE* zeros = std::fopen("/dev/zero", "r");
    ASSERT_NE(zeros, nullptr);
    std::string token;
    EXPECT_EQ(LettFile(token, zeros), status::kOk);
    EXPECT_EQ(token, std::string(1, '\0'));
    EXPECT_EQ(coordinateValue(token), status::kBadCharacter);
    std::fclose(zeros);
}

INSTANTIATE_TEST_SUITE_P(Files, FileTokens, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<Tokens>& info) { return std::string(info.param.name); });

TEST(FileTokens, ADirectoryCannotBeRead) {
    std::string scratch = (std::filesystem::temp_directory_path() / "poligoni-tokens-XXXXXX").string();
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    const std::filesystem::path directory = std::filesystem::path(scratch) / "cartella.pol";
    std::filesystem::create_directory(directory);
    std::FILE* file = std::fopen(directory.c_str(), "r");
    if (file != nullptr) {
        std::string token;
        EXPECT_EQ(LettFile(token, file), status::kReadError);
        PolygonFileSource source(file);
        EXPECT_EQ(LeggiCoord(source), status::kReadError);
        std::fclose(file);
    }
    std::filesystem::remove_all(scratch);
    if (file == nullptr) GTEST_SKIP() << "this system does not open directories as files";
}

}  // namespace
