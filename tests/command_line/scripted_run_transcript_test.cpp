// Scripted runs of the real binary: the files are those the dialogue writes
// for the same answers, at the same second and with the same seed, byte for
// byte; a run is silent unless asked to talk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/transcript.hpp"

namespace {

// A second of the clock that neither run could meet by chance.
const char* const kPinnedClock = "2001-02-03 04:05:06";

struct SameFilesCase {
    const char* name;
    const char* format;  // the dialogue's letter
    bool training;
    bool test;
    const char* seed;  // empty: the clock's
};

void PrintTo(const SameFilesCase& c, std::ostream* os) { *os << c.name; }

// The dialogue's answers for one pass from two_polygons.pol on a 201 x 100
// grid (two MATLAB groups), the same base name for every file of a set.
std::string dialogueAnswers(const SameFilesCase& c) {
    const std::string names = std::string(c.format) == "e" ? "2\n" : "1\n";
    const auto repeated = [&](const std::string& name) { return names == "2\n" ? name + "\n" + name + "\n" : name + "\n"; };
    std::string input = std::string("c\ntwo_polygons.pol\n201\n100\n") + c.format + "\n";
    input += c.training ? "s\n" + repeated("tr") : "n\n";
    input += c.test ? "s\n0.5\n" + repeated("te") : "n\n";
    return input + "n\n";
}

std::vector<std::string> commandLine(const SameFilesCase& c) {
    std::vector<std::string> arguments = {"-p", "two_polygons.pol", "-g", "201x100", "-f", c.format};
    if (c.training) arguments.insert(arguments.end(), {"--train", "tr"});
    if (c.test) arguments.insert(arguments.end(), {"--test", "te", "--fraction", "0.5"});
    if (*c.seed != '\0') arguments.insert(arguments.end(), {"--seed", c.seed});
    return arguments;
}

transcript::Result pinnedRun(std::string input, std::vector<std::string> arguments) {
    transcript::Invocation invocation;
    invocation.input = std::move(input);
    invocation.arguments = std::move(arguments);
    invocation.fixtures = {transcript::fixtureFile("two_polygons.pol")};
    invocation.pinnedClock = kPinnedClock;
    invocation.dates = transcript::Dates::Kept;
    return transcript::run(invocation);
}

class SameFilesAsTheDialogue : public testing::TestWithParam<SameFilesCase> {};

TEST_P(SameFilesAsTheDialogue, ByteForByte) {
    if (!transcript::clockCanBePinned()) GTEST_SKIP() << "faketime is missing";
    const SameFilesCase& c = GetParam();
    std::vector<std::string> dialogueArguments;
    if (*c.seed != '\0') dialogueArguments = {"--seed", c.seed};
    const transcript::Result dialogue = pinnedRun(dialogueAnswers(c), dialogueArguments);
    const transcript::Result scripted = pinnedRun("", commandLine(c));
    ASSERT_EQ(dialogue.exitStatus, 0) << dialogue.output;
    ASSERT_EQ(scripted.exitStatus, 0) << scripted.errors;
    EXPECT_EQ(scripted.output, "");
    EXPECT_EQ(scripted.errors, "");

    const bool snns = std::string("se").find(c.format) != std::string::npos;
    const bool matlab = std::string("me").find(c.format) != std::string::npos;
    std::vector<std::string> expected;
    for (const char* base : {"te", "tr"}) {
        if (base[1] == 'e' ? !c.test : !c.training) continue;
        if (matlab) expected.push_back(std::string(base) + ".m");
        if (snns) expected.push_back(std::string(base) + ".pat");
    }
    std::vector<std::string> written;
    for (const auto& [name, content] : scripted.files) written.push_back(name);
    ASSERT_EQ(written, expected);
    for (const auto& [name, content] : scripted.files) {
        ASSERT_EQ(dialogue.files.count(name), 1u) << name;
        EXPECT_TRUE(content == dialogue.files.at(name)) << name << " differs from the dialogue's";
        // The pinned second reached the date line, so the two runs could not
        // have agreed by writing within one second of the real clock.
        EXPECT_NE(content.find("generated at Sat Feb  3 04:05:06 2001\n"), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FormatsAndSets, SameFilesAsTheDialogue,
    testing::Values(SameFilesCase{"SnnsTraining", "s", true, false, ""}, SameFilesCase{"SnnsTest", "s", false, true, "42"},
                    SameFilesCase{"MatlabTraining", "m", true, false, ""},
                    SameFilesCase{"MatlabTest", "m", false, true, "42"},
                    SameFilesCase{"BothTrainingAndTest", "e", true, true, "42"},
                    // Without a seed both draw from the clock, which reads the pinned second.
                    SameFilesCase{"BothTestFromTheClock", "e", false, true, ""}),
    [](const testing::TestParamInfo<SameFilesCase>& info) { return info.param.name; });

transcript::Result scriptedRun(std::vector<std::string> arguments) {
    transcript::Invocation invocation;
    invocation.arguments = std::move(arguments);
    invocation.fixtures = {transcript::fixtureFile("square.pol")};
    return transcript::run(invocation);
}

TEST(ScriptedRun, SnnsWhenNoFormatIsGiven) {
    const transcript::Result result = scriptedRun({"-p", "square.pol", "-g", "3x2", "--train", "tr"});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files.begin()->first, "tr.pat");
}

TEST(ScriptedRun, VerboseListsThePolygonsAndEachFileWritten) {
    const transcript::Result result = scriptedRun(
        {"-vp", "square.pol", "--grid=3x2", "--format=both", "--train", "tr", "--test", "te", "--fraction=0.5"});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.output,
              "\nIl numero di poligoni inseriti e' 1\n"
              "\nIl poligono numero 1 ha 4 vertici\n"
              "X1=0.250000 ; Y1=0.250000 ; Retta1 : (0.000)X+(0.500)Y+(-0.125)=0\n"
              "X2=0.750000 ; Y2=0.250000 ; Retta2 : (1.000)X+(0.000)Y+(-0.750)=0\n"
              "X3=0.750000 ; Y3=0.750000 ; Retta3 : (0.000)X+(-0.500)Y+(0.375)=0\n"
              "X4=0.250000 ; Y4=0.750000 ; Retta4 : (1.000)X+(0.000)Y+(-0.250)=0\n"
              "Scritto il file tr.pat (6 pattern)\n"
              "Scritto il file tr.m (6 pattern)\n"
              "Scritto il file te.pat (3 pattern)\n"
              "Scritto il file te.m (3 pattern)\n");
    EXPECT_EQ(result.files.size(), 4u);
}

// The GNU spellings of one run: abbreviated long names, values joined to
// their options, options in any order. Each writes the same file as the
// plain spelling, its date line aside.
struct Spelling {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const Spelling& c, std::ostream* os) { *os << c.name; }

std::string withoutDateLine(const std::string& file) {
    const std::size_t start = file.find("\ngenerated at ");
    return start == std::string::npos ? file : file.substr(0, start) + file.substr(file.find('\n', start + 1));
}

class SpelledRun : public testing::TestWithParam<Spelling> {};

TEST_P(SpelledRun, WritesTheFileOfThePlainSpelling) {
    const transcript::Result plain = scriptedRun({"-p", "square.pol", "-g", "3x3", "--train", "tr"});
    ASSERT_EQ(plain.exitStatus, 0) << plain.errors;
    const transcript::Result result = scriptedRun(GetParam().arguments);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.output, "");
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files.begin()->first, "tr.pat");
    EXPECT_EQ(withoutDateLine(result.files.begin()->second), withoutDateLine(plain.files.begin()->second));
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, SpelledRun,
    testing::Values(Spelling{"AbbreviatedLongOption", {"-p", "square.pol", "--gri", "3x3", "--train", "tr"}},
                    Spelling{"AbbreviationsWithEquals", {"--pol=square.pol", "--g=3x3", "--tr=tr", "--fo", "snns"}},
                    Spelling{"ValuesJoinedToShortOptions", {"-psquare.pol", "-g3x3", "--train=tr"}},
                    Spelling{"AnyOrderAndTheEndOfOptions", {"--train", "tr", "-g", "3x3", "-p", "square.pol", "--"}}),
    [](const testing::TestParamInfo<Spelling>& info) { return info.param.name; });

}  // namespace
