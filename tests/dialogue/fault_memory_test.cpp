// Memory that runs out, on every path that has a message: the end with
// "Memoria insufficiente", status 255, and no file left that is not whole. The
// polygon, vertex and line records fail through the allocation hook in
// process. The sets take no memory that grows with them: under an
// address-space limit far below what their points would take stored, the
// real binary writes the same files as without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/allocation.hpp"
#include "support/fault_checks.hpp"
#include "support/transcript.hpp"

namespace {

const std::string kOutOfMemory = "\nProgramma abortito! Memoria insufficiente\n";

const std::string kTriangle = "0.1\n0.1\n\n0.9\n0.1\n\n0.5\n0.8\n\np\n";
const std::string kSmallTriangle = "0.2\n0.2\n\n0.4\n0.2\n\n0.3\n0.4\n\np\n";

// Both formats, both sets, two console polygons. Its allocations in order:
// 1 the first polygon, 2-4 its vertices, 5 the candidate that 'p' abandons,
// 6-10 the same for the second polygon, 11-16 the six edge lines.
const std::string kSession = "d\n" + kTriangle + "s\n" + kSmallTriangle + "n\n" +
                             "2\n2\ne\ns\nkilo\nlima\ns\n1\nmike\noscar\nn\n";
const std::vector<std::string> kTestSets = {"mike", "oscar", "tango", "uniform"};

struct RecordCase {
    const char* name;
    long failingCall;
    std::string outputEnd;
    std::vector<std::string> filesLeft;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

std::vector<RecordCase> recordCases() {
    return {
        {"FirstPolygonRecord", 1, "\nQualsiasi altro carattere generera' un errore.\n\n" + kOutOfMemory, {}},
        {"FirstVertexRecord", 2, "Inserire i vertici del poligono numero 1 " + kOutOfMemory, {}},
        {"LaterVertexRecord", 3, "qualsiasi altro tasto per reinserire il punto 1 " + kOutOfMemory, {}},
        {"VertexRecordAfterThreeVertices", 5, "qualsiasi altro tasto per reinserire il punto 3 " + kOutOfMemory, {}},
        {"SecondPolygonRecord", 6, "\nSi desidera inserire un altro poligono? (s/n) \n" + kOutOfMemory, {}},
        {"SecondPolygonFirstVertex", 7, "Inserire i vertici del poligono numero 2 " + kOutOfMemory, {}},
        // The lines come after the last answer and before the listing.
        {"FirstEdgeLine", 11, "\nSi desidera inserire un altro poligono? (s/n) \n" + kOutOfMemory, {}},
        {"LastEdgeLine", 16, "\nSi desidera inserire un altro poligono? (s/n) \n" + kOutOfMemory, {}},
    };
}

faults::Session runFailing(const std::string& input, long failingCall, const ScratchDirectory& scratch,
                           const std::vector<transcript::Fixture>& fixtures = {}) {
    allocation::failOnCall(failingCall);
    faults::Session session = faults::runInProcess(input, scratch, fixtures);
    allocation::failOnCall(0);
    return session;
}

class RecordOutOfMemory : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordOutOfMemory, EndsWithTheMessageAndLeavesOnlyWholeFiles) {
    const RecordCase& c = GetParam();
    const ScratchDirectory scratch;
    const faults::Session complete = faults::runInProcess(kSession, scratch);
    ASSERT_EQ(complete.exitStatus, 0);
    ASSERT_EQ(complete.files.size(), 4u);

