// Pattern files that cannot be created, and writes that fail, in each of the
// four writers: the message with the full file name, no file left behind, and
// the same name question again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dialogue_text.hpp"
#include "support/transcript.hpp"

namespace {

using namespace dialogue_text;

// RLIMIT_FSIZE makes the write past the limit fail with EFBIG.
std::string writeFailed(const std::string& fileName) { return dialogue_text::writeFailed(fileName, "File too large"); }

// Two names typed at the prompt, each write failing, then the prompt once more
// and the end of input.
Typed everyWriteFails(const std::string& prompt, const std::string& extension) {
    return answer(prompt, "uno") + shown(writeFailed("uno" + extension)) + answer(prompt, "due") +
           shown(writeFailed("due" + extension)) + shown(prompt) + shown(kAborted);
}

// One name whose write fails, then the prompt once more and the end of input.
Typed writeFailsOnce(const std::string& prompt, const std::string& extension) {
    return answer(prompt, "big") + shown(writeFailed("big" + extension)) + shown(prompt) + shown(kAborted);
}

// A name in a missing directory, then one that is written.
Typed missingDirectoryThenWritten(const std::string& prompt, const std::string& extension) {
    return answer(prompt, "missing/x") + shown(cannotCreate("missing/x" + extension)) + answer(prompt, "good");
}

// Small enough for every file of a 100x100 grid, large enough for the
// program's standard output, which the limit binds as well.
constexpr unsigned long long kFileLimit = 64 * 1024;
// Every file of a 60x60 grid is far larger than this, the console output of
// its session far smaller.
constexpr unsigned long long kSmallFileLimit = 8192;
// The files of a 1000x1000 grid take 9 MB and more, in chunks of about 2 MiB
// each; this limit falls inside the third.
constexpr unsigned long long kChunksFileLimit = 5 * 1000 * 1000;

struct Case {
    const char* name;
    Typed session;
    int exitStatus;
    std::vector<std::string> files;  // every file left
    unsigned long long fileSizeLimit = 0;
};

const std::string kLongName(300, 'a');

const std::vector<Case> kCases = {
    // The training name kept for the test set is the one written: "tr" is
    // refused for the test file, "manca/tr" was never a training file.
    {"TrainingSnnsInAMissingDirectory",
     squarePass(3, 3, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "manca/tr") +
         shown(cannotCreate("manca/tr.pat")) + answer(kSnnsTrainingNamePrompt, "tr") + testSetOfTheWholeGrid(9) +
         answer(kSnnsTestNamePrompt, "tr") + answer(kNameUsedForTraining, "te") + kEnd,
     0,
     {"te.pat", "tr.pat"}},
    {"TrainingMatlabInAMissingDirectory",
     squarePass(3, 3, "m") + answer(kTrainingPrompt, "s") + answer(kMatlabTrainingNamePrompt, "manca/tr") +
         shown(cannotCreate("manca/tr.m")) + answer(kMatlabTrainingNamePrompt, "tr") + testSetOfTheWholeGrid(9) +
         answer(kMatlabTestNamePrompt, "tr") + answer(kNameUsedForTraining, "te") + kEnd,
     0,
     {"te.m", "tr.m"}},
    // Asked again, the test name goes through the name check again.
    {"TestSnnsInAMissingDirectory",
     squarePass(3, 3, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "tr") +
         testSetOfTheWholeGrid(9) + answer(kSnnsTestNamePrompt, "manca/te") + shown(cannotCreate("manca/te.pat")) +
         answer(kSnnsTestNamePrompt, "tr") + answer(kNameUsedForTraining, "te") + kEnd,
     0,
     {"te.pat", "tr.pat"}},
    {"TestMatlabInAMissingDirectory",
     squarePass(3, 3, "m") + answer(kTrainingPrompt, "s") + answer(kMatlabTrainingNamePrompt, "tr") +
         testSetOfTheWholeGrid(9) + answer(kMatlabTestNamePrompt, "manca/te") + shown(cannotCreate("manca/te.m")) +
         answer(kMatlabTestNamePrompt, "tr") + answer(kNameUsedForTraining, "te") + kEnd,
     0,
     {"te.m", "tr.m"}},
    // A test name that fails to be created is not refused as the training
    // name: "missing/a" was never written, "b" was and is refused.
    {"TrainingAndTestNamesInAMissingDirectory",
     squarePass(3, 3, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "missing/a") +
         shown(cannotCreate("missing/a.pat")) + answer(kSnnsTrainingNamePrompt, "b") + testSetOfTheWholeGrid(9) +
         answer(kSnnsTestNamePrompt, "missing/a") + shown(cannotCreate("missing/a.pat")) +
         answer(kSnnsTestNamePrompt, "b") + answer(kNameUsedForTraining, "c") + kEnd,
     0,
     {"b.pat", "c.pat"}},
    // With both kinds, the MATLAB script that cannot be created leaves the
    // SNNS file that was written.
    {"TrainingMatlabAfterAWrittenSnnsFile",
     squarePass(3, 3, "e") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "tr") +
         answer(kMatlabTrainingNamePrompt, "manca/tr") + shown(cannotCreate("manca/tr.m")) +
         answer(kMatlabTrainingNamePrompt, "tr") + answer(kTestPrompt, "n") + kEnd,
     0,
     {"tr.m", "tr.pat"}},
    {"NameTooLongForTheSystem",
     squarePass(3, 3, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, kLongName) +
         shown(cannotCreate(kLongName + ".pat")) + answer(kSnnsTrainingNamePrompt, "tr") + answer(kTestPrompt, "n") +
         kEnd,
     0,
     {"tr.pat"}},
    {"NameOfAnExistingDirectory",
     squarePass(3, 3, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "cartella") +
         shown(cannotCreate("cartella.pat")) + answer(kSnnsTrainingNamePrompt, "tr") + answer(kTestPrompt, "n") +
         kEnd,
     0,
     {"tr.pat"}},

