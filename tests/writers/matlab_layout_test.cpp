// The structure of MATLAB pattern scripts for set sizes around the block,
// group and separator boundaries. Each script is parsed back into its
// statements and compared with the SNNS file of the same run, which lists the
// same patterns in the same order.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/transcript.hpp"

namespace {

// One statement of a script: a block "P3 = [...];", a group "PA1=[P1,P2];" or
// a matrix "tst.P=[PA1];", with the line ends that follow it.
struct Statement {
    // Told apart by punctuation alone: a number and " = [" make a block, a number and "=[" a
    // group, and "=[" straight after the name a matrix.
    enum class Kind { Block, Group, Matrix };
    Kind kind;
    std::string name;  // "P", "T", "PA", "TA", "P", "tst.P", ...
    int number = 0;    // blocks and groups
    std::vector<std::vector<std::string>> rows;  // blocks: the values of each row
    // One entry for each ";\n", so a parsed block has one entry fewer than it has rows: 1 for the
    // two input rows, 2 for the three target rows.
    std::vector<int> separatorBlanks;            // blocks: the blanks after each ";\n"
    std::vector<std::string> members;            // groups and matrices
    // Counts line ends, not empty lines: 2 means one empty line follows, 0 that the text ends
    // right after "];".
    int newlinesAfter = 0;
};

// A cursor that only moves forward. The test takes the header first and then lets statements()
// read the rest; when that gives up, position() is where the reading stopped, which may be in the
// middle of a statement.
class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    // A literal that does not match leaves the cursor where it was, so callers can try one
    // alternative after another at the same place. Near the end of the text compare() sees fewer
    // characters than the literal has and reports a difference.
    bool take(std::string_view literal) {
        if (text_.compare(at_, literal.size(), literal) != 0) return false;
        at_ += literal.size();
        return true;
    }
    bool atEnd() const { return at_ == text_.size(); }
    std::size_t position() const { return at_; }

    // The statements up to the end of the text; nullopt (with the offset in
    // failedAt) when something else stands there.
    std::optional<std::vector<Statement>> statements() {
        std::vector<Statement> parsed;
        while (!atEnd()) {
            // The line ends are counted here and not in statement(), so one that stands before the
            // first statement fails the parse: a statement has to begin with a letter or a dot.
            std::optional<Statement> next = statement();
            if (!next) return std::nullopt;
            while (take("\n")) ++next->newlinesAfter;
            parsed.push_back(*next);
        }
        return parsed;
    }

private:
    // Reads one statement up to and including its "];". For example "PA2=[P201];" gives the name
    // "PA", the number 2 and the single member "P201". The digits have to stay out of the name,
    // since the tests check name and number separately.
    std::optional<Statement> statement() {
        std::string name;
        while (at_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) {
            name += text_[at_++];
        }
        if (name.empty()) return std::nullopt;
        Statement parsed;
        parsed.kind = Statement::Kind::Matrix;
        parsed.name = name;
        // Looked up before number() is called, because number() returns 0 when no digit stands
        // there and the kind depends on whether one did.
        const bool numbered = at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]));
        if (numbered) parsed.number = number();
        if (numbered && take(" = [")) {
            parsed.kind = Statement::Kind::Block;
            return blockRows(parsed);
        }
        // Still at the character after the name or number, since the failed take(" = [") consumed
        // nothing. A name without a number followed by " = [" is refused here.
        if (!take("=[")) return std::nullopt;
        if (numbered) parsed.kind = Statement::Kind::Group;
        for (;;) {
            std::string member;
            while (at_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_]))) member += text_[at_++];
            // Refuses an empty list and a comma with no name after it, so a parsed group or matrix
            // has at least one member.
            if (member.empty()) return std::nullopt;
            parsed.members.push_back(member);
            if (take("];")) return parsed;
            if (!take(",")) return std::nullopt;
        }
    }

    // Rows of values, each value followed by one blank; a row ends with ";\n"
    // and blanks, the last with "];".
    std::optional<Statement> blockRows(Statement block) {
        // The first row is opened before any value is read and each separator opens the next, so a
        // block without separators still has one row, and rows.back() below exists.
        block.rows.emplace_back();
        for (;;) {
            if (take("];")) return block;
            if (take(";\n")) {
                int blanks = 0;
                while (take(" ")) ++blanks;
                block.separatorBlanks.push_back(blanks);
                block.rows.emplace_back();
                continue;
            }
            std::string value;
            while (at_ < text_.size() && text_[at_] != ' ' && text_[at_] != ';' && text_[at_] != ']' &&
                   text_[at_] != '\n') {
                value += text_[at_++];
            }
            // A value must be closed by its blank, also the last of a row: "0.5 ];" parses and
            // "0.5];" does not. An empty value means a second blank or a stray character, such as
            // a ";" without its line end. Whether the value is a number is left to the test.
            if (value.empty() || !take(" ")) return std::nullopt;
            block.rows.back().push_back(value);
        }
    }

    int number() {
        int value = 0;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) value = value * 10 + (text_[at_++] - '0');
        return value;
    }

    // A reference, not a copy: the string must outlive the parser, so a temporary must not be
    // passed.
    const std::string& text_;
    // Stays at or below text_.size(), since it moves only past characters that were matched or
    // bounds-checked; compare() in take() would throw beyond that.
    std::size_t at_ = 0;
};

