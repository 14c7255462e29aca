// The option reader on a table of its own: operands in their place and after
// "--" where a program takes them, the repeated mark, the end at an option
// that ends the reading, and the help's lines laid out from the table.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "options/option_reader.hpp"

namespace {

// Feeds argument lists to readArguments with a table of four options, two that take a value and
// two that do not, and compares what comes back as text. summary turns a list into one line, so a
// single comparison covers spelling, value, repetition and the order of operands. Each row of
// kLines runs as a case of its own; the later tests read twice in a row and check the help and
// usage texts.
constexpr std::array<OptionSpec, 4> kTable = {{
    {0, 'o', "output", "FILE", "where it goes;\non two lines"},
    {1, '\0', "size", "N", "how large"},
    {2, 'q', "quiet", "", "says nothing"},
    {3, 'h', "help", "", "this help", true},
}};

// The list in one line: each option as spelling=value, "(again)" when
// repeated, then the operands, or the fault.
std::string summary(const ArgumentList& list) {
    // A fault hides the options read before it: "-qx" gives only the message about -x, not the -q.
    if (!list.error.empty()) return "error: " + list.error;
    std::string text;
    for (const GivenOption& given : list.options) {
        text += given.spelling + "=" + given.value + (given.repeated ? "(again)" : "") + " ";
    }
    for (const std::string& operand : list.operands) text += "[" + operand + "] ";
    return text;
}

struct Line {
    std::vector<std::string_view> arguments;
    Operands operands;
    std::string list;
};

// GoogleTest finds this by the type's namespace and prints the arguments of a failing case instead
// of the raw bytes of a Line.
void PrintTo(const Line& c, std::ostream* os) {
    for (const std::string_view argument : c.arguments) *os << '"' << argument << "\" ";
}

// Repetition goes by option, not spelling, so --quiet after -q is marked. A value may look like an
// option, as in "-o -q". After -h nothing more is judged, not even --bogus, but an operand before
// it stays.
const std::vector<Line> kLines = {
    {{"a", "-oX", "b", "--si=3", "c"}, Operands::Accepted, "-o=X --size=3 [a] [b] [c] "},
    {{"-q", "--", "-o", "--size", "-"}, Operands::Accepted, "-q= [-o] [--size] [-] "},
    {{"-q", "a"}, Operands::Refused, "error: argomento non previsto: 'a'"},
    {{"-q", "--", "a"}, Operands::Refused, "error: argomento non previsto: 'a'"},
    {{"-qq", "--quiet", "-o", "-q"}, Operands::Refused, "-q= -q=(again) --quiet=(again) -o=-q "},
    {{"-qh", "--bogus", "a"}, Operands::Refused, "-q= -h= "},
    {{"a", "--he", "b"}, Operands::Accepted, "--help= [a] "},
    {{"--s"}, Operands::Accepted, "error: l'opzione '--size' richiede un valore"},
    {{"--size="}, Operands::Accepted, "--size= "},
    {{"-qx"}, Operands::Accepted, "error: opzione non riconosciuta: '-x'"},
    {{"--output"}, Operands::Accepted, "error: l'opzione '--output' richiede un valore"},
};

class ReadArguments : public testing::TestWithParam<Line> {};

TEST_P(ReadArguments, AsTheTableSays) {
    EXPECT_EQ(summary(readArguments(kTable, GetParam().arguments, GetParam().operands)), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadArguments, testing::ValuesIn(kLines));

TEST(ReadArguments, AgainFromTheStartAfterAFault) {
    const std::vector<std::string_view> cut = {"-qx"};
    const std::vector<std::string_view> whole = {"-q", "x"};
    EXPECT_EQ(summary(readArguments(kTable, cut, Operands::Accepted)), "error: opzione non riconosciuta: '-x'");
    EXPECT_EQ(summary(readArguments(kTable, whole, Operands::Accepted)), "-q= [x] ");
}

TEST(OptionHelpLines, TwoColumnsWithFurtherLinesUnderTheHelp) {
    // The longest left part has 19 characters and two blanks follow, so help text, further lines
    // included, starts after 21.
    EXPECT_EQ(optionHelpLines(kTable, ValueJoin::Equals),
              "  -o, --output=FILE  where it goes;\n"
              "                     on two lines\n"
              "      --size=N       how large\n"
              "  -q, --quiet        says nothing\n"
              "  -h, --help         this help\n");
    EXPECT_EQ(optionHelpLines(kTable, ValueJoin::Space).substr(0, 20), "  -o, --output FILE ");
}

TEST(UsageError, MessageThenTheHint) {
    EXPECT_EQ(usageError("prog", "qualcosa"), "prog: qualcosa\nProvare 'prog --help' per maggiori informazioni.\n");
}

}  // namespace
