// What a pattern file's name leads to: an old file replaced whole, keeping
// its mode; a name mode "w" could not open refused at once; a symbolic link
// kept while the file it names is replaced; a device written in place and
// never removed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/dialogue_text.hpp"
#include "support/fifo_reader.hpp"
#include "support/transcript.hpp"

namespace {

using namespace dialogue_text;
using transcript::Entry;
using transcript::Fixture;

const std::string kOld = "SNNS pattern definition file V1.4\nan old set\n";

// The files of a 3 x 3 grid as a run with nothing in its way writes them.
const transcript::Result& plainRun() {
    static const transcript::Result result = transcript::run(
        (squarePass(3, 3, "e") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "tr") +
         answer(kMatlabTrainingNamePrompt, "tr") + answer(kTestPrompt, "n") + kEnd)
            .input,
        {transcript::fixtureFile("square.pol")});
    return result;
}

Fixture withMode(Fixture fixture, unsigned mode) {
    fixture.mode = mode;
    return fixture;
}

TEST(FileReplacement, CompletedRunReplacesTheOldFilesKeepingTheirMode) {
    const Typed session = squarePass(3, 3, "e") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "tr") +
                          answer(kMatlabTrainingNamePrompt, "tr") + answer(kTestPrompt, "n") + kEnd;
    transcript::Launch launch;
    launch.umask = 027;
    const transcript::Result result = transcript::run(
        session.input,
        {transcript::fixtureFile("square.pol"), withMode({"tr.pat", kOld}, 0604), withMode({"tr.m", kOld}, 0600)}, {},
        launch);
    ASSERT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, session.output);
    ASSERT_EQ(result.directory.size(), 3u);
    const Entry& snns = result.directory.at("tr.pat");
    EXPECT_EQ(snns.content, plainRun().files.at("tr.pat"));
    EXPECT_NE(snns.content.find("\nNo. of patterns : 9\n"), std::string::npos);
    EXPECT_EQ(std::count(snns.content.begin(), snns.content.end(), '\n'), 8 + 9);
    EXPECT_EQ(snns.mode, 0604u);
    EXPECT_EQ(result.directory.at("tr.m").content, plainRun().files.at("tr.m"));
    EXPECT_EQ(result.directory.at("tr.m").mode, 0600u);
}

// A new file has the permissions mode "w" gives it: 0666 less the umask.
TEST(FileReplacement, NewFileTakesTheUmask) {
    transcript::Launch launch;
    launch.umask = 027;
    const transcript::Result result =
        transcript::run((squarePass(3, 3, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "tr") +
                         answer(kTestPrompt, "n") + kEnd)
                            .input,
                        {transcript::fixtureFile("square.pol")}, {}, launch);
    ASSERT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.directory.at("tr.pat").mode, 0640u);
}