    // Larger files of each writer behind a name in a missing directory.
    {"TrainingSnnsLargeInAMissingDirectory",
     squarePass(60, 60, "s") + answer(kTrainingPrompt, "s") +
         missingDirectoryThenWritten(kSnnsTrainingNamePrompt, ".pat") + answer(kTestPrompt, "n") + kEnd,
     0,
     {"good.pat"}},
    {"TrainingMatlabLargeInAMissingDirectory",
     squarePass(60, 60, "m") + answer(kTrainingPrompt, "s") +
         missingDirectoryThenWritten(kMatlabTrainingNamePrompt, ".m") + answer(kTestPrompt, "n") + kEnd,
     0,
     {"good.m"}},
    {"TestSnnsLargeInAMissingDirectory",
     squarePass(60, 60, "s") + answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(3600) +
         missingDirectoryThenWritten(kSnnsTestNamePrompt, ".pat") + kEnd,
     0,
     {"good.pat"}},
    {"TestMatlabLargeInAMissingDirectory",
     squarePass(60, 60, "m") + answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(3600) +
         missingDirectoryThenWritten(kMatlabTestNamePrompt, ".m") + kEnd,
     0,
     {"good.m"}},

    // Every name meets the same limit: each attempt fails, removes its file and
    // asks again, until the input ends.
    {"TrainingSnnsWriteFails",
     squarePass(100, 100, "s") + answer(kTrainingPrompt, "s") + everyWriteFails(kSnnsTrainingNamePrompt, ".pat"),
     255, {}, kFileLimit},
    {"TrainingMatlabWriteFails",
     squarePass(100, 100, "m") + answer(kTrainingPrompt, "s") + everyWriteFails(kMatlabTrainingNamePrompt, ".m"),
     255, {}, kFileLimit},
    {"TestSnnsWriteFails",
     squarePass(100, 100, "s") + answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(10000) +
         everyWriteFails(kSnnsTestNamePrompt, ".pat"),
     255, {}, kFileLimit},
    {"TestMatlabWriteFails",
     squarePass(100, 100, "m") + answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(10000) +
         everyWriteFails(kMatlabTestNamePrompt, ".m"),
     255, {}, kFileLimit},
    // The same under a limit far below each file's size.
    {"TrainingSnnsWriteFailsEarly",
     squarePass(60, 60, "s") + answer(kTrainingPrompt, "s") + writeFailsOnce(kSnnsTrainingNamePrompt, ".pat"), 255,
     {}, kSmallFileLimit},
    {"TrainingMatlabWriteFailsEarly",
     squarePass(60, 60, "m") + answer(kTrainingPrompt, "s") + writeFailsOnce(kMatlabTrainingNamePrompt, ".m"), 255,
     {}, kSmallFileLimit},
    {"TestSnnsWriteFailsEarly",
     squarePass(60, 60, "s") + answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(3600) +
         writeFailsOnce(kSnnsTestNamePrompt, ".pat"),
     255, {}, kSmallFileLimit},
    {"TestMatlabWriteFailsEarly",
     squarePass(60, 60, "m") + answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(3600) +
         writeFailsOnce(kMatlabTestNamePrompt, ".m"),
     255, {}, kSmallFileLimit},
    // Files of many chunks, formatted on several threads, whose writes fail
    // in the middle of the chunks.
    {"TrainingSnnsWriteFailsAmongChunks",
     squarePass(1000, 1000, "s") + answer(kTrainingPrompt, "s") + writeFailsOnce(kSnnsTrainingNamePrompt, ".pat"),
     255, {}, kChunksFileLimit},
    {"TrainingMatlabWriteFailsAmongChunks",
     squarePass(1000, 1000, "m") + answer(kTrainingPrompt, "s") + writeFailsOnce(kMatlabTrainingNamePrompt, ".m"),
     255, {}, kChunksFileLimit},
    {"TestSnnsWriteFailsAmongChunks",
     squarePass(1000, 1000, "s") + answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(1000000) +
         writeFailsOnce(kSnnsTestNamePrompt, ".pat"),
     255, {}, kChunksFileLimit},
    {"TestMatlabWriteFailsAmongChunks",
     squarePass(1000, 1000, "m") + answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(1000000) +
         writeFailsOnce(kMatlabTestNamePrompt, ".m"),
     255, {}, kChunksFileLimit},
    // Under the same limit the small files of a 3x3 grid go through.
    {"SmallFilesUnderTheSameLimit",
     squarePass(3, 3, "e") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "tr") +
         answer(kMatlabTrainingNamePrompt, "tr") + testSetOfTheWholeGrid(9) + answer(kSnnsTestNamePrompt, "te") +
         answer(kMatlabTestNamePrompt, "te") + kEnd,
     0,
     {"te.m", "te.pat", "tr.m", "tr.pat"},
     kFileLimit},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FileFailureTranscript : public ::testing::TestWithParam<Case> {};

TEST_P(FileFailureTranscript, MessageNoFileAndTheQuestionAgain) {
    const Case& c = GetParam();
    transcript::Limits limits;
    limits.fileSizeBytes = c.fileSizeLimit;
    const transcript::Result result = transcript::run(
        c.session.input, {transcript::fixtureFile("square.pol"), {"cartella.pat", "", true}}, limits);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.output, c.session.output);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    std::vector<std::string> left;
    for (const auto& [name, content] : result.files) left.push_back(name);
    EXPECT_EQ(left, c.files);
}

INSTANTIATE_TEST_SUITE_P(Sessions, FileFailureTranscript, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
