// Every row of the table of formats walked from outside: its name asked for
// with -f, the files the program writes under its extension, each file told
// by its own row's first line alone and read back to the points and outputs
// written; the help naming it; and the writer a row's sizes choose.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "formats/format_table.hpp"
#include "formats/pattern_files.hpp"
#include "formats/set_files.hpp"
#include "sets/pattern_sets.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"
#include "support/transcript.hpp"

namespace {

const PolygonCorners kLowSquare{{0.1, 0.1}, {0.6, 0.1}, {0.6, 0.6}, {0.1, 0.6}};
const PolygonCorners kHighSquare{{0.4, 0.4}, {0.9, 0.4}, {0.9, 0.9}, {0.4, 0.9}};
const std::string kSquares = "0.1 0.1 0.6 0.1 0.6 0.6 0.1 0.6 p 0.4 0.4 0.9 0.4 0.9 0.9 0.4 0.9\n";

// A 7 x 5 grid, whose points all lie off the squares' borders, and half as
// many test points from seed 3.
constexpr int kNx = 7;
constexpr int kNy = 5;
constexpr double kFraction = 0.5;
constexpr unsigned kSeed = 3;

std::string upperCase(std::string_view word) {
    std::string upper(word);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The text with every run of blanks and line ends made one blank, so that a
// phrase broken across lines is found whole.
std::string flattened(const std::string& text) {
    std::string flat;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank) flat += c;
        else if (!flat.empty() && flat.back() != ' ') flat += ' ';
    }
    return flat;
}

// The points of a set as it was written, in writing order.
struct Written {
    SetKind kind;
    std::vector<double> xs;
    std::vector<double> ys;
};

Written writtenGrid() {
    const TrainingSet set = makeTrainingSet(kNx, kNy);
    Written written{SetKind::Training, std::vector<double>(set.size), std::vector<double>(set.size)};
    GridCursor(kNx, kNy).take(set.size, written.xs.data(), written.ys.data());
    return written;
}

Written writtenTestPoints() {
    const TestSet set = makeTestSet(kNx, kNy, kFraction, kSeed);
    Written written{SetKind::Test, std::vector<double>(set.size), std::vector<double>(set.size)};
    DrawnStream(set.points, 0).take(set.size, written.xs.data(), written.ys.data());
    return written;
}

// The file `name` read back: told by its row's first line and by no other
// row's, and holding the points written (to the six decimals the text
// formats print) with the outputs the squares give them.
void expectReadBack(const FileFormat& format, const std::string& name, const Written& written) {
    SCOPED_TRACE(name);
    const std::string text = file_text::read(name);
    const std::string firstLine = text.substr(0, text.find('\n') + 1);
    std::set<std::string_view> recognising;
    for (const FileFormat& row : fileFormats()) {
        if (row.recognises(firstLine)) recognising.insert(row.name);
    }
    EXPECT_EQ(recognising, std::set<std::string_view>{format.name});

    PatternSet set;
    const PatternReadOutcome outcome = readPatternFile(name, set);
    ASSERT_TRUE(outcome.read) << outcome.refusal;
    EXPECT_EQ(set.kind, written.kind);
    ASSERT_EQ(set.size, static_cast<int>(written.xs.size()));
    ASSERT_EQ(set.outputUnits, 3);
    TestPolygons squares({kLowSquare, kHighSquare});
    squares.withLines();
    for (int k = 0; k < set.size; ++k) {
        EXPECT_NEAR(set.xs[k], written.xs[k], 5e-7) << "pattern " << k;
        EXPECT_NEAR(set.ys[k], written.ys[k], 5e-7) << "pattern " << k;
        const int low = InternoPol(squares.at(0), written.xs[k], written.ys[k]);
        const int high = InternoPol(squares.at(1), written.xs[k], written.ys[k]);
        const unsigned char* outputs = set.outputsOf(k);
        EXPECT_EQ(std::vector<int>(outputs, outputs + 3), (std::vector<int>{low, high, low == 0 && high == 0}))
            << "pattern " << k;
    }
}

