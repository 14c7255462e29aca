// --seed: the same seed draws the same test set, in a scripted run and in the
// dialogue; another seed draws another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/transcript.hpp"

namespace {

transcript::Result scriptedTestSet(const std::string& seed) {
    transcript::Invocation invocation;
    invocation.arguments = {"-p", "square.pol", "-g", "20x20", "-f", "e", "--test", "te", "--fraction", "0.5",
                            "--seed", seed};
    invocation.fixtures = {transcript::fixtureFile("square.pol")};
    return transcript::run(invocation);
}

// After the opening c come the polygon file, both grid sizes, format s, n for no training set,
// then s, 0.5 and te for the test set. Format s asks for te.pat alone, where the scripted run's e
// also gives te.m.
transcript::Result dialogueTestSet(const std::string& seed) {
    transcript::Invocation invocation;
    invocation.input = "c\nsquare.pol\n20\n20\ns\nn\ns\n0.5\nte\nn\n";
    invocation.arguments = {"--seed", seed};
    invocation.fixtures = {transcript::fixtureFile("square.pol")};
    return transcript::run(invocation);
}

TEST(Seed, SameSeedSameTestFilesAnotherSeedOthers) {
    const transcript::Result first = scriptedTestSet("7");
    const transcript::Result again = scriptedTestSet("7");
    const transcript::Result other = scriptedTestSet("8");
    ASSERT_EQ(first.exitStatus, 0) << first.errors;
    ASSERT_EQ(first.files.size(), 2u);
    EXPECT_EQ(first.files, again.files);
    for (const char* name : {"te.pat", "te.m"}) EXPECT_NE(first.files.at(name), other.files.at(name)) << name;
}

TEST(Seed, TheDialogueDrawsFromItToo) {
    const transcript::Result first = dialogueTestSet("7");
    const transcript::Result again = dialogueTestSet("7");
    const transcript::Result other = dialogueTestSet("4294967295");
    ASSERT_EQ(first.exitStatus, 0);
    ASSERT_EQ(first.files.count("te.pat"), 1u);
    EXPECT_EQ(first.output, again.output);
    EXPECT_EQ(first.files, again.files);
    EXPECT_NE(first.files.at("te.pat"), other.files.at("te.pat"));
    // The same seed gives the dialogue the scripted run's points.
    EXPECT_EQ(first.files.at("te.pat"), scriptedTestSet("7").files.at("te.pat"));
}

}  // namespace