// The patterns of an SNNS file, as text fields: X, Y and the outputs.
std::vector<std::vector<std::string>> snnsPatterns(const std::string& content, int patterns, int outputs) {
    std::istringstream in(content);
    std::string line;
    // The header is skipped unread; what follows is taken as one pattern per line.
    for (int i = 0; i < 8; ++i) std::getline(in, line);
    std::vector<std::vector<std::string>> result;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> pattern;
        for (std::string field; fields >> field;) pattern.push_back(field);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. The
        // caller therefore checks the number of patterns again before it indexes them.
        EXPECT_EQ(pattern.size(), static_cast<std::size_t>(2 + outputs)) << line;
        result.push_back(pattern);
    }
    EXPECT_EQ(result.size(), static_cast<std::size_t>(patterns));
    return result;
}

// One digit, the point and six digits, as in "0.500000". The length is tested first, which makes
// the reads of the first two characters valid.
bool isFixed6(const std::string& value) {
    return value.size() == 8 && std::isdigit(static_cast<unsigned char>(value[0])) && value[1] == '.' &&
           value.find_first_not_of("0123456789", 2) == std::string::npos;
}

// The triangle and the lower-left square of the SNNS sample: they overlap.
const transcript::Fixture kTwoPolygons{"due.pol", "0.1 0.1 0.9 0.1 0.5 0.8 p 0 0 0.5 0 0.5 0.5 0 0.5\n"};
// The files have one output more than this, the row for points in no polygon, hence the kPolygons
// + 1 in what follows.
constexpr int kPolygons = 2;

struct LayoutCase {
    const char* name;
    int nx;
    int ny;
    const char* fraction;  // null: the training set of the grid
    // For a test set, the fraction of the grid: 101 x 2 points at 0.5 give 101.
    int patterns;
    // What is left after the full blocks of 100: 950 patterns make 10 blocks, the last with 50.
    int lastBlockPatterns;
    std::vector<int> blocksPerGroup;
    int firstInputBlockWithSevenBlanks;   // 0: none
    int firstTargetBlockWithSevenBlanks;  // 0: none
};

