// Scripted runs whose files cannot all be written, or whose memory runs out:
// the dialogue's message on standard error, the run's status, and only whole
// files left: those written before the fault.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.hpp"
#include "command_line/request.hpp"
#include "common/allocation.hpp"
#include "common/exit_status.hpp"
#include "files/output_file.hpp"
#include "support/fault_checks.hpp"
#include "support/file_text.hpp"
#include "support/transcript.hpp"

namespace {

const std::string kOutOfMemory = "\nProgramma abortito! Memoria insufficiente\n";

struct FileFault {
    const char* name;
    std::vector<std::string> arguments;
    unsigned long long fileSizeBytes;
    std::string errors;
    std::vector<std::string> filesLeft;
};

void PrintTo(const FileFault& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> onSquare(std::vector<std::string> arguments) {
    std::vector<std::string> line = {"-p", "square.pol", "-g", "3x3"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
}

std::vector<FileFault> fileFaults() {
    return {
        // The training files are on disk before the test file fails.
        {"TestFileNotCreated", onSquare({"-f", "e", "--train", "tr", "--test", "nowhere/te", "--fraction", "1"}), 0,
         "\nImpossibile creare il file nowhere/te.pat\n", {"tr.m", "tr.pat"}},
        // The SNNS file fails its write: no MATLAB file takes its name.
        {"FirstFileOverTheSizeLimit", onSquare({"-f", "both", "--train", "tr"}), 100,
         "\nErrore nella scrittura del file tr.pat: File too large\n", {}},
        // The training file fails after the smaller test file is complete:
        // the test file does not take its name, as where it is never begun.
        {"LaterFileKeptBackAfterAFailure",
         onSquare({"--train", "tr", "--test", "te", "--fraction", "0.2", "--seed", "1"}), 200,
         "\nErrore nella scrittura del file tr.pat: File too large\n", {}},
        {"MatlabScriptOverTheSizeLimit", onSquare({"-f", "matlab", "--train", "tr"}), 100,
         "\nErrore nella scrittura del file tr.m: File too large\n", {}},
        // The new formats through the same file: nothing of the failed one is
        // left, the files written before it are.
        {"CsvFileOverTheSizeLimit", onSquare({"-f", "csv", "--train", "tr"}), 100,
         "\nErrore nella scrittura del file tr.csv: File too large\n", {}},
        {"NpyFileAfterTheCsvFile", onSquare({"-f", "npy,csv", "--train", "tr"}), 300,
         "\nErrore nella scrittura del file tr.npy: File too large\n", {"tr.csv"}},
        {"SvmlightFileOverTheSizeLimit",
         onSquare({"-f", "svmlight", "--train", "tr", "--test", "te", "--fraction", "1", "--seed", "1"}), 100,
         "\nErrore nella scrittura del file tr.svm: File too large\n", {}},
        // A grid within one chunk of 2^31 patterns: its chunks are counted
        // without a sum past the largest int, which had left the file empty.
        {"SvmlightFileOfTheLargestGrid",
         {"-p", "square.pol", "-g", "46341x46340", "-f", "svmlight", "--train", "tr"}, 1 << 20,
         "\nErrore nella scrittura del file tr.svm: File too large\n", {}},
    };
}

class ScriptedFileFault : public testing::TestWithParam<FileFault> {};

TEST_P(ScriptedFileFault, MessageStatusOneAndTheFilesBefore) {
    const FileFault& c = GetParam();
    transcript::Invocation invocation;
    invocation.arguments = c.arguments;
    invocation.fixtures = {transcript::fixtureFile("square.pol")};
    invocation.limits.fileSizeBytes = c.fileSizeBytes;
    const transcript::Result result = transcript::run(invocation);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "");
    std::vector<std::string> names;
    for (const auto& [name, content] : result.files) names.push_back(name);
    EXPECT_EQ(names, c.filesLeft);
}

INSTANTIATE_TEST_SUITE_P(Files, ScriptedFileFault, testing::ValuesIn(fileFaults()),
                         [](const testing::TestParamInfo<FileFault>& info) { return info.param.name; });

struct InProcessRun {
    int exitStatus;
    std::string output;
    std::string errors;
    std::map<std::string, std::string> files;
};

// The scripted run in process, in the scratch directory, with square.pol in
// place and the nth allocation failing (0: none).
InProcessRun runInProcess(const std::vector<std::string_view>& arguments, long failingCall,
                          const ScratchDirectory& scratch) {
    const transcript::Fixture square = transcript::fixtureFile("square.pol");
    std::ofstream(scratch.path() / square.name, std::ios::binary) << square.content;
    InProcessRun run{};
    {
        std::ostringstream out;
        std::ostringstream err;
        const Request request = readRequest(arguments);
        allocation::failOnCall(failingCall);
        run.exitStatus = exitCode(runCommandLine(request, out, err));
        allocation::failOnCall(0);
        run.output = out.str();
        run.errors = err.str();
    }
    std::filesystem::remove(scratch.path() / square.name);
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        run.files[entry.path().filename().string()] = transcript::maskDates(file_text::read(entry.path()));
    }
    scratch.empty();
    return run;
}

// Every allocation of a run of both sets in both formats made to fail in turn.
TEST(ScriptedRunOutOfMemory, EveryAllocationEndsWithTheMessage) {
    const std::vector<std::string_view> arguments = {"-p", "square.pol", "-g", "4x3", "-f", "e", "--train", "tr",
                                                     "--test", "te", "--fraction", "0.5", "--seed", "5"};
    const ScratchDirectory scratch;
    const InProcessRun complete = runInProcess(arguments, 0, scratch);
    ASSERT_EQ(complete.exitStatus, 0) << complete.errors;
    ASSERT_EQ(complete.files.size(), 4u);

    long failingCall = 1;
    for (;; ++failingCall) {
        const InProcessRun failed = runInProcess(arguments, failingCall, scratch);
        if (failed.exitStatus == 0) break;  // past the run's last allocation
        const std::string context = "allocation " + std::to_string(failingCall);
        EXPECT_EQ(failed.exitStatus, 255) << context;
        EXPECT_EQ(failed.errors, kOutOfMemory) << context;
        EXPECT_EQ(failed.output, "") << context;
        faults::expectWholeFiles(failed.files, complete.files, {}, context);
        ASSERT_LT(failingCall, 100) << "the run never completes";
    }
    // The polygon, its 4 vertices, the candidate the end of the file abandons
    // and 4 lines. The sets take none.
    EXPECT_EQ(failingCall - 1, 1 + 4 + 1 + 4);
}

// A write that finds no buffer at all, the small one held by a file of the
// test's own: the run ends with the memory's words and status, its listing
// silent, and leaves none of its files.
TEST(ScriptedRunOutOfMemory, AWriteWithoutABufferEndsWithTheMessage) {
    const std::vector<std::string_view> arguments = {"-p", "square.pol", "-g", "4x3", "-f", "e", "--train", "tr"};
    const ScratchDirectory scratch;
    allocation::failWorkingOnCall(1);
    OutputFile holder((scratch.path() / "holder.pat").string());
    ASSERT_TRUE(holder.create());
    allocation::failWorkingFrom(1);
    const InProcessRun failed = runInProcess(arguments, 0, scratch);
    allocation::failWorkingFrom(0);
    holder.abandon();
    EXPECT_EQ(failed.exitStatus, 255);
    EXPECT_EQ(failed.errors, kOutOfMemory);
    EXPECT_EQ(failed.output, "");
    EXPECT_EQ(failed.files.count("tr.pat"), 0u);
    EXPECT_EQ(failed.files.count("tr.m"), 0u);
}

// Both sets in every format under an address-space limit far below what the
// 1,440,000 test points (23 MB of X and Y values) or the grid's flags would
// take stored: the same files as without the limit.
TEST(ScriptedRunLimitedMemory, WritesTheFilesOfAnUnlimitedRun) {
#ifdef POLIGONI_SANITIZED
    GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space than any useful limit";
#endif
    transcript::Invocation invocation;
    invocation.arguments = {"-p", "square.pol", "-g", "1200x1200", "-f", "snns,matlab,csv,npy,svmlight",
                            "--train", "tr", "--test", "te", "--fraction", "1", "--seed", "11"};
    invocation.fixtures = {transcript::fixtureFile("square.pol")};
    const transcript::Result unlimited = transcript::run(invocation);
    invocation.limits.addressSpaceBytes = 12ull * 1024 * 1024;
    const transcript::Result limited = transcript::run(invocation);
    ASSERT_EQ(unlimited.exitStatus, 0) << unlimited.errors;
    EXPECT_EQ(limited.exitStatus, 0) << limited.errors;
    EXPECT_EQ(limited.errors, "");
    ASSERT_EQ(unlimited.files.size(), 10u);
    EXPECT_TRUE(limited.files == unlimited.files);
}

}  // namespace