// Each refused name, then "good", which is written.
struct RefusedCase {
    const char* name;
    std::vector<Fixture> fixtures;
    const char* typed;
    const char* format;
    bool rootOnly = false;  // the fixtures must belong to another user than the program's
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

Fixture directory(const std::string& name, unsigned mode = 0) {
    Fixture fixture{name, ""};
    fixture.isDirectory = true;
    fixture.mode = mode;
    return fixture;
}

const std::vector<RefusedCase> kRefused = {
    {"ReadOnlyFile", {withMode({"ro.pat", kOld}, 0444)}, "ro", "s"},
    {"ReadOnlyFileMatlab", {withMode({"ro.m", kOld}, 0444)}, "ro", "m"},
    {"NameInAReadOnlyDirectory", {directory("rodir", 0555)}, "rodir/x", "s"},
    // Even a file there that could be written in place: it cannot be replaced whole.
    {"WritableFileInAReadOnlyDirectory", {directory("rodir", 0555), withMode({"rodir/x.pat", kOld}, 0666)}, "rodir/x",
     "s"},
    {"NameOfADirectory", {directory("cartella.pat")}, "cartella", "s"},
    {"NameInAMissingDirectory", {}, "manca/x", "s"},
    {"NameUnderAFile", {{"file", kOld}}, "file/x", "m"},
    // In a sticky directory only the file's owner may rename over it.
    {"OthersFileInAStickyDirectory", {directory("sticky", 01777), withMode({"sticky/x.pat", kOld}, 0666)}, "sticky/x",
     "s", true},
};

class RefusedName : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedName, CannotCreateAtOnceAndTheFileUntouched) {
    const RefusedCase& c = GetParam();
    if (c.rootOnly && geteuid() != 0) GTEST_SKIP() << "needs fixtures of another user: run the tests as root";
    std::vector<Fixture> fixtures = {transcript::fixtureFile("square.pol")};
    fixtures.insert(fixtures.end(), c.fixtures.begin(), c.fixtures.end());
    const bool snns = c.format == std::string("s");
    const std::string& prompt = snns ? kSnnsTrainingNamePrompt : kMatlabTrainingNamePrompt;
    const std::string extension = snns ? ".pat" : ".m";
    const Typed session = squarePass(3, 3, c.format) + answer(kTrainingPrompt, "s") + answer(prompt, c.typed) +
                          shown(cannotCreate(c.typed + extension)) + answer(prompt, "good") + answer(kTestPrompt, "n") +
                          kEnd;
    transcript::Launch launch;
    launch.user = transcript::User::Unprivileged;
    const transcript::Result result = transcript::run(session.input, fixtures, {}, launch);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, session.output);
    std::vector<std::string> written;
    for (const auto& [name, content] : result.files) written.push_back(name);
    EXPECT_EQ(written, std::vector<std::string>{"good" + extension});
    EXPECT_EQ(result.directory.size(), fixtures.size() + 1);
    for (const Fixture& fixture : c.fixtures) {
        if (!fixture.isDirectory) {
            EXPECT_EQ(result.directory.at(fixture.name).content, fixture.content) << fixture.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedName, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// What became of an entry, in words a table can hold: "-> target" for a
// link, "<new set>" for the file a plain run writes, else the content.
std::string describe(const Entry& entry) {
    switch (entry.kind) {
        case Entry::Kind::Link:
            return "-> " + entry.linkTarget;
        case Entry::Kind::Directory:
            return "<directory>";
        case Entry::Kind::Fifo:
            return "<fifo>";
        case Entry::Kind::File:
            return entry.content == plainRun().files.at("tr.pat") ? "<new set>" : entry.content;
        case Entry::Kind::Other:
            break;
    }
    return "<other>";
}

struct LinkCase {
    const char* name;
    std::vector<Fixture> fixtures;
    std::string failure;  // the write's reason, or empty when it is written
    std::map<std::string, std::string> after;  // every entry but square.pol and good.pat, described
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

const std::vector<LinkCase> kLinks = {
    {"LinkToARegularFile",
     {{"real.pat", kOld}, transcript::symbolicLink("link.pat", "real.pat")},
     "",
     {{"link.pat", "-> real.pat"}, {"real.pat", "<new set>"}}},
    // The new file is made in the directory of the file the link names.
    {"LinkIntoAnotherDirectory",
     {directory("sub"), {"sub/real.pat", kOld}, transcript::symbolicLink("link.pat", "sub/real.pat")},
     "",
     {{"link.pat", "-> sub/real.pat"}, {"sub", "<directory>"}, {"sub/real.pat", "<new set>"}}},
    {"LinkToALink",
     {{"real.pat", kOld}, transcript::symbolicLink("middle.pat", "real.pat"),
      transcript::symbolicLink("link.pat", "middle.pat")},
     "",
     {{"link.pat", "-> middle.pat"}, {"middle.pat", "-> real.pat"}, {"real.pat", "<new set>"}}},
    // As mode "w" does, the file the link names is created.
    {"DanglingLink", {transcript::symbolicLink("link.pat", "made.pat")}, "",
     {{"link.pat", "-> made.pat"}, {"made.pat", "<new set>"}}},
    {"LinkToDevNull", {transcript::symbolicLink("link.pat", "/dev/null")}, "", {{"link.pat", "-> /dev/null"}}},
    // The write fails; the user's link stays.
    {"LinkToDevFull", {transcript::symbolicLink("link.pat", "/dev/full")}, "No space left on device",
     {{"link.pat", "-> /dev/full"}}},
};

class LinkedName : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkedName, LinkKeptAndTheFileItNamesReplaced) {
    const LinkCase& c = GetParam();
    std::vector<Fixture> fixtures = {transcript::fixtureFile("square.pol")};
    fixtures.insert(fixtures.end(), c.fixtures.begin(), c.fixtures.end());
    Typed session = squarePass(3, 3, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "link");
    if (!c.failure.empty()) {
        session = session + shown(writeFailed("link.pat", c.failure)) + answer(kSnnsTrainingNamePrompt, "good");
    }
    session = session + answer(kTestPrompt, "n") + kEnd;
    const transcript::Result result = transcript::run(session.input, fixtures);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, session.output);
    std::map<std::string, std::string> after;
    for (const auto& [name, entry] : result.directory) {
        if (name != "square.pol" && name != "good.pat") after[name] = describe(entry);
    }
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedName, testing::ValuesIn(kLinks),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// A FIFO is written in place, to whoever reads it, and stays.
TEST(SpecialFiles, FifoWrittenInPlace) {
    const Typed session = squarePass(3, 3, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "tr") +
                          answer(kTestPrompt, "n") + kEnd;
    transcript::Running running(session.input, {transcript::fixtureFile("square.pol"), transcript::fifo("tr.pat")});
    FifoReader reader((running.directory() / "tr.pat").string());
    reader.speedUp();
    const std::string content = reader.finish();
    const transcript::Result result = running.finish();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, session.output);
    EXPECT_EQ(transcript::maskDates(content), plainRun().files.at("tr.pat"));
    EXPECT_EQ(describe(result.directory.at("tr.pat")), "<fifo>");
    EXPECT_EQ(result.directory.size(), 2u);
}

// A reader that goes away fails the write with its reason, as a full disk
// would, where SIGPIPE would otherwise end the program; the FIFO stays.
TEST(SpecialFiles, FifoWhoseReaderGoesAway) {
    const Typed session = squarePass(300, 300, "s") + answer(kTrainingPrompt, "s") +
                          answer(kSnnsTrainingNamePrompt, "tr") + shown(writeFailed("tr.pat", "Broken pipe")) +
                          answer(kSnnsTrainingNamePrompt, "good") + answer(kTestPrompt, "n") + kEnd;
    transcript::Running running(session.input, {transcript::fixtureFile("square.pol"), transcript::fifo("tr.pat")});
    FifoReader reader((running.directory() / "tr.pat").string(), std::chrono::hours(1), 100'000);
    EXPECT_EQ(reader.finish().size(), 100'000u);
    const transcript::Result result = running.finish();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, session.output);
    EXPECT_EQ(describe(result.directory.at("tr.pat")), "<fifo>");
    EXPECT_EQ(result.directory.size(), 3u);
}

}  // namespace
