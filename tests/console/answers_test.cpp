// The console reads and the values of the number words, where the rule is
// sharper than a transcript shows: what is left unread, and the exact values.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "console/number_words.hpp"
#include "support/console_capture.hpp"

namespace {

// Feeds fixed input to the console reads and fixed words to the number parsers, each from a table
// of cases. The read tests wrap the input in a ConsoleCapture, make one call, then check the
// result, what was printed and what is left for the next read. The number tests need no console:
// they check the value of a word's numeric prefix and its length separately, since a value of 0
// alone does not tell a zero from a word without a number.
struct WordRead {
    const char* name;
    std::string input;
    bool read;
    std::string word;
    std::string rest;  // what the next read finds
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace.
// Failure messages then show the case's name.
void PrintTo(const WordRead& w, std::ostream* os) { *os << w.name; }

// Leading white space is skipped, the word runs to the next white space, and exactly one character
// after it is consumed. So "abc   def" leaves two blanks before def, and "abc\r\n" loses the \r
// but leaves the \n, which a following read would skip as leading white space.
const std::vector<WordRead> kWordReads = {
    {"LineEndDropped", "abc\nxyz\n", true, "abc", "xyz\n"},
    {"OnlyOneBlankDropped", "abc   def", true, "abc", "  def"},
    {"TabEndsTheWordAndIsDropped", "abc\t\tdef", true, "abc", "\tdef"},
    {"CarriageReturnDroppedNotTheLineEnd", "abc\r\n", true, "abc", "\n"},
    {"LeadingBlanksAndEmptyLinesSkipped", "\n\n \t\v\f\r abc\n", true, "abc", ""},
    {"WordEndingAtTheEndOfInput", "abc", true, "abc", ""},
    {"NothingButWhiteSpace", " \n\t\n", false, "", ""},
    {"NothingAtAll", "", false, "", ""},
    {"LongWordReadWhole", std::string(500, 'w') + "\nnext", true, std::string(500, 'w'), "next"},
    {"WordOfSixtyFourCharacters", std::string(64, 'a') + " b", true, std::string(64, 'a'), "b"},
    {"PunctuationBelongsToTheWord", "a,b;c.d\n", true, "a,b;c.d", ""},
};

class ReadWord : public ::testing::TestWithParam<WordRead> {};

TEST_P(ReadWord, OneWordThenOneCharacterDropped) {
    const WordRead& w = GetParam();
    ConsoleCapture console(w.input);
    // The old content shows that a successful read replaces the word and does not append to it.
    // After a failed read the word is not checked, so callers can't rely on it.
    std::string word = "stale";
    EXPECT_EQ(LeggiParola(console, word), w.read);
    if (w.read) {
        EXPECT_EQ(word, w.word);
    }
    EXPECT_EQ(console.rest(), w.rest);
    EXPECT_EQ(console.output(), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReadWord, ::testing::ValuesIn(kWordReads),
                         [](const ::testing::TestParamInfo<WordRead>& info) { return std::string(info.param.name); });

struct LetterQuestion {
    const char* name;
    std::string input;
    char letter;  // '\0' when the input ends first
    // Words turned down before the answer or the end of the input; the expected output is built
    // from this count.
    int refusals;
    std::string rest;
};

void PrintTo(const LetterQuestion& q, std::ostream* os) { *os << q.name; }

// Each try reads one word and looks at its first letter. With "x n rest\n", x is refused, n on the
// same line answers the retry, and "rest\n" stays unread. The NUL case needs the explicit length
// 2, or the string would end before its first character; it is refused once, so a '\0' result
// still means that the input ended.
const std::vector<LetterQuestion> kLetterQuestions = {
    {"AcceptedAtOnce", "s\n", 's', 0, ""},
    {"CaseKept", "S\n", 'S', 0, ""},
    {"WordCountsAsItsFirstLetter", "Sbagliato\n", 'S', 0, ""},
    {"OneRefusal", "x\nn\n", 'n', 1, ""},
    {"TwoRefusals", "x\ny\nn\n", 'n', 2, ""},
    {"SecondWordOnTheLineAnswersTheRetry", "x n rest\n", 'n', 1, "rest\n"},
    {"UpperCaseOfAnUnlistedLetterRefused", "D\nd\n", 'd', 1, ""},
    {"InputEndsBeforeAnAnswer", "", '\0', 0, ""},
    {"InputEndsAfterRefusals", "x\ny\n", '\0', 2, ""},
    {"NulCharacterIsNoAnswer", std::string("\0\n", 2) + "s\n", 's', 1, ""},
};

class AskLetter : public ::testing::TestWithParam<LetterQuestion> {};

TEST_P(AskLetter, MessageBeforeEveryPromptButTheFirst) {
    const LetterQuestion& q = GetParam();
    ConsoleCapture console(q.input);
    // D is left out of the accepted letters on purpose: case is matched exactly, so D is refused
    // where d is taken.
    EXPECT_EQ(LeggiRisposta(console, "<prompt>", "sSnNd"), q.letter);
    std::string expected = "<prompt>";
    // Every refusal leads to another prompt, even if the input then ends: "x\ny\n" gives two
    // refusals and three prompts.
    const int prompts = q.refusals + 1;
    for (int i = 1; i < prompts; ++i) expected += "\nE' stato inserito un carattere non valido.\n<prompt>";
    EXPECT_EQ(console.output(), expected);
    EXPECT_EQ(console.rest(), q.rest);
}

INSTANTIATE_TEST_SUITE_P(Inputs, AskLetter, ::testing::ValuesIn(kLetterQuestions),
                         [](const ::testing::TestParamInfo<LetterQuestion>& info) {
                             return std::string(info.param.name);
                         });

struct IntegerWord {
    std::string word;
    std::optional<int> value;  // empty: does not fit an int
    // Counts the sign and leading zeros, and also the digits of a number too large for an int. It
    // is 0 when no digit is found, even after a lone sign.
    std::size_t length;        // the characters the number takes
};

void PrintTo(const IntegerWord& w, std::ostream* os) { *os << '"' << w.word << '"'; }

// Overflow depends on the value and not on the number of digits: 23 characters of zeros ending in
// 2 give 2, while 2147483648 is one past INT_MAX and gives no value. "0x10" stops at the x, giving
// 0 with length 1, unlike "abc" with length 0.
const std::vector<IntegerWord> kIntegerWords = {
    {"3", 3, 1},
    {"3xyz", 3, 1},
    {"2.9", 2, 1},
    {"3,5", 3, 1},
    {"007", 7, 3},
    {"+12", 12, 3},
    {"-4", -4, 2},
    {"abc", 0, 0},
    {"x3", 0, 0},
    {"-", 0, 0},
    {"+", 0, 0},
    {"0x10", 0, 1},
    {"2147483647", INT_MAX, 10},
    {"2147483648", std::nullopt, 10},
    {"-2147483648", INT_MIN, 11},
    {"-2147483649", std::nullopt, 11},
    {"99999999999999999999999", std::nullopt, 23},
    {"00000000000000000000002", 2, 23},
};

class GridSizeWord : public ::testing::TestWithParam<IntegerWord> {};

TEST_P(GridSizeWord, DecimalIntegerPrefix) { EXPECT_EQ(integerPrefix(GetParam().word), GetParam().value); }

TEST_P(GridSizeWord, PrefixLength) { EXPECT_EQ(integerPrefixLength(GetParam().word), GetParam().length); }

// No name generator here: words such as "+12" are not valid test names, so the cases are numbered
// and PrintTo shows the word.
INSTANTIATE_TEST_SUITE_P(Words, GridSizeWord, ::testing::ValuesIn(kIntegerWords));

struct DecimalWord {
    std::string word;
    double value;
    std::size_t length;  // the characters the number takes
};

void PrintTo(const DecimalWord& w, std::ostream* os) { *os << '"' << w.word << '"'; }

// An exponent counts only with digits after it: "5e-1" takes 4 characters, but "1e+" only 1.
// Hexadecimal, inf and nan, which strtod would accept, are not read as such. The last word has 3 +
// 200 + 1 = 204 characters and must still round to the double nearest 0.1.
const std::vector<DecimalWord> kDecimalWords = {
    {"0.5", 0.5, 3},    {"0.5abc", 0.5, 3}, {"0,5", 0.0, 1},      {".5", 0.5, 2},     {"5.", 5.0, 2},
    {"1", 1.0, 1},      {"0.3", 0.3, 3},    {"+0.25", 0.25, 5},   {"-0.5", -0.5, 4},  {"5e-1", 0.5, 4},
    {"5E-1x", 0.5, 4},  {"1e", 1.0, 1},     {"1e+", 1.0, 1},      {"2.5e1", 25.0, 5}, {"0x8", 0.0, 1},
    {"0x1p-1", 0.0, 1}, {"inf", 0.0, 0},    {"infinity", 0.0, 0}, {"nan", 0.0, 0},    {"NAN", 0.0, 0},
    {".", 0.0, 0},      {"-.", 0.0, 0},     {"e5", 0.0, 0},       {"abc", 0.0, 0},    {"0.1" + std::string(200, '0') + "1", 0.1, 204},
};

class FractionWord : public ::testing::TestWithParam<DecimalWord> {};

// Compared with no tolerance, so the parser must round exactly as the compiler does for the same
// literal.
TEST_P(FractionWord, DecimalNumberPrefix) { EXPECT_EQ(decimalPrefix(GetParam().word), GetParam().value); }

TEST_P(FractionWord, PrefixLength) { EXPECT_EQ(decimalPrefixLength(GetParam().word), GetParam().length); }

INSTANTIATE_TEST_SUITE_P(Words, FractionWord, ::testing::ValuesIn(kDecimalWords));

}  // namespace
