// Polygon input seen from outside, at the console and from .pol files: every
// row is a whole session with its complete standard output and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dialogue_text.hpp"
#include "support/transcript.hpp"

namespace {

using namespace dialogue_text;

// One row of the table, holding what is typed, what must come out, how the program ends and which
// files it finds. A session is joined with + from small pieces of input and expected output, so
// both texts grow side by side and a row reads in the order of the dialogue.
struct Case {
    // Becomes the last part of the test's name, so GoogleTest needs it unique in the table and
    // made of letters, digits and underscores alone.
    const char* name;
    // Typed text is not echoed in the expected output: after an answer, the output goes straight
    // on with whatever the program prints next.
    Typed session;
    // The rows expect 0 after a normal end, 255 when the input is given up or its content refused,
    // 235 for a .pol name that cannot be read as a file and 236 for a name without that extension.
    // An exit status keeps eight bits on POSIX systems, so a value of -1 would arrive as 255.
    int exitStatus;
    // Console rows leave this out, which the empty default allows. In the directory rows the third
    // member of the fixture is true and the content is empty.
    std::vector<transcript::Fixture> fixtures = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be described by a dump of the struct's bytes instead of its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Line k belongs to the edge from vertex k to the next, the last one closing the ring. For (x1,y1)
// to (x2,y2) the factors are y1-y2 and x2-x1, and the constant makes the first vertex satisfy the
// equation: edge 1 gives 0, 0.8 and -(0.8*0.1) = -0.080. Vertical edges are written as 1, 0 and -x
// instead, hence -0.900 for edge 2 whatever its length.
const std::string kBigSquareLines =
    "X1=0.100000 ; Y1=0.100000 ; Retta1 : (0.000)X+(0.800)Y+(-0.080)=0\n"
    "X2=0.900000 ; Y2=0.100000 ; Retta2 : (1.000)X+(0.000)Y+(-0.900)=0\n"
    "X3=0.900000 ; Y3=0.900000 ; Retta3 : (0.000)X+(-0.800)Y+(0.720)=0\n"
    "X4=0.100000 ; Y4=0.900000 ; Retta4 : (1.000)X+(0.000)Y+(-0.100)=0\n";
// The same square entered clockwise keeps its order.
const std::string kClockwiseSquareLines =
    "X1=0.100000 ; Y1=0.900000 ; Retta1 : (0.000)X+(0.800)Y+(-0.720)=0\n"
    "X2=0.900000 ; Y2=0.900000 ; Retta2 : (1.000)X+(0.000)Y+(-0.900)=0\n"
    "X3=0.900000 ; Y3=0.100000 ; Retta3 : (0.000)X+(-0.800)Y+(0.080)=0\n"
    "X4=0.100000 ; Y4=0.100000 ; Retta4 : (1.000)X+(0.000)Y+(-0.100)=0\n";
const std::string kSmallTriangleLines =
    "X1=0.200000 ; Y1=0.300000 ; Retta1 : (0.000)X+(0.200)Y+(-0.060)=0\n"
    "X2=0.400000 ; Y2=0.300000 ; Retta2 : (-0.200)X+(-0.100)Y+(0.110)=0\n"
    "X3=0.300000 ; Y3=0.500000 ; Retta3 : (0.200)X+(-0.100)Y+(-0.010)=0\n";
// Typed as ".", "0.", "1.0000000001", ".5", "0" and "1".
const std::string kCornerTriangleLines =
    "X1=0.000000 ; Y1=0.000000 ; Retta1 : (-0.500)X+(1.000)Y+(0.000)=0\n"
    "X2=1.000000 ; Y2=0.500000 ; Retta2 : (-0.500)X+(-1.000)Y+(1.000)=0\n"
    "X3=0.000000 ; Y3=1.000000 ; Retta3 : (1.000)X+(0.000)Y+(-0.000)=0\n";

// The final newline matters, because rows append more text directly: without it, adding "0.3"
// would turn the last token into "0.80.3". There is no closing 'p', since the end of the file
// closes the last polygon.
const std::string kTriangleFile = "0.1 0.1\n0.9 0.1\n0.5 0.8\n";
// Follows the triangle in rows that need a valid second polygon, so that when such a file is
// refused the cause can only be the separator between the two.
const std::string kBigSquareFile = "0.1 0.1\n0.9 0.1\n0.9 0.9\n0.1 0.9\n";

// What follows a complete polygon set: a 2x2 grid, no files, the normal end.
const Typed kQuietEnd = gridSizes(2, 2) + answer(kFormatPrompt, "s") + noFilesAndEnd();

// The console pass up to its first polygon prompt.
const Typed kConsoleStart = start("d") + Typed{"", kConsoleInstructions};

// Listings after the console's last "\n" or the file prompt.
std::string listingOf(std::initializer_list<std::pair<int, const std::string*>> polygons) {
    // The announced number is taken from the list itself, so it cannot disagree with the blocks
    // that follow.
    std::string text = listingHeader(static_cast<int>(polygons.size()));
    // Raised before use, so the polygons are numbered from 1 in the order given.
    int k = 0;
    // The vertex count is passed by hand beside the lines and nothing compares the two, so a new
    // entry must state as many vertices as its text has lines.
    for (const auto& [vertices, lines] : polygons) text += listingPolygon(++k, vertices) + *lines;
    return text;
}
// Shared by console and file rows, which pins down that the same triangle is listed identically
// whichever way it was entered.
const std::string kOneTriangle = listingOf({{3, &kTriangleLines}});
// Built during static initialisation, which runs in order of definition within a file, so the
// lines it points at have to be defined above it.
const std::string kOneBigSquare = listingOf({{4, &kBigSquareLines}});

// Console pieces.
Typed shown(const std::string& output) { return {"", output}; }
// The text goes in as it stands, so the caller writes the newlines, and it may span several lines:
// "0.3\npz\n" answers an X prompt and then a Y prompt.
Typed typedAt(const std::string& line, const std::string& output) { return {line, output}; }
// One attempt at vertex k typed as the given text, up to and including the confirmation prompt.
Typed attempt(int k, const std::string& typed) { return {typed, "\n" + xPrompt(k) + yPrompt(k) + confirmation(k)}; }
// The end of a console set of one polygon: n at the question, then the listing.
Typed onlyPolygonThenListing(const std::string& listing) {
    // The newline before the listing belongs to the console alone; file rows show the same listing
    // without it. The order is fixed by the dialogue: the answer, the listing, then the grid
    // questions.
    return answer(kAnotherPolygonPrompt, "n") + shown("\n" + listing) + kQuietEnd;
}
// Here k is the vertex being asked for, one more than those accepted, so a triangle closes at 4.
// The output stops at the prompt because what follows depends on k: the question about another
// polygon from 4 on, but kTooFewVertices for 1 to 3, after which the same vertex is asked for
// again.
Typed closedAt(int k) { return typedAt("p\n", "\n" + xPrompt(k)); }

// File pieces: the source answer c and the name of a fixture holding content.
Typed fileSession(const std::string& name) { return start("c") + Typed{name + "\n", kPolygonFilePrompt}; }
// The name must be the one given to fileSession in the same row, or the program would be asked for
// a file that the row does not provide.
std::vector<transcript::Fixture> file(const std::string& name, const std::string& content) { return {{name, content}}; }
// Adds no input, since the program ends at the first error without another question. Rows where
// the file itself holds a 'q' use shown(kAborted) instead, as no error message comes before it.
Typed fileRefused(const std::string& message) { return shown(message + kAborted); }

// Three characters and 77 zeros make a token of 80 characters whose value is still 0.1, so the row
// using it expects the ordinary triangle listing.
const std::string k80DigitTenth = "0.1" + std::string(77, '0');
// A 1 and 79 zeros, again 80 characters, but worth 10 to the 79th: it must be refused as above
// one, not as a malformed number.
const std::string k80DigitTen = "1" + std::string(79, '0');

// Several rows sit on both sides of a limit. One blank after Y still lets Enter confirm, while two
// make the point be typed again; 1.0000000001 is accepted as a coordinate and 1.0000000002 is not.
// In MalformedYKeepsTheX, 0.9 is taken as X, then "0,1" and "-0.1" are malformed, 1.5 and 2 are
// above one, "P" is malformed, 0.1 is taken as Y and the empty line confirms: five complaints, and
// X is asked for just once.
const std::vector<Case> kCases = {
    // Console: the confirmation.
    {"ConsoleTriangle", start("d") + consoleTriangle() + kQuietEnd, 0},
    {"OneBlankAfterYIsEatenAndEnterConfirms",
     kConsoleStart + shown(polygonPrompt(1)) + attempt(1, "0.1 0.1 \n") + consoleVertex(2, {"0.9", "0.1"}) +
         attempt(3, "0.5\n0.8 \n") + closedAt(4) + onlyPolygonThenListing(kOneTriangle),
     0},
    {"TwoBlanksAfterYRetypeThePoint",
     kConsoleStart + shown(polygonPrompt(1)) + attempt(1, "0.3 0.3  \n") + consoleVertex(1, {"0.1", "0.1"}) +
         consoleVertex(2, {"0.9", "0.1"}) + consoleVertex(3, {"0.5", "0.8"}) + closedAt(4) +
         onlyPolygonThenListing(kOneTriangle),
     0},
    {"TextAtTheConfirmationRetypesBothCoordinates",
     kConsoleStart + shown(polygonPrompt(1)) + consoleVertex(1, {"0.1", "0.1"}) + attempt(2, "0.7\n0.2\nno\n") +
         attempt(2, "0.8\n0.3\n   \n") + consoleVertex(2, {"0.9", "0.1"}) + consoleVertex(3, {"0.5", "0.8"}) +
         closedAt(4) + onlyPolygonThenListing(kOneTriangle),
     0},
    // Console: words and lines at the coordinate prompts.
    {"TwoCoordinatesOnOneLine",
     kConsoleStart + shown(polygonPrompt(1)) + attempt(1, "0.1 0.1\n\n") + attempt(2, "0.9 0.1\n\n") +
         attempt(3, "0.5 0.8\n\n") + closedAt(4) + onlyPolygonThenListing(kOneTriangle),
     0},
    {"EmptyLinesAtACoordinatePromptAreSkipped",
     kConsoleStart + shown(polygonPrompt(1)) + attempt(1, "\n\n0.1\n\n  \n0.1\n\n") + consoleVertex(2, {"0.9", "0.1"}) +
         consoleVertex(3, {"0.5", "0.8"}) + closedAt(4) + onlyPolygonThenListing(kOneTriangle),
     0},
    {"MalformedYKeepsTheX",
     kConsoleStart + shown(polygonPrompt(1)) + consoleVertex(1, {"0.1", "0.1"}) +
         typedAt("0.9\n0,1\n-0.1\n1.5\n2\nP\n0.1\n\n", "\n" + xPrompt(2) + yPrompt(2) + kBadCoordinate + yPrompt(2) +
                                                           kBadCoordinate + yPrompt(2) + kCoordinateAboveOne +
                                                           yPrompt(2) + kCoordinateAboveOne + yPrompt(2) +
                                                           kBadCoordinate + yPrompt(2) + confirmation(2)) +
         consoleVertex(3, {"0.5", "0.8"}) + closedAt(4) + onlyPolygonThenListing(kOneTriangle),
     0},
    {"MalformedXAskedAgain",
     kConsoleStart + shown(polygonPrompt(1)) +
         typedAt("x\n1e-1\n0.1.2\nQ\n5.\n0.1\n0.1\n\n", "\n" + xPrompt(1) + kBadCoordinate + xPrompt(1) +
                                                            kBadCoordinate + xPrompt(1) + kBadCoordinate + xPrompt(1) +
                                                            kBadCoordinate + xPrompt(1) + kCoordinateAboveOne +
                                                            xPrompt(1) + yPrompt(1) + confirmation(1)) +
         consoleVertex(2, {"0.9", "0.1"}) + consoleVertex(3, {"0.5", "0.8"}) + closedAt(4) +
         onlyPolygonThenListing(kOneTriangle),
     0},
    {"CoordinateSpellings",
     kConsoleStart + shown(polygonPrompt(1)) + consoleVertex(1, {".", "0."}) +
         consoleVertex(2, {"1.0000000001", ".5"}) + consoleVertex(3, {"0", "1"}) + closedAt(4) +
         onlyPolygonThenListing(listingOf({{3, &kCornerTriangleLines}})),
     0},
    // Console: closing with 'p'.
    {"PAfterTwoVerticesGoesOnWithTheSamePolygon",
     kConsoleStart + shown(polygonPrompt(1)) + consoleVertex(1, {"0.1", "0.1"}) + consoleVertex(2, {"0.9", "0.1"}) +
         closedAt(3) + shown(kTooFewVertices) + consoleVertex(3, {"0.5", "0.8"}) + closedAt(4) +
         onlyPolygonThenListing(kOneTriangle),
     0},
    {"PBeforeAnyVertex",
     kConsoleStart + shown(polygonPrompt(1)) + closedAt(1) + shown(kTooFewVertices) + closedAt(1) +
         shown(kTooFewVertices) + consoleVertex(1, {"0.1", "0.1"}) + consoleVertex(2, {"0.9", "0.1"}) +
         consoleVertex(3, {"0.5", "0.8"}) + closedAt(4) + onlyPolygonThenListing(kOneTriangle),
     0},
    {"PAtTheYPromptDropsTheX",
     kConsoleStart + shown(polygonPrompt(1)) + consoleVertex(1, {"0.1", "0.1"}) + consoleVertex(2, {"0.9", "0.1"}) +
         consoleVertex(3, {"0.5", "0.8"}) + typedAt("0.3\npz\n", "\n" + xPrompt(4) + yPrompt(4)) +
         onlyPolygonThenListing(kOneTriangle),
     0},
    // Console: refused vertices keep their number.
    {"RefusedVertexAskedAgainUnderTheSameNumber",
     kConsoleStart + shown(polygonPrompt(1)) + consoleVertex(1, {"0.1", "0.1"}) + consoleVertex(2, {"0.9", "0.1"}) +
         consoleVertex(3, {"0.9", "0.9"}) + attempt(4, "0.5\n0.3\n\n") + shown(kConcave) + attempt(4, "0.5\n0.5\n\n") +
         shown(kAligned) + attempt(4, "0.9\n0.1\n\n") + shown(kRepeatedVertex) + consoleVertex(4, {"0.1", "0.9"}) +
         closedAt(5) + onlyPolygonThenListing(kOneBigSquare),
     0},
    {"SecondVertexRefusedOnlyWhenEqualToTheFirst",
     kConsoleStart + shown(polygonPrompt(1)) + consoleVertex(1, {"0.1", "0.1"}) + attempt(2, "0.1\n0.1\n\n") +
         shown(kRepeatedVertex) + consoleVertex(2, {"0.9", "0.1"}) + attempt(3, "0.3\n0.1\n\n") + shown(kAligned) +
         consoleVertex(3, {"0.5", "0.8"}) + closedAt(4) + onlyPolygonThenListing(kOneTriangle),
     0},
    {"ClockwiseOrderIsKept",
     kConsoleStart + shown(polygonPrompt(1)) + consoleVertex(1, {"0.1", "0.9"}) + consoleVertex(2, {"0.9", "0.9"}) +
         consoleVertex(3, {"0.9", "0.1"}) + attempt(4, "0.5\n0.7\n\n") + shown(kConcave) +
         consoleVertex(4, {"0.1", "0.1"}) + closedAt(5) +
         onlyPolygonThenListing(listingOf({{4, &kClockwiseSquareLines}})),
     0},
    // Console: the another-polygon question.
    {"AnotherPolygonAnswers",
     kConsoleStart + consolePolygon(1, kTriangle) + answer(kAnotherPolygonPrompt, "x") +
         retry(kAnotherPolygonPrompt, "si") + shown("\n") +
         consolePolygon(2, {{"0.2", "0.3"}, {"0.4", "0.3"}, {"0.3", "0.5"}}) + answer(kAnotherPolygonPrompt, "S") +
         shown("\n") + consolePolygon(3, kTriangle) + answer(kAnotherPolygonPrompt, "N") +
         shown("\n" + listingOf({{3, &kTriangleLines}, {3, &kSmallTriangleLines}, {3, &kTriangleLines}})) + kQuietEnd,
     0},
    {"NoWordEndsTheSet",
     kConsoleStart + consolePolygon(1, kTriangle) + answer(kAnotherPolygonPrompt, "no") + shown("\n" + kOneTriangle) +
         kQuietEnd,
     0},
    // Console: giving up.
    {"QAtAnXPrompt",
     kConsoleStart + shown(polygonPrompt(1)) + consoleVertex(1, {"0.1", "0.1"}) + typedAt("q\n", "\n" + xPrompt(2)) +
         shown(kAborted),
     255},
    {"QWordAtAYPromptOfASecondPolygon",
     kConsoleStart + consolePolygon(1, kTriangle) + answer(kAnotherPolygonPrompt, "s") +
         shown("\n" + polygonPrompt(2)) + typedAt("0.5\nq9\n", "\n" + xPrompt(1) + yPrompt(1)) + shown(kAborted),
     255},

    // Polygon files.
    {"FileWithOnePolygon",
     fileSession("square.pol") + shown(listingHeader(1) + kSquareListing) + kQuietEnd,
     0,
     {transcript::fixtureFile("square.pol")}},
    {"FileWithTwoPolygons",
     fileSession("two_polygons.pol") + shown(listingOf({{4, &kBigSquareLines}, {3, &kSmallTriangleLines}})) + kQuietEnd,
     0,
     {transcript::fixtureFile("two_polygons.pol")}},
    {"FileLayoutDoesNotMatter",
     fileSession("A.POL") + shown(listingOf({{4, &kBigSquareLines}, {3, &kSmallTriangleLines}})) + kQuietEnd, 0,
     file("A.POL", "\n\n   0.1    0.1 0.9\n\n0.1 0.9 0.9 0.1 0.9 p\n  0.2 0.3 0.4 0.3 0.3 0.5   \n\n")},
    {"FileLastTokenWithoutNewline", fileSession("t.pol") + shown(kOneTriangle) + kQuietEnd, 0,
     file("t.pol", "0.1 0.1 0.9 0.1 0.5 0.8")},
    {"FileEightyDigitCoordinate", fileSession("t.pol") + shown(kOneTriangle) + kQuietEnd, 0,
     file("t.pol", k80DigitTenth + " 0.1 0.9 " + k80DigitTenth + " 0.5 0.8\n")},
    {"FileEightyDigitValueAboveOne", fileSession("t.pol") + fileRefused(kFileCoordinateAboveOne), 255,
     file("t.pol", "0.1 " + k80DigitTen + " 0.9 0.1 0.5 0.8\n")},
    {"FileLoneXAtTheEndIsDropped", fileSession("t.pol") + shown(kOneTriangle) + kQuietEnd, 0,
     file("t.pol", kTriangleFile + "0.3\n")},
    {"FileLoneXBeforePIsDropped",
     fileSession("t.pol") + shown(listingOf({{3, &kTriangleLines}, {4, &kBigSquareLines}})) + kQuietEnd, 0,
     file("t.pol", kTriangleFile + "0.3 pz\n" + kBigSquareFile)},
    {"FileNameEndingInLowerAndUpperCase", fileSession("x.PoL") + shown(kOneTriangle) + kQuietEnd, 0,
     file("x.PoL", kTriangleFile)},
    {"FileNamedDotPol", fileSession(".pol") + shown(kOneTriangle) + kQuietEnd, 0, file(".pol", kTriangleFile)},
    // File errors: the first one ends the reading and the program.
    {"FileBadCharacter", fileSession("t.pol") + fileRefused(kFileBadCoordinate), 255,
     file("t.pol", "0.1 0.1 0.9 x 0.5 0.8\n")},
    {"FileUpperCaseCommandIsABadCharacter", fileSession("t.pol") + fileRefused(kFileBadCoordinate), 255,
     file("t.pol", kTriangleFile + "P\n" + kBigSquareFile)},
    {"FileTabInsideAToken", fileSession("t.pol") + fileRefused(kFileBadCoordinate), 255,
     file("t.pol", "0.1\t0.1 0.9 0.1 0.5 0.8\n")},
    {"FileWithCarriageReturns", fileSession("t.pol") + fileRefused(kFileBadCoordinate), 255,
     file("t.pol", "0.1 0.1\r\n0.9 0.1\r\n0.5 0.8\r\n")},
    {"FileValueAboveOne", fileSession("t.pol") + fileRefused(kFileCoordinateAboveOne), 255,
     file("t.pol", "0.1 0.1 0.9 1.0000000002 0.5 0.8\n")},
    {"FileEmpty", fileSession("t.pol") + fileRefused(kTooFewVertices), 255, file("t.pol", "")},
    {"FileOfBlanksOnly", fileSession("t.pol") + fileRefused(kTooFewVertices), 255, file("t.pol", "  \n\n   \n")},
    {"FileEndingWithP", fileSession("t.pol") + fileRefused(kTooFewVertices), 255, file("t.pol", kTriangleFile + "p\n")},
    {"FilePAfterP", fileSession("t.pol") + fileRefused(kTooFewVertices), 255,
     file("t.pol", kTriangleFile + "p p\n" + kTriangleFile)},
    {"FileEndsAfterTwoVertices", fileSession("t.pol") + fileRefused(kTooFewVertices), 255,
     file("t.pol", "0.1 0.1 0.9 0.1\n")},
    {"FileRepeatedVertex", fileSession("t.pol") + fileRefused(kRepeatedVertex), 255,
     file("t.pol", "0.1 0.1 0.9 0.1 0.9 0.1\n")},
    {"FileConcave", fileSession("t.pol") + fileRefused(kConcave), 255,
     file("t.pol", "0.1 0.1 0.9 0.1 0.9 0.9 0.5 0.3\n")},
    {"FileAligned", fileSession("t.pol") + fileRefused(kAligned), 255, file("t.pol", "0.1 0.1 0.5 0.1 0.9 0.1\n")},
    {"FileErrorInTheSecondPolygon", fileSession("t.pol") + fileRefused(kAligned), 255,
     file("t.pol", kTriangleFile + "p\n0.1 0.1 0.5 0.1 0.05 0.1\n")},
    {"FileQAfterACompletePolygon", fileSession("t.pol") + shown(kAborted), 255, file("t.pol", kTriangleFile + "p q\n")},
    {"FileQWordInPlaceOfAVertex", fileSession("t.pol") + shown(kAborted), 255,
     file("t.pol", kTriangleFile + "q9 0.1\n")},
    {"FileIsADirectory", fileSession("cartella.pol") + fileRefused(kFileUnreadable), 235, {{"cartella.pol", "", true}}},
    {"DirectoryWithoutPolExtension",
     fileSession("cartella") + fileRefused(kBadExtension),
     236,
     {{"cartella", "", true}}},
};

// Empty because a row brings all that its test needs; nothing is set up here or carried from one
// session to the next.
class PolygonInputTranscript : public ::testing::TestWithParam<Case> {};

// Runs once per row. The row's whole input is handed over at once and the result is examined only
// afterwards, so a session cannot adapt to what the program prints.
TEST_P(PolygonInputTranscript, WholeOutputAndExitStatus) {
    const Case& c = GetParam();
    const transcript::Result result = transcript::run(c.session.input, c.fixtures);
    // Stops the test here, because the output and status of a session cut short would only add
    // misleading failures.
    ASSERT_FALSE(result.timedOut);
    // Compared as one string, so a missing prompt, a message out of order or an extra newline
    // anywhere fails the row.
    EXPECT_EQ(result.output, c.session.output);
    // Still checked when the output differs, so one run reports both mismatches.
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    // Holds for file rows too, so the fixtures supplied to a session do not count here. Sessions
    // that reach the end decline to save files, and the others stop before that question.
    EXPECT_TRUE(result.files.empty());
}

// The lambda names tests after their rows, so one can be picked with a filter such as
// *FileConcave. By default they would be numbered, and a row inserted in the middle would rename
// those after it.
INSTANTIATE_TEST_SUITE_P(Sessions, PolygonInputTranscript, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
