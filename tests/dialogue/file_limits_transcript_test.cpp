// Pattern files under the limits a user's shell or batch system sets: a
// file-size limit with SIGXFSZ at its default, just at and just below each
// file's size, and address-space limits on both sides of the point where the
// file's buffer no longer fits. A file either is written whole or fails with
// its message, and an old file of that name stays when the new one fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dialogue_text.hpp"
#include "support/transcript.hpp"

namespace {

using namespace dialogue_text;

// Every file of a 30 x 30 grid is several times larger than the console
// output of its session, which the limit binds as well.
constexpr int kSide = 30;

struct WriterSession {
    const char* name;
    const char* fileName;
    Typed upToTheWrite;  // the name "set" typed for the file
    std::string prompt;  // the name question
    Typed afterTheWrite;
};

std::vector<WriterSession> writerSessions() {
    const Typed training = answer(kTrainingPrompt, "s");
    const Typed testSet = answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(kSide * kSide);
    return {
        {"SnnsTraining", "set.pat", squarePass(kSide, kSide, "s") + training, kSnnsTrainingNamePrompt,
         answer(kTestPrompt, "n") + kEnd},
        {"MatlabTraining", "set.m", squarePass(kSide, kSide, "m") + training, kMatlabTrainingNamePrompt,
         answer(kTestPrompt, "n") + kEnd},
        {"SnnsTest", "set.pat", squarePass(kSide, kSide, "s") + testSet, kSnnsTestNamePrompt, kEnd},
        {"MatlabTest", "set.m", squarePass(kSide, kSide, "m") + testSet, kMatlabTestNamePrompt, kEnd},
    };
}

void PrintTo(const WriterSession& s, std::ostream* os) { *os << s.name; }

class FileSizeLimit : public testing::TestWithParam<WriterSession> {};

// A limit of exactly the file's size lets it be written whole; one byte less
// fails it with its message, the question again, and no file.
TEST_P(FileSizeLimit, AtTheSizeWrittenOneByteLessRefused) {
    const WriterSession& s = GetParam();
    const std::vector<transcript::Fixture> fixtures = {transcript::fixtureFile("square.pol")};
    const Typed written = s.upToTheWrite + answer(s.prompt, "set") + s.afterTheWrite;
    // One seed for every run, so that the test sets of two runs are the same
    // whatever second each starts in.
    transcript::Launch seeded;
    seeded.arguments = {"--seed", "7"};
    const transcript::Result unlimited = transcript::run(written.input, fixtures, {}, seeded);
    ASSERT_EQ(unlimited.exitStatus, 0);
    const unsigned long long size = unlimited.directory.at(s.fileName).size;
    ASSERT_GT(size, 4 * unlimited.output.size());

    transcript::Limits limits;
    limits.fileSizeSignal = transcript::FileSizeSignal::Default;
    limits.fileSizeBytes = size;
    const transcript::Result fits = transcript::run(written.input, fixtures, limits, seeded);
    EXPECT_EQ(fits.exitStatus, 0);
    EXPECT_EQ(fits.output, written.output);
    EXPECT_EQ(fits.files, unlimited.files);

    limits.fileSizeBytes = size - 1;
    const Typed refused = s.upToTheWrite + answer(s.prompt, "set") + shown(writeFailed(s.fileName, "File too large")) +
                          shown(s.prompt) + shown(kAborted);
    const transcript::Result over = transcript::run(refused.input, fixtures, limits, seeded);
    EXPECT_EQ(over.exitStatus, 255);
    EXPECT_EQ(over.output, refused.output);
    EXPECT_TRUE(over.files.empty()) << over.files.begin()->first;
}

INSTANTIATE_TEST_SUITE_P(Writers, FileSizeLimit, testing::ValuesIn(writerSessions()),
                         [](const testing::TestParamInfo<WriterSession>& info) {
                             return std::string(info.param.name);
                         });

// The old file of the name survives a write that fails under the limit, and
// nothing else is left beside it.
TEST(FileSizeLimit, OldFileSurvivesTheFailedWrite) {
    const std::string old = "SNNS pattern definition file V1.4\nthe old set\n";
    const Typed session = squarePass(100, 100, "s") + answer(kTrainingPrompt, "s") +
                          answer(kSnnsTrainingNamePrompt, "big") + shown(writeFailed("big.pat", "File too large")) +
                          shown(kSnnsTrainingNamePrompt) + shown(kAborted);
    transcript::Limits limits;
    limits.fileSizeSignal = transcript::FileSizeSignal::Default;
    limits.fileSizeBytes = 64 * 1024;
    const transcript::Result result =
        transcript::run(session.input, {transcript::fixtureFile("square.pol"), {"big.pat", old}}, limits);
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(result.output, session.output);
    ASSERT_EQ(result.directory.size(), 2u);
    EXPECT_EQ(result.directory.at("big.pat").content, old);
}

// Address-space limits from the lowest that lets the dialogue reach the name
// question to 3 MiB above it, so that somewhere in between the 2 MiB buffer
// no longer fits: each run writes the file whole, or ends as memory that runs
// out ends, with no file.
TEST(AddressSpaceLimit, NoLimitLeavesAnAbortOrAPartialFile) {
#ifdef POLIGONI_SANITIZED
    GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space than any useful limit";
#endif
    const std::vector<transcript::Fixture> fixtures = {transcript::fixtureFile("square.pol")};
    const Typed session = squarePass(3, 3, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "tr") +
                          answer(kTestPrompt, "n") + kEnd;
    const transcript::Result unlimited = transcript::run(session.input, fixtures);
    ASSERT_EQ(unlimited.exitStatus, 0);
    const auto reachesTheName = [&](unsigned long long limit) {
        const transcript::Result result = transcript::run(session.input, fixtures, {limit});
        return result.output.find(kSnnsTrainingNamePrompt) != std::string::npos;
    };
    constexpr unsigned long long kStep = 64 * 1024;
    unsigned long long low = 1;             // in steps: never reaches the name
    unsigned long long high = 4096;         // 256 MiB: reaches it
    ASSERT_TRUE(reachesTheName(high * kStep));
    while (high - low > 1) {
        const unsigned long long middle = (low + high) / 2;
        (reachesTheName(middle * kStep) ? high : low) = middle;
    }
    int written = 0;
    for (unsigned long long limit = high * kStep; limit <= high * kStep + 3 * 1024 * 1024; limit += kStep) {
        const transcript::Result result = transcript::run(session.input, fixtures, {limit});
        if (result.output.find(kSnnsTrainingNamePrompt) == std::string::npos) continue;
        SCOPED_TRACE("address space " + std::to_string(limit / 1024) + " KiB");
        if (result.exitStatus == 0) {
            EXPECT_EQ(result.output, session.output);
            EXPECT_EQ(result.files, unlimited.files);
            ++written;
        } else {
            EXPECT_EQ(result.exitStatus, 255);
            EXPECT_TRUE(result.output.size() >= kOutOfMemory.size() &&
                        result.output.compare(result.output.size() - kOutOfMemory.size(), kOutOfMemory.size(),
                                              kOutOfMemory) == 0)
                << result.output;
            EXPECT_TRUE(result.files.empty());
        }
    }
    EXPECT_GT(written, 0);
}

}  // namespace
