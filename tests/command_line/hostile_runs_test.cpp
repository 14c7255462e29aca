// The program run as a careless or hostile user and environment would run it:
// standard streams that fail or are closed, endless input, limits that stop a
// write at once, names that hide a file or lead to one file twice. Each row is
// one shell line in a fresh directory, with what it must print, its status and
// the files it must leave.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/dialogue_text.hpp"
#include "support/shell_command.hpp"

namespace {

namespace fs = std::filesystem;
using namespace dialogue_text;

const std::string kFileSession = "c\nsquare.pol\n3\n3\ns\ns\n";

struct Row {
    const char* name;
    std::string line;  // run by sh in the row's directory; $P is poligoni, $S the build with seams
    std::string outputTail;  // what standard output and error, together, end with
    int exitStatus;
    std::set<std::string> files;  // every file left but square.pol
    bool underMemoryLimit = false;  // an address-space limit, which a sanitizer's shadow memory cannot run under
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

std::vector<Row> rows() {
    const std::string aborted = "\nRisposta : " + kAborted;
    return {
        // A read that fails is the end of input.
        {"StandardInputADirectory", "$P < /", aborted, 255, {}},
        {"StandardInputClosed", "$P <&-", aborted, 255, {}},
        {"StandardInputOpenOnlyForWriting", "$P 0>/dev/null", aborted, 255, {}},
        // A NUL byte is refused before the rest of an endless token is read.
        {"PolygonFileALinkToAnEndlessDevice", "ln -s /dev/zero zero.pol && $P -p zero.pol -g 3x3 --train t",
         "\nFormato del file non corretto: e' stato inserito un carattere non valido\n" + kAborted, 255, {"zero.pol"}},
        // Tokens and answers longer than the memory there is end as memory does.
        {"EndlessAnswerUnderAMemoryLimit",
         "head -c 400000000 /dev/zero | tr '\\0' x | (ulimit -v 300000; exec $P)", kOutOfMemory, 255, {}, true},
        {"EndlessCoordinateUnderAMemoryLimit",
         "mkfifo long.pol && (head -c 400000000 /dev/zero | tr '\\0' 1 > long.pol &) && "
         "(ulimit -v 300000; exec $P -p long.pol -g 3x3 --train t)",
         kOutOfMemory, 255, {"long.pol"}, true},
        // The first failed write ends the file: the message comes at once, not
        // after every pattern is formatted (which takes minutes here).
        {"FirstFailedWriteOfAnSnnsFile", "ulimit -f 1024; exec timeout 20 $P -p square.pol -g 2x1073741823 --train big",
         "\nErrore nella scrittura del file big.pat: File too large\n", 1, {}},
        {"FirstFailedWriteOfAMatlabScript",
         "ulimit -f 1024; exec timeout 20 $P -p square.pol -g 2x300000000 -f m --train big",
         "\nErrore nella scrittura del file big.m: File too large\n", 1, {}},
        // A name that is empty once its NUL cuts it would be a hidden ".pat".
        {"EmptyTrainingNameInTheDialogue",
         "printf '" + kFileSession + "\\000nascosto\\nok\\nn\\nn\\n' | $P",
         kSnnsTrainingNamePrompt + "\nImpossibile creare il file .pat\n" + kSnnsTrainingNamePrompt + kTestPrompt +
             kContinuePrompt + kFinished,
         0, {"ok.pat"}},
        // Two outputs that are one file are refused before anything is written.
        {"TwoSpellingsOfOneFile", "$P -p square.pol -g 3x3 --train a --test ./a --fraction 1",
         "poligoni: --train 'a' e --test './a' portano allo stesso file: a.pat e ./a.pat\n"
         "Provare 'poligoni --help' per maggiori informazioni.\n",
         2, {}},
        {"OneFileThroughALink",
         "echo vecchio > a.pat && ln -s a.pat b.pat && "
         "$P -p square.pol -g 3x3 -f both --train a --test b --fraction 1",
         "poligoni: --train 'a' e --test 'b' portano allo stesso file: a.pat e b.pat\n"
         "Provare 'poligoni --help' per maggiori informazioni.\n",
         2, {"a.pat", "b.pat"}},
        // Closed standard descriptors are /dev/null before any file is opened.
        {"ClosedStandardErrorIsNullWhileAFileIsWritten",
         "mkfifo in; $S --stop-mid-write < in > out 2>&- & pid=$!; "
         "printf 'c\\nsquare.pol\\n400\\n400\\ns\\ns\\nbig\\nn\\nn\\n' > in; "
         "until grep -q '^State:.*T' /proc/$pid/status; do sleep 0.01; done; readlink /proc/$pid/fd/2; "
         "kill -CONT $pid; wait $pid",
         "/dev/null\n", 0, {"big.pat", "in", "out"}},
    };
}

class HostileRun : public testing::TestWithParam<Row> {};

TEST_P(HostileRun, MessageStatusAndFiles) {
    const Row& row = GetParam();
#ifdef POLIGONI_SANITIZED
    if (row.underMemoryLimit) GTEST_SKIP() << "no address-space limit under a sanitizer";
#endif
    std::string scratch = (fs::temp_directory_path() / "poligoni-hostile-XXXXXX").string();
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    fs::copy_file(fs::path(POLIGONI_FIXTURES) / "square.pol", fs::path(scratch) / "square.pol");
    const std::string command = "cd " + shell::quoted(scratch) + " && P=" + shell::quoted(POLIGONI_BINARY) +
                                " S=" + shell::quoted(POLIGONI_SEAMS_BINARY) + " sh -c " + shell::quoted(row.line);
    const shell::Outcome outcome = shell::run(command);
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(scratch)) {
        if (entry.path().filename() != "square.pol") files.insert(entry.path().filename());
    }
    fs::remove_all(scratch);
    EXPECT_EQ(outcome.exitStatus, row.exitStatus) << outcome.output;
    ASSERT_GE(outcome.output.size(), row.outputTail.size()) << outcome.output;
    EXPECT_EQ(outcome.output.substr(outcome.output.size() - row.outputTail.size()), row.outputTail);
    EXPECT_EQ(files, row.files);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileRun, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// A listing whose reader is gone before it is written: the files are written
// all the same, and the status says the output failed. The pipe's reading end
// is closed before the program starts, so its write fails every time.
TEST(HostileRun, ListingWithNoReaderLeft) {
    std::string scratch = (fs::temp_directory_path() / "poligoni-hostile-XXXXXX").string();
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    fs::copy_file(fs::path(POLIGONI_FIXTURES) / "square.pol", fs::path(scratch) / "square.pol");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Closes the reading end before the fork, so that no process holds it
    // when the listing is written: the write fails however the two are timed.
    close(ends[0]);
    const std::string errors = scratch + "/errors";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(scratch.c_str()) != 0) _exit(126);
        dup2(ends[1], STDOUT_FILENO);
        close(ends[1]);
        if (freopen(errors.c_str(), "w", stderr) == nullptr) _exit(126);
        execl(POLIGONI_BINARY, "poligoni", "-v", "-p", "square.pol", "-g", "3x3", "--train", "tr", nullptr);
        _exit(127);
    }
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::ifstream in(errors);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool written = fs::exists(fs::path(scratch) / "tr.pat");
    fs::remove_all(scratch);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(message, "poligoni: errore nella scrittura dello standard output\n");
    EXPECT_TRUE(written);
}