TEST(FormatRows, EachRowFromItsNameToItsFilesReadBack) {
    transcript::Launch helpLaunch;
    helpLaunch.arguments = {"--help"};
    const transcript::Result help = transcript::run("", {}, {}, helpLaunch);
    ASSERT_EQ(help.exitStatus, 0);
    const std::string helpText = flattened(help.output);
    std::set<std::string> extensions;
    for (const FileFormat& format : fileFormats()) {
        SCOPED_TRACE(format.name);
        EXPECT_EQ(&formatOf(format.kind), &format);
        EXPECT_EQ(fileKindsNamed(format.name), FileKinds{format.kind});
        EXPECT_EQ(fileKindsNamed(upperCase(format.name)), FileKinds{format.kind});
        if (format.letter != '\0') {
            EXPECT_EQ(fileKindsNamed(std::string(1, format.letter)), FileKinds{format.kind});
            EXPECT_EQ(fileKindsOf(static_cast<char>(std::toupper(format.letter))), FileKinds{format.kind});
        }
        ASSERT_EQ(format.extension.front(), '.');
        EXPECT_TRUE(extensions.insert(std::string(format.extension)).second) << "an extension of two rows";
        EXPECT_EQ(fileNameOf(format.kind, "tr"), "tr" + std::string(format.extension));
        EXPECT_NE(helpText.find(std::string(format.helpWords)), std::string::npos) << help.output;
        EXPECT_NE(helpText.find(std::string(format.name) + ","), std::string::npos) << help.output;

        transcript::Invocation invocation;
        invocation.fixtures = {{"forme.pol", kSquares}};
        invocation.dates = transcript::Dates::Kept;
        invocation.arguments = {"-p", "forme.pol", "-g", std::to_string(kNx) + "x" + std::to_string(kNy),
                                "-f", upperCase(format.name), "--train", "tr", "--test", "te",
                                "--fraction", "0.5", "--seed", std::to_string(kSeed)};
        const transcript::Result run = transcript::run(invocation);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        const std::string training = fileNameOf(format.kind, "tr");
        const std::string test = fileNameOf(format.kind, "te");
        std::set<std::string> names;
        for (const auto& [name, content] : run.files) names.insert(name);
        ASSERT_EQ(names, (std::set<std::string>{training, test}));

        const ScratchDirectory scratch;
        file_text::write(training, run.files.at(training));
        file_text::write(test, run.files.at(test));
        expectReadBack(format, training, writtenGrid());
        expectReadBack(format, test, writtenTestPoints());
    }
}

// Each group by its name and its letter in either case; no kinds for any
// other word, nor for a letter no format or group has.
TEST(FormatRows, GroupsAndWordsOfNoFormat) {
    for (const FormatGroup& group : formatGroups()) {
        SCOPED_TRACE(group.name);
        EXPECT_FALSE(group.kinds.empty());
        EXPECT_EQ(fileKindsNamed(group.name), group.kinds);
        EXPECT_EQ(fileKindsNamed(upperCase(group.name)), group.kinds);
        EXPECT_EQ(fileKindsOf(group.letter), group.kinds);
        EXPECT_EQ(fileKindsOf(static_cast<char>(std::toupper(group.letter))), group.kinds);
    }
    for (const std::string_view word : {"", "x", "xml", "snns,matlab", "pat", ".pat", "snn", "snnsx"}) {
        EXPECT_TRUE(fileKindsNamed(word).empty()) << word;
    }
    for (const char letter : {'\0', 'x', 'c', 'n', ' '}) EXPECT_TRUE(fileKindsOf(letter).empty()) << int{letter};
}

// A set too small for a row's fast writer takes its plain one, as does every
// set of a row without a fast writer; a set of fastFrom patterns or more the
// fast one.
TEST(FormatRows, WriterChosenByTheRowsSizes) {
    for (const FileFormat& format : fileFormats()) {
        SCOPED_TRACE(format.name);
        const int fastFrom = format.fastFrom(3);
        ASSERT_GT(fastFrom, 1);
        EXPECT_EQ(writerFor(format, 3, fastFrom - 1), format.writePlain);
        EXPECT_EQ(writerFor(format, 3, fastFrom), format.writeFast);
        FileFormat withoutFastWriter = format;
        withoutFastWriter.writeFast = nullptr;
        EXPECT_EQ(writerFor(withoutFastWriter, 3, fastFrom), format.writePlain);
        EXPECT_EQ(writerFor(withoutFastWriter, 3, 2000000000), format.writePlain);
    }
}

}  // namespace
