// The signal dispositions while a pattern file is written and after: the
// three ending signals handled, SIGPIPE and SIGXFSZ ignored, and everything
// as before once the file is finished or abandoned; a signal the program was
// started with ignored stays ignored.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "files/output_file.hpp"
#include "support/scratch_directory.hpp"

namespace {

void (*handlerOf(int signalNumber))(int) {
    struct sigaction action {};
    sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

TEST(WriteSignals, HandledDuringTheWriteOnlyAndIgnoredOnesStayIgnored) {
    const ScratchDirectory scratch;
    signal(SIGHUP, SIG_IGN);  // as under nohup
    for (const bool finished : {true, false}) {
        OutputFile file((scratch.path() / "set.pat").string());
        ASSERT_TRUE(file.create());
        for (const int ending : {SIGINT, SIGTERM}) {
            EXPECT_NE(handlerOf(ending), SIG_DFL) << ending;
            EXPECT_NE(handlerOf(ending), SIG_IGN) << ending;
        }
        EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
        EXPECT_EQ(handlerOf(SIGPIPE), SIG_IGN);
        EXPECT_EQ(handlerOf(SIGXFSZ), SIG_IGN);
        file.write("0.000000 0.000000  0 1\n");
        if (finished) {
            EXPECT_TRUE(file.finish());
        } else {
            file.abandon();
        }
        for (const int restored : {SIGINT, SIGTERM, SIGPIPE, SIGXFSZ}) {
            EXPECT_EQ(handlerOf(restored), SIG_DFL) << restored;
        }
        EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    }
    signal(SIGHUP, SIG_DFL);
}

// A name refused at once leaves every disposition as it was.
TEST(WriteSignals, UntouchedByAFileThatCannotBeCreated) {
    OutputFile file("/nonexistent-directory/set.pat");
    EXPECT_FALSE(file.create());
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
        EXPECT_EQ(handlerOf(signalNumber), SIG_DFL) << signalNumber;
    }
}

}  // namespace
