// The names of the test files, checked against the training names, and the
// prompts that each output kind asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dialogue_text.hpp"
#include "support/transcript.hpp"

namespace {

using namespace dialogue_text;

// Text the program prints without waiting for an answer: it adds nothing to the input.
Typed shown(const std::string& text) { return {"", text}; }

// For the first pass of a session, the one in which the format is asked. The 3 by 3 grid gives the
// 9 patterns that testSet() counts on.
Typed squarePass(const char* format) {
    return start("c") + polygonFile("square.pol", 1, kSquareListing) + gridSizes(3, 3) +
           answer(kFormatPrompt, format);
}

// Leaves out the format question, since the answer of the first pass still holds.
Typed laterSquarePass() { return nextPass("c") + polygonFile("square.pol", 1, kSquareListing) + gridSizes(3, 3); }

// A fraction of 1 asks for as many points as the grid has, 3 * 3 = 9, so this fits only after a 3
// by 3 pass. It stops just before the name prompt, and testNameWords() has to follow.
Typed testSet() { return answer(kTestPrompt, "s") + answer(kFractionPrompt, "1") + shown(testSetAnnounced(9)); }

// Fits kind s only. With both kinds the training question comes once and two names follow, so
// those cases spell the answers out.
Typed snnsTraining(const char* name) { return answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, name); }
Typed matlabTraining(const char* name) {
    return answer(kTrainingPrompt, "s") + answer(kMatlabTrainingNamePrompt, name);
}

// The words typed at a test-name prompt; every refused word is followed by
// the message and another read.
Typed testNameWords(const std::string& prompt, std::initializer_list<const char*> words) {
    Typed typed;
    bool first = true;
    for (const char* word : words) {
        // The message takes the place of the prompt, which is not printed again: {"tr", "tr",
        // "te"} gives the prompt once and the message twice. Nothing here decides which words are
        // refused, so the caller must put the accepted word last and only refused ones before it.
        typed = typed + answer(first ? prompt : kNameUsedForTraining, word);
        first = false;
    }
    return typed;
}

// Must stay above kCases, which uses it while being built; objects at namespace scope are
// initialised in order of definition.
const Typed kEnd = answer(kContinuePrompt, "n") + shown(kFinished);

// Another transcript test defines a different Case; the unnamed namespaces keep the two types
// apart.
struct Case {
    const char* name;
    Typed session;
    // Listed in byte order, the order in which the test collects them: "Tr.pat" comes before
    // "tr.pat".
    std::vector<std::string> files;  // every file left
};