// Block 10 of a set of 1000 holds patterns 901 to 1000. Input rows, and training target rows,
// change to 7 blanks with the block whose last pattern reaches 1000, so at block 10; test target
// rows wait for a first pattern that does, which is 1001 in block 11. MatlabLayoutText picks rows
// 2, 5 and 7 of this table by index, so a row inserted before them changes its cases.
const std::vector<LayoutCase> kLayoutCases = {
    {"Training100OneBlock", 10, 10, nullptr, 100, 100, {1}, 0, 0},
    {"Test101LastBlockOfOne", 101, 2, "0.5", 101, 1, {2}, 0, 0},
    // Block 10 ends at pattern 950: the end rule gives 6 blanks.
    {"Training950", 38, 25, nullptr, 950, 50, {10}, 0, 0},
    {"Training1000", 40, 25, nullptr, 1000, 100, {10}, 10, 10},
    // Target rows of the test variant go by the block's first pattern.
    {"Test1000", 40, 25, "1", 1000, 100, {10}, 10, 0},
    {"Test1001", 1001, 2, "0.5", 1001, 1, {11}, 10, 11},
    {"Training20000OneGroup", 200, 100, nullptr, 20000, 100, {200}, 10, 10},
    {"Training20100TwoGroups", 201, 100, nullptr, 20100, 100, {200, 1}, 10, 10},
    {"Test20000OneGroup", 200, 100, "1", 20000, 100, {200}, 10, 11},
    {"Test20100TwoGroups", 201, 100, "1", 20100, 100, {200, 1}, 10, 11},
};

// Found by GoogleTest through the type's namespace; it prints the case's name where the bytes of
// the struct would otherwise appear.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The typed answers for a run that writes one set, training or test. Both branches name it "set",
// so the test finds set.m and set.pat whichever variant it asked for.
std::string session(const LayoutCase& c) {
    std::string input = "c\ndue.pol\n" + std::to_string(c.nx) + "\n" + std::to_string(c.ny) + "\ne\n";
    if (c.fraction == nullptr) return input + "s\nset\nset\nn\nn\n";
    return input + "n\ns\n" + c.fraction + "\nset\nset\nn\n";
}

// Compared byte for byte, with the text <DATE> in the place of the date. The empty line at its end
// belongs to it, which leaves the parser on the first block.
std::string header(int patterns) {
    return "% Matlab pattern definition file V5.2\n% generated at <DATE>\n% \n% \n% No. of patterns : " +
           std::to_string(patterns) + "\n% No. of input units : 2\n% No. of output units : " +
           std::to_string(kPolygons + 1) + "\n\n";
}

// Checks the group statements from `at` and the matrix statement after them;
// returns the index after the matrix.
std::size_t expectGroupsAndMatrix(const std::vector<Statement>& statements, std::size_t at, const char* letter,
                                  const std::string& matrix, const std::vector<int>& blocksPerGroup) {
    const std::string groupName = std::string(letter) + "A";
    // Runs on across the groups: with {200, 1} the first group must list P1 to P200 and the second
    // P201 alone.
    int block = 1;
    std::vector<std::string> groupNames;
    for (std::size_t g = 0; g < blocksPerGroup.size(); ++g, ++at) {
        SCOPED_TRACE(groupName + std::to_string(g + 1));
        if (at >= statements.size()) {
            ADD_FAILURE() << "missing group";
            return at;
        }
        const Statement& group = statements[at];
        EXPECT_EQ(group.kind, Statement::Kind::Group);
        EXPECT_EQ(group.name, groupName);
        EXPECT_EQ(group.number, static_cast<int>(g + 1));
        std::vector<std::string> expected;
        for (int k = 0; k < blocksPerGroup[g]; ++k) expected.push_back(letter + std::to_string(block++));
        EXPECT_EQ(group.members, expected);
        EXPECT_EQ(group.newlinesAfter, 2);
        groupNames.push_back(groupName + std::to_string(g + 1));
    }
    if (at >= statements.size()) {
        ADD_FAILURE() << "missing matrix " << matrix;
        return at;
    }
    EXPECT_EQ(statements[at].kind, Statement::Kind::Matrix);
    EXPECT_EQ(statements[at].name, matrix);
    EXPECT_EQ(statements[at].members, groupNames);
    // The line ends after the matrix are left to the caller, since they differ between inputs,
    // targets and variants.
    return at + 1;
}

class MatlabLayout : public ::testing::TestWithParam<LayoutCase> {};

