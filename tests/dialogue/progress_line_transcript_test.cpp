// The progress line of a long write, which a FIFO read slowly makes as long
// as the test needs: on a terminal it shows on standard error and is erased
// when the file is done; elsewhere standard error stays empty. Standard
// output is the same in both.
#include <gtest/gtest.h>

#include <string>

#include "support/dialogue_text.hpp"
#include "support/fifo_reader.hpp"
#include "support/transcript.hpp"

namespace {

using namespace dialogue_text;

// A million patterns, 23 MB: at the reader's slow pace the write would take
// about 14 seconds.
constexpr int kSide = 1000;

Typed session() {
    return squarePass(kSide, kSide, "s") + answer(kTrainingPrompt, "s") + answer(kSnnsTrainingNamePrompt, "pipe") +
           answer(kTestPrompt, "n") + kEnd;
}

// The same file written to a regular file.
const std::string& plainFile() {
    static const std::string content =
        transcript::run(session().input, {transcript::fixtureFile("square.pol")}).files.at("pipe.pat");
    return content;
}

TEST(ProgressLine, ShownOnATerminalDuringTheWriteAndErasedAtItsEnd) {
    transcript::Launch launch;
    launch.errorStream = transcript::ErrorStream::Terminal;
    transcript::Running running(session().input, {transcript::fixtureFile("square.pol"), transcript::fifo("pipe.pat")},
                                {}, launch);
    FifoReader reader((running.directory() / "pipe.pat").string());
    EXPECT_TRUE(running.waitForTerminal("\rpipe.pat: "));
    reader.speedUp();
    const std::string content = reader.finish();
    const transcript::Result result = running.finish();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, session().output);
    EXPECT_EQ(transcript::maskDates(content), plainFile());
    // One line or more, each drawn from the start of the line and cleared to
    // its end, then erased: nothing else.
    ASSERT_GE(result.errors.size(), 4u);
    EXPECT_EQ(result.errors.substr(result.errors.size() - 4), "\r\x1b[K");
    const std::string lines = result.errors.substr(0, result.errors.size() - 4);
    int shown = 0;
    for (std::size_t at = 0; at < lines.size(); ++shown) {
        const std::size_t end = lines.find("\x1b[K", at);
        ASSERT_NE(end, std::string::npos) << lines.substr(at);
        const std::string line = lines.substr(at, end - at);
        at = end + 3;
        EXPECT_EQ(line.rfind("\rpipe.pat: ", 0), 0u) << line;
        EXPECT_NE(line.find("%, "), std::string::npos) << line;
        EXPECT_NE(line.find(" di 23.0 MB, "), std::string::npos) << line;
        EXPECT_NE(line.find("B/s, mancano "), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    EXPECT_GE(shown, 1);
}

TEST(ProgressLine, NothingOnStandardErrorThatIsNotATerminal) {
    transcript::Running running(session().input, {transcript::fixtureFile("square.pol"), transcript::fifo("pipe.pat")});
    // Slow for a second: well past the half second after which a terminal
    // would show the line.
    FifoReader reader((running.directory() / "pipe.pat").string(), std::chrono::seconds(1));
    const std::string content = reader.finish();
    const transcript::Result result = running.finish();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, session().output);
    EXPECT_EQ(transcript::maskDates(content), plainFile());
    EXPECT_EQ(result.errors, "");
}

}  // namespace
