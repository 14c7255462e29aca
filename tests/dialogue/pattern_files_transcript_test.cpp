// Pattern files written by whole sessions of the real binary, byte for byte
// (the date text masked), with the complete standard output of each session.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/dialogue_text.hpp"
#include "support/transcript.hpp"

namespace {

using namespace dialogue_text;

// The coordinates are text, exactly as typed. This list must stay above kCases: namespace-scope
// objects of one source file are initialised in order of definition, and
// consoleTriangleAndSquare() reads it while kCases is being built.
const std::initializer_list<Point> kLowerLeftSquare = {{"0", "0"}, {"0.5", "0"}, {"0.5", "0.5"}, {"0", "0.5"}};
const std::string kLowerLeftSquareListing =
    "\nIl poligono numero 2 ha 4 vertici\n"
    "X1=0.000000 ; Y1=0.000000 ; Retta1 : (0.000)X+(0.500)Y+(0.000)=0\n"
    "X2=0.500000 ; Y2=0.000000 ; Retta2 : (1.000)X+(0.000)Y+(-0.500)=0\n"
    "X3=0.500000 ; Y3=0.500000 ; Retta3 : (0.000)X+(-0.500)Y+(0.250)=0\n"
    "X4=0.000000 ; Y4=0.500000 ; Retta4 : (1.000)X+(0.000)Y+(-0.000)=0\n";

// The triangle and the square of the SNNS sample, typed at the console.
Typed consoleTriangleAndSquare() {
    // The first string of a Typed goes to the program's input and the second is the output
    // expected, so an empty first string stands for text printed without a question. The listings
    // come only after the "n" that ends the entry, both together.
    return start("d") + Typed{"", kConsoleInstructions} + consolePolygon(1, kTriangle) +
           answer(kAnotherPolygonPrompt, "s") + Typed{"", "\n"} + consolePolygon(2, kLowerLeftSquare) +
           answer(kAnotherPolygonPrompt, "n") +
           Typed{"", "\n" + listingHeader(2) + kTriangleListing + kLowerLeftSquareListing};
}

Typed squareFromFile() { return start("c") + polygonFile("square.pol", 1, kSquareListing); }

// Refuses another pass; kFinished is then expected with nothing more typed. Like the other pieces
// of kCases, it must be defined above it.
const Typed kEnd = answer(kContinuePrompt, "n") + Typed{"", kFinished};

// The 3 by 3 grid steps by 1/(3-1) = 0.5, Y running fastest. The target columns are triangle,
// square, neither. All four corners of the lower-left square are grid points with a 1 in the
// second column, so its corners count as inside. The point (0.5, 0.5) lies in both polygons and
// reads 1 1 0.
const char* const kSnnsSample =
    "SNNS pattern definition file V1.4\n"
    "generated at <DATE>\n"
    "\n"
    "\n"
    "No. of patterns : 9\n"
    "No. of input units : 2\n"
    "No. of output units : 3\n"
    "\n"
    "0.000000 0.000000  0 1 0\n"
    "0.000000 0.500000  0 1 0\n"
    "0.000000 1.000000  0 0 1\n"
    "0.500000 0.000000  0 1 0\n"
    "0.500000 0.500000  1 1 0\n"
    "0.500000 1.000000  0 0 1\n"
    "1.000000 0.000000  0 0 1\n"
    "1.000000 0.500000  0 0 1\n"
    "1.000000 1.000000  0 0 1\n";

// Each column is one pattern: X values fill the first row of P1, Y values the second. Only the
// fifth point, (0.5, 0.5), is inside the square, hence its 1 in the first row of T1 and its 0 in
// the second, the row for points in no polygon. The text ends without a newline.
const char* const kMatlabTrainingExample =
    "% Matlab pattern definition file V5.2\n"
    "% generated at <DATE>\n"
    "% \n"
    "% \n"
    "% No. of patterns : 9\n"
    "% No. of input units : 2\n"
    "% No. of output units : 2\n"
    "\n"
    "P1 = [0.000000 0.000000 0.000000 0.500000 0.500000 0.500000 1.000000 1.000000 1.000000 ;\n"
    "      0.000000 0.500000 1.000000 0.000000 0.500000 1.000000 0.000000 0.500000 1.000000 ];\n"
    "\n"
    "PA1=[P1];\n"
    "\n"
    "P=[PA1];\n"
    "\n"
    "T1 = [0 0 0 0 1 0 0 0 0 ;\n"
    "      1 1 1 1 0 1 1 1 1 ];\n"
    "\n"
    "TA1=[T1];\n"
    "\n"
    "T=[TA1];";

// nx = 10: the X values are running sums of 1/9, the last a little above 1
// and still written; the header counts nx*ny.
const char* const kTenByThree =
    "SNNS pattern definition file V1.4\n"
    "generated at <DATE>\n"
    "\n"
    "\n"
    "No. of patterns : 30\n"
    "No. of input units : 2\n"
    "No. of output units : 2\n"
    "\n"
    "0.000000 0.000000  0 1\n0.000000 0.500000  0 1\n0.000000 1.000000  0 1\n"
    "0.111111 0.000000  0 1\n0.111111 0.500000  0 1\n0.111111 1.000000  0 1\n"
    "0.222222 0.000000  0 1\n0.222222 0.500000  0 1\n0.222222 1.000000  0 1\n"
    "0.333333 0.000000  0 1\n0.333333 0.500000  1 0\n0.333333 1.000000  0 1\n"
    "0.444444 0.000000  0 1\n0.444444 0.500000  1 0\n0.444444 1.000000  0 1\n"
    "0.555556 0.000000  0 1\n0.555556 0.500000  1 0\n0.555556 1.000000  0 1\n"
    "0.666667 0.000000  0 1\n0.666667 0.500000  1 0\n0.666667 1.000000  0 1\n"
    "0.777778 0.000000  0 1\n0.777778 0.500000  0 1\n0.777778 1.000000  0 1\n"
    "0.888889 0.000000  0 1\n0.888889 0.500000  0 1\n0.888889 1.000000  0 1\n"
    "1.000000 0.000000  0 1\n1.000000 0.500000  0 1\n1.000000 1.000000  0 1\n";

// Two values per axis give a step of 1/(2-1) = 1, so only the four corners of the unit square
// appear, all outside the polygon. The text is shorter than kSnnsSample, so a leftover tail of
// that file would show.
const char* const kTwoByTwoSquare =
    "SNNS pattern definition file V1.4\n"
    "generated at <DATE>\n"
    "\n"
    "\n"
    "No. of patterns : 4\n"
    "No. of input units : 2\n"
    "No. of output units : 2\n"
    "\n"
    "0.000000 0.000000  0 1\n"
    "0.000000 1.000000  0 1\n"
    "1.000000 0.000000  0 1\n"
    "1.000000 1.000000  0 1\n";

struct Case {
    // Becomes the last part of the test's name, so it must be unique within kCases and free of
    // spaces and punctuation.
    const char* name;
    Typed session;
    std::map<std::string, std::string> files;  // every file left, whole content
};

// The answers must follow the order in which the program asks. The output format is asked in the
// first pass and then kept: the two-pass case has no kFormatPrompt after its second gridSizes and
// still expects a .pat file.
const std::vector<Case> kCases = {
    {"SnnsSampleTriangleAndSquare",
     consoleTriangleAndSquare() + gridSizes(3, 3) + answer(kFormatPrompt, "s") + answer(kTrainingPrompt, "s") +
         answer(kSnnsTrainingNamePrompt, "prova") + answer(kTestPrompt, "n") + kEnd,
     {{"prova.pat", kSnnsSample}}},
    {"MatlabTrainingExample",
     squareFromFile() + gridSizes(3, 3) + answer(kFormatPrompt, "m") + answer(kTrainingPrompt, "s") +
         answer(kMatlabTrainingNamePrompt, "esempio") + answer(kTestPrompt, "n") + kEnd,
     {{"esempio.m", kMatlabTrainingExample}}},
    // Both kinds under one base name: the extensions keep them apart.
    {"BothKindsOfTrainingFileUnderOneName",
     squareFromFile() + gridSizes(3, 3) + answer(kFormatPrompt, "E") + answer(kTrainingPrompt, "s") +
         answer(kSnnsTrainingNamePrompt, "esempio") + answer(kMatlabTrainingNamePrompt, "esempio") +
         answer(kTestPrompt, "n") + kEnd,
     {{"esempio.m", kMatlabTrainingExample},
      {"esempio.pat",
       "SNNS pattern definition file V1.4\ngenerated at <DATE>\n\n\nNo. of patterns : 9\nNo. of input units : 2\n"
       "No. of output units : 2\n\n"
       "0.000000 0.000000  0 1\n0.000000 0.500000  0 1\n0.000000 1.000000  0 1\n"
       "0.500000 0.000000  0 1\n0.500000 0.500000  1 0\n0.500000 1.000000  0 1\n"
       "1.000000 0.000000  0 1\n1.000000 0.500000  0 1\n1.000000 1.000000  0 1\n"}}},
    {"TenXValuesEndingAboveOne",
     squareFromFile() + gridSizes(10, 3) + answer(kFormatPrompt, "s") + answer(kTrainingPrompt, "s") +
         answer(kSnnsTrainingNamePrompt, "dieci") + answer(kTestPrompt, "n") + kEnd,
     {{"dieci.pat", kTenByThree}}},
    // The second pass writes the same name again: only its file is left.
    {"SameNameInALaterPassReplacesTheFile",
     consoleTriangleAndSquare() + gridSizes(3, 3) + answer(kFormatPrompt, "s") + answer(kTrainingPrompt, "s") +
         answer(kSnnsTrainingNamePrompt, "prova") + answer(kTestPrompt, "n") + answer(kContinuePrompt, "s") +
         nextPass("c") + polygonFile("square.pol", 1, kSquareListing) + gridSizes(2, 2) +
         answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "prova") + answer(kTestPrompt, "n") + kEnd,
     {{"prova.pat", kTwoByTwoSquare}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PatternFileTranscript : public ::testing::TestWithParam<Case> {};

TEST_P(PatternFileTranscript, FilesByteForByte) {
    const Case& c = GetParam();
    const transcript::Result result = transcript::run(c.session.input, {transcript::fixtureFile("square.pol")});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, c.session.output);
    // Whole maps are compared, so a missing file, an extra one or a single differing byte fails.
    // No case lists square.pol, although each run is given it.
    EXPECT_EQ(result.files, c.files);
}

INSTANTIATE_TEST_SUITE_P(Sessions, PatternFileTranscript, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Splits at runs of whitespace, so the spacing is lost and the caller has to check it separately.
// A blank line gives no fields.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// The test variant's layout, with the three points that the SNNS test file of
// the same run holds: both files list the same points in the same order.
TEST(TestSetTranscript, MatlabLayoutHoldsThePointsOfTheSnnsFile) {
    // The test set is a fraction of the grid even when no training file is written: 3 * 2 * 0.5 =
    // 3 points. One name can serve both files, because the extensions differ and there is no
    // training name to refuse it.
    const Typed session = squareFromFile() + gridSizes(3, 2) + answer(kFormatPrompt, "e") +
                          answer(kTrainingPrompt, "n") + answer(kTestPrompt, "s") + answer(kFractionPrompt, "0.5") +
                          Typed{"", testSetAnnounced(3)} + answer(kSnnsTestNamePrompt, "prova") +
                          answer(kMatlabTestNamePrompt, "prova") + kEnd;
    const transcript::Result result = transcript::run(session.input, {transcript::fixtureFile("square.pol")});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, session.output);
    ASSERT_EQ(result.files.count("prova.pat"), 1u);
    ASSERT_EQ(result.files.count("prova.m"), 1u);

    const std::string header =
        "SNNS pattern definition file V1.4\ngenerated at <DATE>\n\n\nNo. of patterns : 3\n"
        "No. of input units : 2\nNo. of output units : 2\n\n";
    const std::string& snns = result.files.at("prova.pat");
    // A file shorter than the header also compares as different, and the assertion then ends the
    // test before substr() below could throw.
    ASSERT_EQ(snns.compare(0, header.size(), header), 0) << snns;
    std::istringstream lines(snns.substr(header.size()));
    // The points are drawn at random, so the MATLAB text cannot be a constant; its four rows are
    // gathered here from the columns of the SNNS file.
    std::string x, y, inside, none;
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        SCOPED_TRACE(line);
        const std::vector<std::string> fields = fieldsOf(line);
        ASSERT_EQ(fields.size(), 4u);
        // Puts back the spacing that fieldsOf() dropped: two spaces between coordinates and
        // targets, one elsewhere.
        EXPECT_EQ(line, fields[0] + " " + fields[1] + "  " + fields[2] + " " + fields[3]);
        EXPECT_EQ(fields[0].substr(0, 2), "0.") << "coordinates lie in [0, 1)";
        EXPECT_EQ(fields[1].substr(0, 2), "0.") << "coordinates lie in [0, 1)";
        EXPECT_NE(fields[2], fields[3]) << "one polygon: inside it or in none";
        x += fields[0] + " ";
        y += fields[1] + " ";
        inside += fields[2] + " ";
        none += fields[3] + " ";
    }
    EXPECT_EQ(count, 3);

    // Each gathered row already ends in a space, which gives the blank before the semicolon and
    // the bracket. Unlike the training layout, this one assigns to tst.P and tst.T and has a
    // second blank line before T1.
    const std::string expected =
        "% Matlab pattern definition file V5.2\n"
        "% generated at <DATE>\n"
        "% \n"
        "% \n"
        "% No. of patterns : 3\n"
        "% No. of input units : 2\n"
        "% No. of output units : 2\n"
        "\n"
        "P1 = [" + x + ";\n"
        "      " + y + "];\n"
        "\n"
        "PA1=[P1];\n"
        "\n"
        "tst.P=[PA1];\n"
        "\n"
        "\n"
        "T1 = [" + inside + ";\n"
        "      " + none + "];\n"
        "\n"
        "TA1=[T1];\n"
        "\n"
        "tst.T=[TA1];";
    EXPECT_EQ(result.files.at("prova.m"), expected);
}

}  // namespace