// Walks the statements in file order with one index: input blocks, their groups and matrix, then
// the same for the targets. The pattern counter runs through the blocks of one half and restarts
// for the other, so both halves are held against the same SNNS lines.
TEST_P(MatlabLayout, BlocksGroupsSeparatorsAndPatterns) {
    const LayoutCase& c = GetParam();
    const bool training = c.fraction == nullptr;
    const transcript::Result result = transcript::run(session(c), {kTwoPolygons});
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ASSERT_EQ(result.files.count("set.m"), 1u);
    ASSERT_EQ(result.files.count("set.pat"), 1u);
    const std::string& script = result.files.at("set.m");
    const std::vector<std::vector<std::string>> patterns =
        snnsPatterns(result.files.at("set.pat"), c.patterns, kPolygons + 1);
    // Stops the test here, because the loops below index patterns by a running counter.
    ASSERT_EQ(patterns.size(), static_cast<std::size_t>(c.patterns));

    Parser parser(script);
    ASSERT_TRUE(parser.take(header(c.patterns))) << script.substr(0, 300);
    const std::optional<std::vector<Statement>> parsed = parser.statements();
    ASSERT_TRUE(parsed.has_value()) << "unparsed text at " << parser.position() << ": "
                                    << script.substr(parser.position(), 80);
    const std::vector<Statement>& statements = *parsed;

    int blocks = 0;
    for (int groupBlocks : c.blocksPerGroup) blocks += groupBlocks;
    // Blocks, groups and one matrix, once for inputs and once for targets: {200, 1} gives 2 * (201
    // + 2 + 1) = 408. The indexing below relies on this count and does not check it again.
    ASSERT_EQ(statements.size(), static_cast<std::size_t>(2 * (blocks + c.blocksPerGroup.size() + 1)));

    std::size_t at = 0;
    int pattern = 0;
    for (int k = 1; k <= blocks; ++k, ++at) {
        SCOPED_TRACE("P" + std::to_string(k));
        const Statement& block = statements[at];
        ASSERT_EQ(block.kind, Statement::Kind::Block);
        EXPECT_EQ(block.name, "P");
        EXPECT_EQ(block.number, k);
        ASSERT_EQ(block.rows.size(), 2u);
        const std::size_t size = k == blocks ? c.lastBlockPatterns : 100;
        ASSERT_EQ(block.rows[0].size(), size);
        ASSERT_EQ(block.rows[1].size(), size);
        const bool seven = c.firstInputBlockWithSevenBlanks != 0 && k >= c.firstInputBlockWithSevenBlanks;
        // Braces make a list of one element, for the one separator between the X and the Y row.
        EXPECT_EQ(block.separatorBlanks, std::vector<int>{seven ? 7 : 6});
        EXPECT_EQ(block.newlinesAfter, 2);
        for (std::size_t i = 0; i < size; ++i, ++pattern) {
            EXPECT_TRUE(isFixed6(block.rows[0][i])) << block.rows[0][i];
            // Compared as text, so both files must show the same digits, not merely close values.
            EXPECT_EQ(block.rows[0][i], patterns[pattern][0]) << "pattern " << pattern;
            EXPECT_EQ(block.rows[1][i], patterns[pattern][1]) << "pattern " << pattern;
        }
    }
    EXPECT_EQ(pattern, c.patterns);

    at = expectGroupsAndMatrix(statements, at, "P", training ? "P" : "tst.P", c.blocksPerGroup);
    // One empty line before the first target block, two in the test variant.
    EXPECT_EQ(statements[at - 1].newlinesAfter, training ? 2 : 3);

    pattern = 0;
    for (int k = 1; k <= blocks; ++k, ++at) {
        SCOPED_TRACE("T" + std::to_string(k));
        const Statement& block = statements[at];
        ASSERT_EQ(block.kind, Statement::Kind::Block);
        EXPECT_EQ(block.name, "T");
        EXPECT_EQ(block.number, k);
        ASSERT_EQ(block.rows.size(), static_cast<std::size_t>(kPolygons + 1));
        const std::size_t size = k == blocks ? c.lastBlockPatterns : 100;
        const bool seven = c.firstTargetBlockWithSevenBlanks != 0 && k >= c.firstTargetBlockWithSevenBlanks;
        // Parentheses, unlike the braces used for the inputs: kPolygons copies of the width.
        // Braces would make the two elements 2 and the width.
        EXPECT_EQ(block.separatorBlanks, std::vector<int>(kPolygons, seven ? 7 : 6));
        // Training target blocks follow each other without an empty line;
        // every script has one before the first target group.
        EXPECT_EQ(block.newlinesAfter, training && k < blocks ? 1 : 2);
        for (const std::vector<std::string>& row : block.rows) ASSERT_EQ(row.size(), size);
        for (std::size_t i = 0; i < size; ++i, ++pattern) {
            // The last row is checked twice, against the polygon rows of the script and against
            // the SNNS file. A point in both polygons has "1", "1" and must have "0" there; one
            // with "0", "0" must have "1".
            bool inNone = true;
            for (int p = 0; p < kPolygons; ++p) {
                EXPECT_EQ(block.rows[p][i], patterns[pattern][2 + p]) << "pattern " << pattern << ", polygon " << p;
                inNone = inNone && block.rows[p][i] == "0";
            }
            EXPECT_EQ(block.rows[kPolygons][i], inNone ? "1" : "0") << "pattern " << pattern;
            EXPECT_EQ(block.rows[kPolygons][i], patterns[pattern][2 + kPolygons]) << "pattern " << pattern;
        }
    }

    at = expectGroupsAndMatrix(statements, at, "T", training ? "T" : "tst.T", c.blocksPerGroup);
    // Nothing may follow the target matrix.
    EXPECT_EQ(at, statements.size());
    EXPECT_EQ(statements.back().newlinesAfter, 0) << "the script ends with \"];\"";
    EXPECT_EQ(script.substr(script.size() - 2), "];");
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(SetSizes, MatlabLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Targeted substrings of the same scripts, as a reader meets them.
TEST(MatlabLayoutText, SeparatorsAndJoinsAtTheBoundaries) {
    // The strings are searched in the raw script without the parser, so they pin down the exact
    // characters where one statement meets the next.
    struct TextCase {
        const char* name;
        LayoutCase set;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const TextCase cases[] = {
        {"Training950Block10",
         kLayoutCases[2],
         {"\nP10 = [", ";\n      0.", "];\nT10 = [", "];\n\nTA1=[T1,T2,T3,T4,T5,T6,T7,T8,T9,T10];\n\nT=[TA1];"},
         {";\n       ", "];\n\n\nTA1"}},
        {"Test1001Block11",
         kLayoutCases[5],
         {"\ntst.P=[PA1];\n\n\nT1 = [", "];\n\nT11 = [", "];\n\nTA1=[T1,", ",T11];\n\ntst.T=[TA1];"},
         {"];\n\n\nTA1", "\nT=[", "\nP=["}},
        {"Training20100SecondGroup",
         kLayoutCases[7],
         {",P200];\n\nPA2=[P201];\n\nP=[PA1,PA2];\n\nT1 = [", ",T200];\n\nTA2=[T201];\n\nT=[TA1,TA2];"},
         {"PA3", "TA3"}},
    };
    for (const TextCase& row : cases) {
        SCOPED_TRACE(row.name);
        const transcript::Result result = transcript::run(session(row.set), {kTwoPolygons});
        ASSERT_EQ(result.files.count("set.m"), 1u);
        const std::string& script = result.files.at("set.m");
        for (const std::string& text : row.present) EXPECT_NE(script.find(text), std::string::npos) << text;
        // The absent strings catch what a search for the right text would let pass, such as a
        // separator of 7 blanks in the set of 950 or a third group in the set of 20100.
        for (const std::string& text : row.absent) EXPECT_EQ(script.find(text), std::string::npos) << text;
    }
}

}  // namespace