// What a link leads to is replaced only where the kernel lets the name be
// followed. This machine may not refuse another user's link in a sticky
// directory (fs.protected_symlinks = 0), so a preloaded library plays the
// kernel's refusal for the name: the program must ask the kernel through the
// link, and take its no, before it replaces anything.
TEST(HostileRun, ALinkTheKernelWillNotFollowIsNotReplaced) {
    for (const bool refusedByTheKernel : {false, true}) {
        std::string scratch = (fs::temp_directory_path() / "poligoni-hostile-XXXXXX").string();
        ASSERT_NE(mkdtemp(scratch.data()), nullptr);
        fs::copy_file(fs::path(POLIGONI_FIXTURES) / "square.pol", fs::path(scratch) / "square.pol");
        std::ofstream(fs::path(scratch) / "protected.pat") << "vecchio\n";
        fs::create_symlink("protected.pat", fs::path(scratch) / "out.pat");
        const std::string preload = refusedByTheKernel ? std::string("POLIGONI_REFUSED_OPEN=out.pat LD_PRELOAD=") +
                                                             shell::quoted(POLIGONI_REFUSED_OPEN_LIBRARY) +
                                                             " ASAN_OPTIONS=verify_asan_link_order=0 "
                                                       : "";
        const shell::Outcome outcome = shell::run("cd " + shell::quoted(scratch) + " && " + preload +
                                                  shell::quoted(POLIGONI_BINARY) +
                                                  " -p square.pol -g 3x3 --train out");
        std::ifstream in(fs::path(scratch) / "protected.pat");
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool stillALink = fs::is_symlink(fs::path(scratch) / "out.pat");
        fs::remove_all(scratch);
        EXPECT_TRUE(stillALink);
        if (refusedByTheKernel) {
            EXPECT_EQ(outcome.exitStatus, 1);
            EXPECT_EQ(outcome.output, "\nImpossibile creare il file out.pat\n");
            EXPECT_EQ(content, "vecchio\n");
        } else {
            EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
            EXPECT_EQ(content.rfind("SNNS pattern definition file V1.4\n", 0), 0u);
        }
    }
}

