// A pattern file's write cut short by a signal in its middle, in the real
// dialogue stopped there by its test seam: the old file of that name is
// intact, nothing else is left (but the temporary file SIGKILL leaves where
// there are no unnamed files), and the program ends by that signal.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/dialogue_text.hpp"
#include "support/file_text.hpp"
#include "support/transcript.hpp"

namespace {

using namespace dialogue_text;

// 160 000 patterns: every file is several times the 2 MiB block after which
// the seam stops the program.
constexpr int kSide = 400;
const std::string kOldContent = "SNNS pattern definition file V1.4\nthe old set, whole\n";

enum class Writer { SnnsTraining, MatlabTraining, SnnsTest, MatlabTest };
enum class Temporary { Unnamed, Named };
enum class OldFile { Present, Absent };

struct Case {
    const char* name;
    int signal;
    Writer writer;
    Temporary temporary;
    OldFile oldFile;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const char* fileNameOf(Writer writer) {
    return writer == Writer::SnnsTraining || writer == Writer::SnnsTest ? "big.pat" : "big.m";
}

// Everything up to the name "big" typed for the writer's file; what follows
// is never read.
Typed sessionUpToTheWrite(Writer writer) {
    const bool snns = writer == Writer::SnnsTraining || writer == Writer::SnnsTest;
    const Typed pass = squarePass(kSide, kSide, snns ? "s" : "m");
    if (writer == Writer::SnnsTraining || writer == Writer::MatlabTraining) {
        return pass + answer(kTrainingPrompt, "s") +
               answer(snns ? kSnnsTrainingNamePrompt : kMatlabTrainingNamePrompt, "big");
    }
    return pass + answer(kTrainingPrompt, "n") + testSetOfTheWholeGrid(kSide * kSide) +
           answer(snns ? kSnnsTestNamePrompt : kMatlabTestNamePrompt, "big");
}

std::set<std::string> namesIn(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

const std::vector<Case> kCases = {
    {"SnnsTrainingSigint", SIGINT, Writer::SnnsTraining, Temporary::Unnamed, OldFile::Present},
    {"SnnsTrainingSigterm", SIGTERM, Writer::SnnsTraining, Temporary::Unnamed, OldFile::Present},
    {"SnnsTrainingSighup", SIGHUP, Writer::SnnsTraining, Temporary::Unnamed, OldFile::Present},
    {"SnnsTrainingSigkill", SIGKILL, Writer::SnnsTraining, Temporary::Unnamed, OldFile::Present},
    {"MatlabTrainingSigterm", SIGTERM, Writer::MatlabTraining, Temporary::Unnamed, OldFile::Present},
    {"SnnsTestSigint", SIGINT, Writer::SnnsTest, Temporary::Unnamed, OldFile::Present},
    {"MatlabTestSigkill", SIGKILL, Writer::MatlabTest, Temporary::Unnamed, OldFile::Present},
    {"NewNameSigterm", SIGTERM, Writer::SnnsTraining, Temporary::Unnamed, OldFile::Absent},
    {"NamedTemporarySigint", SIGINT, Writer::SnnsTraining, Temporary::Named, OldFile::Present},
    {"NamedTemporarySigterm", SIGTERM, Writer::MatlabTraining, Temporary::Named, OldFile::Present},
    {"NamedTemporarySighup", SIGHUP, Writer::MatlabTest, Temporary::Named, OldFile::Present},
    {"NamedTemporaryNewNameSigint", SIGINT, Writer::SnnsTest, Temporary::Named, OldFile::Absent},
    // Every other signal whose default action ends the program cleans up the
    // same way, those that dump core included.
    {"NamedTemporarySigquit", SIGQUIT, Writer::SnnsTraining, Temporary::Named, OldFile::Present},
    {"NamedTemporarySigusr1", SIGUSR1, Writer::MatlabTraining, Temporary::Named, OldFile::Present},
    {"NamedTemporarySigusr2", SIGUSR2, Writer::SnnsTest, Temporary::Named, OldFile::Absent},
    {"NamedTemporarySigalrm", SIGALRM, Writer::MatlabTest, Temporary::Named, OldFile::Present},
    {"NamedTemporarySigabrt", SIGABRT, Writer::SnnsTraining, Temporary::Named, OldFile::Present},
    {"NamedTemporarySigvtalrm", SIGVTALRM, Writer::SnnsTraining, Temporary::Named, OldFile::Present},
    {"NamedTemporarySigxcpu", SIGXCPU, Writer::SnnsTraining, Temporary::Named, OldFile::Present},
    {"NamedTemporaryRealTimeSignal", SIGRTMIN + 1, Writer::SnnsTraining, Temporary::Named, OldFile::Present},
    // Nothing can remove a file after SIGKILL: the temporary name stays.
    {"NamedTemporarySigkill", SIGKILL, Writer::SnnsTraining, Temporary::Named, OldFile::Present},
};

class InterruptedWrite : public testing::TestWithParam<Case> {};

TEST_P(InterruptedWrite, OldFileIntactNothingElseLeftDeathBySignal) {
    const Case& c = GetParam();
    const std::string fileName = fileNameOf(c.writer);
    std::vector<transcript::Fixture> fixtures = {transcript::fixtureFile("square.pol")};
    if (c.oldFile == OldFile::Present) fixtures.push_back({fileName, kOldContent});
    transcript::Launch launch;
    launch.seams = {"--stop-mid-write"};
    if (c.temporary == Temporary::Named) launch.seams.push_back("--named-temporary");
    const Typed session = sessionUpToTheWrite(c.writer);
    transcript::Running running(session.input + "n\nn\n", fixtures, {}, launch);
    ASSERT_TRUE(running.waitUntilStopped());

    // In the middle of the write the final name still holds the old file,
    // and the new one is out of sight or under its temporary name.
    std::set<std::string> before = namesIn(running.directory());
    std::set<std::string> expected;
    for (const transcript::Fixture& fixture : fixtures) expected.insert(fixture.name);
    std::string temporaryName;
    for (const std::string& name : before) {
        if (expected.count(name) == 0) temporaryName = name;
    }
    if (c.temporary == Temporary::Named) {
        EXPECT_EQ(before.size(), expected.size() + 1);
        EXPECT_EQ(temporaryName.rfind("." + fileName + ".", 0), 0u) << temporaryName;
        EXPECT_EQ(temporaryName.size(), fileName.size() + 8) << temporaryName;
    } else {
        EXPECT_EQ(before, expected);
    }
    if (c.oldFile == OldFile::Present) {
        EXPECT_EQ(file_text::read(running.directory() / fileName), kOldContent);
    }

    running.signal(c.signal);
    running.signal(SIGCONT);
    const transcript::Result result = running.finish();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, -c.signal);
    EXPECT_EQ(result.output, session.output);
    EXPECT_EQ(result.errors, "");
    if (c.signal == SIGKILL && c.temporary == Temporary::Named) expected.insert(temporaryName);
    std::set<std::string> after;
    for (const auto& [name, entry] : result.directory) after.insert(name);
    EXPECT_EQ(after, expected);
    if (c.oldFile == OldFile::Present) {
        EXPECT_EQ(result.directory.at(fileName).content, kOldContent);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedWrite, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Let go after the stop, the same run completes the file and replaces the
// old one: the stop itself changes nothing.
TEST(InterruptedWrite, ContinuedRunReplacesTheOldFile) {
    const Typed session = sessionUpToTheWrite(Writer::SnnsTraining);
    transcript::Launch launch;
    launch.seams = {"--stop-mid-write", "--named-temporary"};
    transcript::Running running(session.input + "n\nn\n",
                                {transcript::fixtureFile("square.pol"), {"big.pat", kOldContent}}, {}, launch);
    ASSERT_TRUE(running.waitUntilStopped());
    running.signal(SIGCONT);
    const transcript::Result result = running.finish();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, (session + answer(kTestPrompt, "n") + kEnd).output);
    ASSERT_EQ(result.directory.size(), 2u);
    const std::string& written = result.directory.at("big.pat").content;
    EXPECT_EQ(written.rfind("SNNS pattern definition file V1.4\ngenerated at <DATE>\n\n\nNo. of patterns : 160000\n", 0),
              0u);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 8 + kSide * kSide);
}

}  // namespace