// An accepted name may overwrite an earlier file. In LaterTrainingNameTakesOver, "secondo" is
// refused and "primo" then replaces the training file of the first pass, so two files are left,
// not three.
const std::vector<Case> kCases = {
    // The name check.
    {"SnnsTrainingNameRefusedOnce",
     squarePass("s") + snnsTraining("tr") + testSet() + testNameWords(kSnnsTestNamePrompt, {"tr", "te"}) + kEnd,
     {"te.pat", "tr.pat"}},
    {"SnnsTrainingNameRefusedTwice",
     squarePass("s") + snnsTraining("tr") + testSet() + testNameWords(kSnnsTestNamePrompt, {"tr", "tr", "te"}) +
         kEnd,
     {"te.pat", "tr.pat"}},
    {"MatlabTrainingNameRefusedTwice",
     squarePass("m") + matlabTraining("tr") + testSet() + testNameWords(kMatlabTestNamePrompt, {"tr", "tr", "te"}) +
         kEnd,
     {"te.m", "tr.m"}},
    {"NameThatDiffersInCaseIsAccepted",
     squarePass("s") + snnsTraining("tr") + testSet() + testNameWords(kSnnsTestNamePrompt, {"Tr"}) + kEnd,
     {"Tr.pat", "tr.pat"}},
    // The whole base name is compared, without extension.
    {"NameThatExtendsTheTrainingNameIsAccepted",
     squarePass("s") + snnsTraining("tr") + testSet() + testNameWords(kSnnsTestNamePrompt, {"tr.pat"}) + kEnd,
     {"tr.pat", "tr.pat.pat"}},
    // The training names outlive their pass.
    {"TrainingNameOfAnEarlierPassStillRefused",
     squarePass("s") + snnsTraining("tr") + answer(kTestPrompt, "n") + answer(kContinuePrompt, "s") +
         laterSquarePass() + answer(kTrainingPrompt, "n") + testSet() +
         testNameWords(kSnnsTestNamePrompt, {"tr", "te"}) + kEnd,
     {"te.pat", "tr.pat"}},
    // A later training file replaces the name that the check refuses.
    {"LaterTrainingNameTakesOver",
     squarePass("s") + snnsTraining("primo") + answer(kTestPrompt, "n") + answer(kContinuePrompt, "s") +
         laterSquarePass() + snnsTraining("secondo") + testSet() +
         testNameWords(kSnnsTestNamePrompt, {"secondo", "primo"}) + kEnd,
     {"primo.pat", "secondo.pat"}},
    // Each kind is checked against its own training name only.
    {"OtherKindsTrainingNameIsAccepted",
     squarePass("e") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "a") +
         answer(kMatlabTrainingNamePrompt, "b") + testSet() + testNameWords(kSnnsTestNamePrompt, {"b"}) +
         testNameWords(kMatlabTestNamePrompt, {"a"}) + kEnd,
     {"a.m", "a.pat", "b.m", "b.pat"}},
    {"SameWordForBothTestFiles",
     squarePass("E") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "a") +
         answer(kMatlabTrainingNamePrompt, "b") + testSet() + testNameWords(kSnnsTestNamePrompt, {"a", "te"}) +
         testNameWords(kMatlabTestNamePrompt, {"b", "te"}) + kEnd,
     {"a.pat", "b.m", "te.m", "te.pat"}},
    // Without a training file every word passes at the first read.
    {"NoTrainingFileNoRefusal",
     squarePass("e") + answer(kTrainingPrompt, "n") + testSet() + testNameWords(kSnnsTestNamePrompt, {"tr"}) +
         testNameWords(kMatlabTestNamePrompt, {"tr"}) + kEnd,
     {"tr.m", "tr.pat"}},

    // Output kinds: only the prompts of the kind chosen, SNNS first.
    {"KindSAsksOnlySnnsNames",
     squarePass("s") + snnsTraining("tr") + testSet() + testNameWords(kSnnsTestNamePrompt, {"te"}) + kEnd,
     {"te.pat", "tr.pat"}},
    {"KindMAsksOnlyMatlabNames",
     squarePass("M") + matlabTraining("tr") + testSet() + testNameWords(kMatlabTestNamePrompt, {"te"}) + kEnd,
     {"te.m", "tr.m"}},
    {"KindEAsksBothSnnsFirst",
     squarePass("e") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "tr") +
         answer(kMatlabTrainingNamePrompt, "tr") + testSet() + testNameWords(kSnnsTestNamePrompt, {"te"}) +
         testNameWords(kMatlabTestNamePrompt, {"te"}) + kEnd,
     {"te.m", "te.pat", "tr.m", "tr.pat"}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TestNameTranscript : public ::testing::TestWithParam<Case> {};

TEST_P(TestNameTranscript, PromptsMessagesAndFiles) {
    const Case& c = GetParam();
    const transcript::Result result = transcript::run(c.session.input, {transcript::fixtureFile("square.pol")});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.output, c.session.output);
    EXPECT_EQ(result.exitStatus, 0);
    std::vector<std::string> left;
    for (const auto& [name, content] : result.files) left.push_back(name);
    // Only the names are compared here, because the points in a test file are drawn at random.
    EXPECT_EQ(left, c.files);
}

INSTANTIATE_TEST_SUITE_P(Sessions, TestNameTranscript, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A refused name is not written: the training file keeps its own content.
TEST(TestNameCheck, RefusedNameLeavesTheTrainingFileAlone) {
    // Half of the 9 grid points is 4.5, cut to 4. The fraction of 1 in testSet() would give the
    // test file 9 patterns as well, and the counts could no longer tell the two files apart.
    const Typed session = squarePass("s") + snnsTraining("tr") + answer(kTestPrompt, "s") +
                          answer(kFractionPrompt, "0.5") + shown(testSetAnnounced(4)) +
                          testNameWords(kSnnsTestNamePrompt, {"tr", "te"}) + kEnd;
    const transcript::Result result = transcript::run(session.input, {transcript::fixtureFile("square.pol")});
    EXPECT_EQ(result.output, session.output);
    ASSERT_EQ(result.files.count("tr.pat"), 1u);
    // The newline in the search text makes the number end there, so 9 cannot match the start of a
    // longer one. A count of 4 in this file would mean that the refused name had been written.
    EXPECT_NE(result.files.at("tr.pat").find("No. of patterns : 9\n"), std::string::npos);
    ASSERT_EQ(result.files.count("te.pat"), 1u);
    EXPECT_NE(result.files.at("te.pat").find("No. of patterns : 4\n"), std::string::npos);
}

}  // namespace