    const faults::Session failed = runFailing(kSession, c.failingCall, scratch);
    EXPECT_EQ(failed.exitStatus, 255);
    EXPECT_TRUE(faults::endsWith(failed.output, c.outputEnd)) << failed.output;
    std::vector<std::string> names;
    for (const auto& [name, content] : failed.files) names.push_back(name);
    EXPECT_EQ(names, c.filesLeft);
    faults::expectWholeFiles(failed.files, complete.files, kTestSets, c.name);
}

INSTANTIATE_TEST_SUITE_P(Allocations, RecordOutOfMemory, testing::ValuesIn(recordCases()),
                         [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// Every allocation of a two-pass session, console and polygon file, made to
// fail in turn: each ends the run with one of the two messages and leaves
// only files that the complete session writes whole.
TEST(RecordOutOfMemorySweep, EveryAllocationOfATwoPassSession) {
    const std::string input = kSession.substr(0, kSession.size() - 2) +
                              "s\nc\nsquare.pol\n3\n2\ns\nromeo\nsierra\ns\n0.5\ntango\nuniform\nn\n";
    const std::vector<transcript::Fixture> fixtures = {transcript::fixtureFile("square.pol")};
    const ScratchDirectory scratch;
    const faults::Session complete = faults::runInProcess(input, scratch, fixtures);
    ASSERT_EQ(complete.exitStatus, 0);
    ASSERT_EQ(complete.files.size(), 8u);

    long failingCall = 1;
    for (;; ++failingCall) {
        const faults::Session failed = runFailing(input, failingCall, scratch, fixtures);
        if (failed.exitStatus == 0) break;  // past the session's last allocation
        const std::string context = "allocation " + std::to_string(failingCall);
        EXPECT_EQ(failed.exitStatus, 255) << context;
        EXPECT_TRUE(faults::endsWith(failed.output, kOutOfMemory)) << context << "\n" << failed.output;
        faults::expectWholeFiles(failed.files, complete.files, kTestSets, context);
        ASSERT_LT(failingCall, 1000) << "the session never completes";
    }
    // 16 in the first pass; the square's polygon, 4 vertices, the candidate
    // the end of the file abandons and 4 lines. The sets take none.
    EXPECT_EQ(failingCall - 1, 16 + 1 + 5 + 4);
}

// Sets whose points, flags or membership table, stored, would take far more
// than the address-space limit the binary runs under; each completes with
// the files of a run without the limit.
struct LimitCase {
    const char* name;
    std::string input;
    unsigned long long limitBytes;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

std::string manyTriangles(int count) {
    std::string file;
    for (int i = 0; i < count; ++i) {
        const double left = 0.1 + i * 0.005;
        file += std::to_string(left) + " 0.1 " + std::to_string(left + 0.1) + " 0.1 " +
                std::to_string(left + 0.05) + " 0.2\n";
        if (i + 1 < count) file += "p\n";
    }
    return file;
}

constexpr unsigned long long kMiB = 1024ull * 1024;

std::vector<LimitCase> limitCases() {
    const std::string square = "c\nsquare.pol\n";
    return {
        // 2,250,000 test points: 36 MB of X and Y values and 2 MB of flags, stored.
        {"TestSetBothFormats", square + "1500\n1500\ne\nn\ns\n1\nte\ntm\nn\n", 16 * kMiB},
        // 150 polygons by 250,000 grid points: a 37.5 MB membership table, stored.
        {"ManyPolygonsMatlabTraining", "c\nmany.pol\n500\n500\nm\ns\nbig\nn\nn\n", 16 * kMiB},
    };
}

class LimitedMemory : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitedMemory, WritesTheFilesOfAnUnlimitedRun) {
#ifdef POLIGONI_SANITIZED
    GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space than any useful limit";
#endif
    const LimitCase& c = GetParam();
    const std::vector<transcript::Fixture> fixtures = {transcript::fixtureFile("square.pol"),
                                                       {"many.pol", manyTriangles(150)}};
    // The test points of a seed, not of the clock's second.
    transcript::Invocation invocation;
    invocation.input = c.input;
    invocation.arguments = {"--seed", "5"};
    invocation.fixtures = fixtures;
    const transcript::Result unlimited = transcript::run(invocation);
    invocation.limits.addressSpaceBytes = c.limitBytes;
    const transcript::Result limited = transcript::run(invocation);
    ASSERT_EQ(unlimited.exitStatus, 0) << unlimited.output;
    EXPECT_EQ(limited.exitStatus, 0) << limited.output.substr(limited.output.size() > 300 ? limited.output.size() - 300 : 0);
    EXPECT_EQ(limited.output, unlimited.output);
    ASSERT_FALSE(unlimited.files.empty());
    EXPECT_TRUE(limited.files == unlimited.files);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LimitedMemory, testing::ValuesIn(limitCases()),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

}  // namespace
