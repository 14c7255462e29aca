// The main dialogue seen from outside: every row is a whole session typed at
// the real binary, with its complete standard output, exit status and files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/dialogue_text.hpp"
#include "support/transcript.hpp"

namespace {

using namespace dialogue_text;

// Compares whole dialogues with expected text built from small pieces. A Typed pairs what is typed
// with what the program must print, and + joins pieces, so input and expected output grow in step;
// a piece with empty input stands for text printed without typing more. The helpers and constants
// build such pieces, kCases strings them into sessions, and one parameterised test runs each row
// and checks output, status and files. Pieces must follow the order of the program's questions,
// since one out of place shifts the output after it.
struct Case {
    // Doubles as the last part of the gtest name, so it must be unique in kCases and hold only
    // letters, digits and underscores.
    const char* name;
    Typed session;
    // As a parent process sees it, from 0 to 255: an end with -1 shows here as 255.
    int exitStatus;
    // Every file the run must leave, with a line it must hold ("" for any content).
    std::map<std::string, std::string> files = {};
    // Put in place before the run and not to be repeated in files: the row with quadrato.txt
    // expects an empty list although that file is there. Such a row still writes {} for files,
    // because the members are filled in order.
    std::vector<transcript::Fixture> fixtures = {};
};

// The piece ends with the error and no new prompt, because the next piece opens with it:
// refusedXSize("1") + acceptedXSize("2", 2) expects the prompt twice, with the error between.
Typed refusedXSize(const std::string& word) { return {word + "\n", kXSizePrompt + kBadGridSize}; }
// Y can also be refused for its product with X, which must fit an int: after 65536, 32768 gives
// 2147483648, one too many, while 32767 gives 2147418112 and passes.
Typed refusedYSize(const std::string& word) { return {word + "\n", kYSizePrompt + kBadGridSize}; }
// The value is passed apart from the word because the two can differ: "3xyz" and "3,5" are both
// accepted as 3. X itself must leave room for two Y points: 1073741823 * 2 = 2147483646 fits an
// int, 1073741824 * 2 does not.
Typed acceptedXSize(const std::string& word, int value) { return {word + "\n", kXSizePrompt + xSizeAccepted(value)}; }
Typed acceptedYSize(const std::string& word, int value) { return {word + "\n", kYSizePrompt + ySizeAccepted(value)}; }

// Fraction words typed one after the other; the message precedes every prompt
// but the first.
Typed fractionWords(std::initializer_list<const char*> words) {
    Typed typed;
    bool first = true;
    for (const char* word : words) {
        // With {"2", "1"} the first step expects the prompt alone, the second the error for "2"
        // and then the prompt.
        typed = typed + Typed{std::string(word) + "\n", (first ? "" : kInvalidLetter) + kFractionPrompt};
        first = false;
    }
    // No error follows the last word, so its verdict is left to the caller: snnsTestSet goes on
    // with the announced size, whereas InputEndsAtTheFraction has "2" refused by adding
    // kInvalidLetter and the prompt itself.
    return typed;
}

// A test set written as an SNNS file named "prova", after the fraction words.
Typed snnsTestSet(std::initializer_list<const char*> fractionWordsTyped, int announced) {
    // Only the last word may be a valid fraction. The caller works out announced as that fraction
    // times the grid points, truncated but at least 1: "0.5abc" on a 5 by 5 grid counts as 0.5, so
    // 12.5 becomes 12, while 0.01 gives 0.25 and is announced as 1.
    return answer(kTestPrompt, "s") + fractionWords(fractionWordsTyped) + Typed{"", testSetAnnounced(announced)} +
           answer(kSnnsTestNamePrompt, "prova");
}

// Takes no input, so it fits after q and after the end of standard input alike; rows that close
// with it expect 255. The polygon file failures carry kAborted in their own piece, with status 235
// or 236.
Typed ended() { return {"", kAborted}; }

// Objects at namespace scope in one file are initialised from top to bottom, so these pieces must
// stay above kCases, which builds its rows from them.
const Typed kConsolePass = start("d") + consoleTriangle();
// The letter decides the name questions that follow: s brings an SNNS name for a set, m a MATLAB
// name, e both, SNNS first. A row with another letter needs other name answers.
const Typed kSnnsFormat = answer(kFormatPrompt, "s");
// Follows the last answer about the test set. kFinished needs no further input, and rows that
// close with this piece expect status 0.
const Typed kEndAfterSets = answer(kContinuePrompt, "n") + Typed{"", kFinished};

// The line end is part of the text searched for, so that a count of 1 cannot match the start of
// 12. For a training file the count is X times Y, 3 * 2 = 6 in the row with "3xyz" and "2.9"; for
// a test file it is the announced size.
std::string patternCount(int n) { return "No. of patterns : " + std::to_string(n) + "\n"; }

// A row without files asserts that the run leaves none, so a session that writes a set has to list
// what it wrote. The .m files carry "" and are checked for presence only.
const std::vector<Case> kCases = {
    {"NormalEnd", kConsolePass + gridSizes(3, 3) + kSnnsFormat + noFilesAndEnd(), 0},

    // Letters.
    {"SourceRefusedThenD",
     start("x") + retry(kSourcePrompt, "d") + consoleTriangle() + gridSizes(2, 2) + kSnnsFormat + noFilesAndEnd(), 0},
    {"YesNoRefusedTwice",
     kConsolePass + gridSizes(2, 2) + kSnnsFormat + answer(kTrainingPrompt, "x") + retry(kTrainingPrompt, "y") +
         retry(kTrainingPrompt, "n") + answer(kTestPrompt, "n") + kEndAfterSets,
     0},
    {"FormatRefusedThenAccepted",
     kConsolePass + gridSizes(2, 2) + answer(kFormatPrompt, "n") + retry(kFormatPrompt, "q") +
         retry(kFormatPrompt, "s") + noFilesAndEnd(),
     0},
    {"WordsCountAsTheirFirstLetter",
     start("dritto") + consoleTriangle() + gridSizes(2, 2) + answer(kFormatPrompt, "sempre") +
         answer(kTrainingPrompt, "nessuno") + answer(kTestPrompt, "no") + answer(kContinuePrompt, "niente") +
         Typed{"", kFinished},
     0},
    // The letter keeps its case: E writes both kinds, S at the training question writes the set.
    {"UpperCaseLettersKeepTheirMeaning",
     kConsolePass + gridSizes(2, 2) + answer(kFormatPrompt, "Entrambi") + answer(kTrainingPrompt, "Si") +
         answer(kSnnsTrainingNamePrompt, "g") + answer(kMatlabTrainingNamePrompt, "g") + answer(kTestPrompt, "N") +
         answer(kContinuePrompt, "No") + Typed{"", kFinished},
     0,
     {{"g.pat", patternCount(4)}, {"g.m", ""}}},
    {"LowerCaseLettersTooAndNoFileWithNoSets",
     kConsolePass + gridSizes(2, 2) + answer(kFormatPrompt, "m") + noFilesAndEnd(), 0},
    // A line of two words answers two reads: the second prompt is printed and
    // takes the waiting word at once.
    {"TwoWordsOnOneLineAnswerTwoReads",
     Typed{"x d\n", kBanner + kOptions + kSourcePrompt + kInvalidLetter + kSourcePrompt} + consoleTriangle() +
         Typed{"3 4\n", kXSizePrompt + xSizeAccepted(3) + kYSizePrompt + ySizeAccepted(4)} + kSnnsFormat +
         Typed{"n n n\n", kTrainingPrompt + kTestPrompt + kContinuePrompt + kFinished},
     0},
    {"BlanksAndEmptyLinesBeforeAWordAreSkipped",
     Typed{"\n\n   \t d\n", kBanner + kOptions + kSourcePrompt} + consoleTriangle() + gridSizes(2, 2) + kSnnsFormat +
         Typed{"\n\n  n\n", kTrainingPrompt} + answer(kTestPrompt, "n") + kEndAfterSets,
     0},

    // Grid sizes.
    {"GridSizeOneAndWordWithoutDigitsRefused",
     kConsolePass + refusedXSize("1") + refusedXSize("abc") + refusedXSize("-4") + acceptedXSize("2", 2) +
         refusedYSize("0") + refusedYSize("x3") + acceptedYSize("5", 5) + kSnnsFormat + noFilesAndEnd(),
     0},
    {"GridSizeTakesItsLeadingDigits",
     kConsolePass + acceptedXSize("3xyz", 3) + acceptedYSize("2.9", 2) + kSnnsFormat + answer(kTrainingPrompt, "s") +
         answer(kSnnsTrainingNamePrompt, "g") + answer(kTestPrompt, "n") + kEndAfterSets,
     0,
     {{"g.pat", patternCount(6)}}},
    {"GridSizeStopsAtADecimalComma",
     kConsolePass + acceptedXSize("3,5", 3) + acceptedYSize("+2", 2) + kSnnsFormat + noFilesAndEnd(), 0},
    {"GridSizeBeyondIntRefused",
     kConsolePass + refusedXSize("2147483648") + refusedXSize("99999999999999999999") + acceptedXSize("2", 2) +
         refusedYSize("-2147483649") + acceptedYSize("2", 2) + kSnnsFormat + noFilesAndEnd(),
     0},
    {"GridProductBeyondIntRefused",
     kConsolePass + acceptedXSize("65536", 65536) + refusedYSize("32768") + acceptedYSize("32767", 32767) +
         kSnnsFormat + noFilesAndEnd(),
     0},
    {"XSizeLeavesRoomForTwoYPoints",
     kConsolePass + refusedXSize("2147483647") + refusedXSize("1073741824") + acceptedXSize("1073741823", 1073741823) +
         refusedYSize("3") + acceptedYSize("2", 2) + kSnnsFormat + noFilesAndEnd(),
     0},

    // Test fractions and the announced size.
    {"FractionsRefusedUntilOneInRange",
     kConsolePass + gridSizes(5, 5) + kSnnsFormat + answer(kTrainingPrompt, "n") +
         snnsTestSet({"0", "1.5", "0,5", "0x8", "inf", "nan", "-0.5", "0.5abc"}, 12) + kEndAfterSets,
     0,
     {{"prova.pat", patternCount(12)}}},
    {"FractionOneTakesAsManyPointsAsTheGrid",
     kConsolePass + gridSizes(5, 5) + kSnnsFormat + answer(kTrainingPrompt, "n") + snnsTestSet({"1"}, 25) +
         kEndAfterSets,
     0,
     {{"prova.pat", patternCount(25)}}},
    {"FractionGivingNoPointAnnouncesOne",
     kConsolePass + gridSizes(5, 5) + kSnnsFormat + answer(kTrainingPrompt, "n") + snnsTestSet({"0.01"}, 1) +
         kEndAfterSets,
     0,
     {{"prova.pat", patternCount(1)}}},
    // The double nearest 0.3 lies below it, and the product is not rounded to
    // double before it is truncated.
    {"FractionPointThreeOfAHundredIsTwentyNine",
     kConsolePass + gridSizes(10, 10) + kSnnsFormat + answer(kTrainingPrompt, "n") + snnsTestSet({"0.3"}, 29) +
         kEndAfterSets,
     0,
     {{"prova.pat", patternCount(29)}}},
    {"FractionWithExponent",
     kConsolePass + gridSizes(10, 10) + kSnnsFormat + answer(kTrainingPrompt, "n") + snnsTestSet({"5e-1"}, 50) +
         kEndAfterSets,
     0,
     {{"prova.pat", patternCount(50)}}},

    // The source question's own ends.
    {"QuitAtTheSourceQuestion", start("Q") + ended(), 255},
    {"QuitWordAtTheSourceQuestion", start("quit") + ended(), 255},
    {"QuitAfterARefusedLetter", start("z") + retry(kSourcePrompt, "q") + ended(), 255},
    {"MissingPolygonFile", start("c") + Typed{"manca.pol\n", kPolygonFilePrompt + kFileUnreadable + kAborted}, 235},
    {"MissingPolygonFileWithWrongExtension",
     start("C") + Typed{"manca.txt\n", kPolygonFilePrompt + kFileUnreadable + kAborted}, 235},
    {"ExistingFileWithWrongExtension",
     start("c") + Typed{"quadrato.txt\n", kPolygonFilePrompt + kBadExtension + kAborted},
     236,
     {},
     {{"quadrato.txt", "0.1 0.1 0.9 0.1 0.5 0.8\n"}}},
    {"ExistingFileNamedOnlyPol",
     start("c") + Typed{"pol\n", kPolygonFilePrompt + kBadExtension + kAborted},
     236,
     {},
     {{"pol", "0.1 0.1 0.9 0.1 0.5 0.8\n"}}},

    // End of standard input at each kind of read.
    {"InputEndsAtTheSourceLetter", Typed{"", kBanner + kOptions + kSourcePrompt} + ended(), 255},
    {"InputOfBlanksOnlyEndsAtTheSourceLetter", Typed{" \n\n\t\n", kBanner + kOptions + kSourcePrompt} + ended(), 255},
    {"InputEndsAtARetriedLetter", start("x") + Typed{"", kInvalidLetter + kSourcePrompt} + ended(), 255},
    {"InputEndsAtThePolygonFileName", start("c") + Typed{"", kPolygonFilePrompt} + ended(), 255},
    {"InputEndsAtTheFirstCoordinate",
     start("d") + Typed{"", kConsoleInstructions + polygonPrompt(1) + "\n" + xPrompt(1)} + ended(), 255},
    {"InputEndsAtAYCoordinate",
     start("d") + Typed{"0.1\n", kConsoleInstructions + polygonPrompt(1) + "\n" + xPrompt(1) + yPrompt(1)} + ended(),
     255},
    {"InputEndsAtThePointConfirmation",
     start("d") +
         Typed{"0.1\n0.1\n",
               kConsoleInstructions + polygonPrompt(1) + "\n" + xPrompt(1) + yPrompt(1) + confirmation(1)} +
         ended(),
     255},
    {"InputEndsBeforeTheConfirmationLineEnd",
     start("d") +
         Typed{"0.1\n0.1\nabc",
               kConsoleInstructions + polygonPrompt(1) + "\n" + xPrompt(1) + yPrompt(1) + confirmation(1)} +
         ended(),
     255},
    {"InputEndsAtTheAnotherPolygonQuestion",
     start("d") + Typed{"", kConsoleInstructions} + consolePolygon(1, kTriangle) + Typed{"", kAnotherPolygonPrompt} +
         ended(),
     255},
    {"InputEndsAtTheXSize", kConsolePass + Typed{"", kXSizePrompt} + ended(), 255},
    {"InputEndsAtARefusedYSize",
     kConsolePass + acceptedXSize("2", 2) + refusedYSize("1") + Typed{"", kYSizePrompt} + ended(), 255},
    {"InputEndsAtTheFormatLetter", kConsolePass + gridSizes(2, 2) + Typed{"", kFormatPrompt} + ended(), 255},
    {"InputEndsAtTheTrainingLetter",
     kConsolePass + gridSizes(2, 2) + kSnnsFormat + Typed{"", kTrainingPrompt} + ended(), 255},
    {"InputEndsAtTheTrainingName",
     kConsolePass + gridSizes(2, 2) + kSnnsFormat + answer(kTrainingPrompt, "s") + Typed{"", kSnnsTrainingNamePrompt} +
         ended(),
     255},
    {"InputEndsAtTheTestLetter",
     kConsolePass + gridSizes(2, 2) + kSnnsFormat + answer(kTrainingPrompt, "n") + Typed{"", kTestPrompt} + ended(),
     255},
    {"InputEndsAtTheFraction",
     kConsolePass + gridSizes(2, 2) + kSnnsFormat + answer(kTrainingPrompt, "n") + answer(kTestPrompt, "s") +
         fractionWords({"2"}) + Typed{"", kInvalidLetter + kFractionPrompt} + ended(),
     255},
    {"InputEndsAtTheTestName",
     kConsolePass + gridSizes(2, 2) + kSnnsFormat + answer(kTrainingPrompt, "n") + answer(kTestPrompt, "s") +
         fractionWords({"1"}) + Typed{"", testSetAnnounced(4) + kSnnsTestNamePrompt} + ended(),
     255},
    {"InputEndsAtTheContinueLetter",
     kConsolePass + gridSizes(2, 2) + kSnnsFormat + answer(kTrainingPrompt, "n") + answer(kTestPrompt, "n") +
         Typed{"", kContinuePrompt} + ended(),
     255},
    // A word that ends at the end of input still answers.
    {"LastWordWithoutLineEndStillAnswers",
     kConsolePass + gridSizes(2, 2) + kSnnsFormat + answer(kTrainingPrompt, "n") + answer(kTestPrompt, "n") +
         Typed{"n", kContinuePrompt + kFinished},
     0},

    // Passes: the format question only in the first, its letter kept for the
    // second, and the options without the banner.
    {"TwoPassesFormatAskedOnce",
     kConsolePass + gridSizes(2, 2) + answer(kFormatPrompt, "m") + answer(kTrainingPrompt, "s") +
         answer(kMatlabTrainingNamePrompt, "primo") + answer(kTestPrompt, "n") + answer(kContinuePrompt, "s") +
         nextPass("c") + polygonFile("quadrato.pol", 1, kSquareListing) + gridSizes(3, 2) +
         answer(kTrainingPrompt, "s") + answer(kMatlabTrainingNamePrompt, "secondo") + answer(kTestPrompt, "n") +
         kEndAfterSets,
     0,
     {{"primo.m", ""}, {"secondo.m", ""}},
     {{"quadrato.pol", transcript::fixtureFile("square.pol").content}}},
    {"ThreePassesEndingWithQuit",
     kConsolePass + gridSizes(2, 2) + kSnnsFormat + answer(kTrainingPrompt, "n") + answer(kTestPrompt, "n") +
         answer(kContinuePrompt, "S") + nextPass("d") + consoleTriangle() + gridSizes(2, 2) +
         answer(kTrainingPrompt, "n") + answer(kTestPrompt, "n") + answer(kContinuePrompt, "si") + nextPass("q") +
         ended(),
     255},
};

// gtest finds this through the namespace of Case; without it a failing row would be described by
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DialogueTranscript : public ::testing::TestWithParam<Case> {};

TEST_P(DialogueTranscript, WholeOutputExitStatusAndFiles) {
    const Case& c = GetParam();
    const transcript::Result result = transcript::run(c.session.input, c.fixtures);
    // Stops the test here, since comparing the output and status of a run that timed out would
    // only add noise to the real failure.
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.output, c.session.output);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    std::vector<std::string> written;
    // Names are compared as a full list, so an unexpected file fails the row just as a missing one
    // does.
    for (const auto& [name, content] : result.files) written.push_back(name);
    std::vector<std::string> expected;
    // A std::map is walked in name order, whatever the order in the row; result.files has to come
    // in the same order for the lists to match.
    for (const auto& [name, line] : c.files) expected.push_back(name);
    EXPECT_EQ(written, expected);
    for (const auto& [name, line] : c.files) {
        const auto file = result.files.find(name);
        // A missing file was already reported by the list comparison, and skipping it keeps the
        // next line from dereferencing end().
        if (file == result.files.end() || line.empty()) continue;
        // A substring search: the rest of the file's content is not checked here.
        EXPECT_NE(file->second.find(line), std::string::npos) << name << " lacks " << line;
    }
}

// The row's name replaces gtest's default index, giving
// Sessions/DialogueTranscript.WholeOutputExitStatusAndFiles/NormalEnd, so a filter can pick one
// session.
INSTANTIATE_TEST_SUITE_P(Sessions, DialogueTranscript, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