// The real thing, whatever the kernel's fs.protected_symlinks says: a link in
// a sticky, world-writable directory leads root's run to a file only root may
// write where root made the link or the link's owner owns the directory, and
// never where another user planted it in someone else's directory.
TEST(HostileRun, AnotherUsersLinkInAStickyDirectoryIsNotFollowed) {
    if (geteuid() != 0 || !shell::found("setpriv")) GTEST_SKIP() << "needs root and setpriv";
    const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    const struct {
        const char* name;
        fs::perms directoryMode;
        bool directoryOfNobody;
        bool linkOfNobody;
        bool linkToADirectory;  // shared/sub leads to a directory of root's, written as shared/sub/out
        bool followed;
    } cases[] = {
        {"nobody's link in root's sticky directory", fs::perms::all | fs::perms::sticky_bit, false, true, false,
         false},
        {"nobody's link to a directory there", fs::perms::all | fs::perms::sticky_bit, false, true, true, false},
        {"root's own link there", fs::perms::all | fs::perms::sticky_bit, false, false, false, true},
        {"root's own link to a directory there", fs::perms::all | fs::perms::sticky_bit, false, false, true, true},
        {"nobody's link in nobody's sticky directory", fs::perms::all | fs::perms::sticky_bit, true, true, false,
         true},
        {"nobody's link in a directory without the sticky bit", fs::perms::all, false, true, false, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::string scratch = (fs::temp_directory_path() / "poligoni-hostile-XXXXXX").string();
        ASSERT_NE(mkdtemp(scratch.data()), nullptr);
        fs::permissions(scratch, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const fs::path shared = fs::path(scratch) / "shared";
        fs::create_directory(shared);
        fs::permissions(shared, row.directoryMode);
        if (row.directoryOfNobody) {
            ASSERT_EQ(chown(shared.c_str(), 65534, 65534), 0);
        }
        fs::copy_file(fs::path(POLIGONI_FIXTURES) / "square.pol", fs::path(scratch) / "square.pol");
        const fs::path own = fs::path(scratch) / "own";
        fs::create_directory(own);
        const fs::path victim = own / "out.pat";
        std::ofstream(victim) << "solo root\n";
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
        const fs::path link = shared / (row.linkToADirectory ? "sub" : "out.pat");
        const shell::Outcome planted = shell::run((row.linkOfNobody ? asNobody : std::string()) + "ln -s " +
                                                  shell::quoted((row.linkToADirectory ? own : victim).string()) +
                                                  " " + shell::quoted(link.string()));
        ASSERT_EQ(planted.exitStatus, 0) << planted.output;
        const std::string written = row.linkToADirectory ? "shared/sub/out" : "shared/out";
        const shell::Outcome outcome = shell::run("cd " + shell::quoted(scratch) + " && " +
                                                  shell::quoted(POLIGONI_BINARY) +
                                                  " -p square.pol -g 3x3 --train " + written);
        std::ifstream in(victim);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool stillALink = fs::is_symlink(link);
        fs::remove_all(scratch);
        EXPECT_TRUE(stillALink);
        if (row.followed) {
            EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
            EXPECT_EQ(content.rfind("SNNS pattern definition file V1.4\n", 0), 0u);
        } else {
            EXPECT_EQ(outcome.exitStatus, 1);
            EXPECT_EQ(outcome.output, "\nImpossibile creare il file " + written + ".pat\n");
            EXPECT_EQ(content, "solo root\n");
        }
    }
}

}  // namespace
