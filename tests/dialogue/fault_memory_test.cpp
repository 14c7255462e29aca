// Memory that runs out, on every path that has a message: the end with
// "Memoria insufficiente", status -1 (255 from the binary), and no file left
// that is not whole. Where a size can exhaust memory the real binary runs
// under an address-space limit; the polygon, vertex and line records are too
// small for that and fail through the allocation hook in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/allocation.hpp"
#include "support/fault_checks.hpp"
#include "support/transcript.hpp"

namespace {

const std::string kOutOfMemory = "\nProgramma abortito! Memoria insufficiente\n";
const std::string kTestOutOfMemory = "\n\nProgramma abortito! Memoria insufficiente\n";

const std::string kTriangle = "0.1\n0.1\n\n0.9\n0.1\n\n0.5\n0.8\n\np\n";
const std::string kSmallTriangle = "0.2\n0.2\n\n0.4\n0.2\n\n0.3\n0.4\n\np\n";

// Both formats, both sets, two console polygons. Its allocations in order:
// 1 the first polygon, 2-4 its vertices, 5 the candidate that 'p' abandons,
// 6-10 the same for the second polygon, 11-16 the six edge lines, 17 the
// training flags, 18 the MATLAB membership table, 19-21 the test set's
// flags, X and Y values.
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
        {"TrainingFlags", 17, "\nSi desidera creare il file per il train set? (s/n) " + kOutOfMemory, {}},
        {"MatlabMembershipTable", 18,
         "\nInserire il nome del file del train set per MATLAB (senza estensione): " + kOutOfMemory, {"kilo.pat"}},
        {"TestFlags", 19, "\nIl test set sara' costituito da 4 pattern\n" + kTestOutOfMemory, {"kilo.pat", "lima.m"}},
        {"TestXValues", 20, "\nIl test set sara' costituito da 4 pattern\n" + kTestOutOfMemory, {"kilo.pat", "lima.m"}},
        {"TestYValues", 21, "\nIl test set sara' costituito da 4 pattern\n" + kTestOutOfMemory, {"kilo.pat", "lima.m"}},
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
    EXPECT_EQ(failed.exitStatus, -1);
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
        EXPECT_EQ(failed.exitStatus, -1) << context;
        EXPECT_TRUE(faults::endsWith(failed.output, kOutOfMemory)) << context << "\n" << failed.output;
        faults::expectWholeFiles(failed.files, complete.files, kTestSets, context);
        ASSERT_LT(failingCall, 1000) << "the session never completes";
    }
    // 21 in the first pass; the square's polygon, 4 vertices, the candidate
    // the end of the file abandons and 4 lines, then 5 for the sets.
    EXPECT_EQ(failingCall - 1, 21 + 1 + 5 + 4 + 5);
}

// Sizes large enough to exhaust an address-space limit, through the binary.
struct SizeCase {
    const char* name;
    std::string input;
    std::string outputEnd;
    unsigned long long limitBytes;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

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

std::vector<SizeCase> sizeCases() {
    const std::string square = "c\nsquare.pol\n";
    return {
        // 46340 x 46340 = 2147395600 patterns, one flag byte each.
        {"TrainingFlags", square + "46340\n46340\ns\ns\n",
         "\nSi desidera creare il file per il train set? (s/n) " + kOutOfMemory, 512 * kMiB},
        {"TestFlags", square + "46340\n46340\ns\nn\ns\n1\n",
         "\nIl test set sara' costituito da 2147395600 pattern\n" + kTestOutOfMemory, 512 * kMiB},
        // 100 MB of flags fit, 800 MB of X values do not.
        {"TestXValues", square + "10000\n10000\ns\nn\ns\n1\n",
         "\nIl test set sara' costituito da 100000000 pattern\n" + kTestOutOfMemory, 512 * kMiB},
        // 40 MB of flags and 320 MB of X values fit, 320 MB more of Y values do not.
        {"TestYValues", square + "10000\n10000\ns\nn\ns\n0.4\n",
         "\nIl test set sara' costituito da 40000000 pattern\n" + kTestOutOfMemory, 512 * kMiB},
        // 150 polygons by a million patterns: 150 MB of table after the input blocks.
        {"MatlabMembershipTable", "c\nmany.pol\n1000\n1000\nm\ns\nbig\n",
         "\nInserire il nome del file del train set per MATLAB (senza estensione): " + kOutOfMemory, 128 * kMiB},
    };
}

class SizeOutOfMemory : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeOutOfMemory, EndsWithTheMessageAndLeavesNoFile) {
#ifdef POLIGONI_SANITIZED
    GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space than any useful limit";
#endif
    const SizeCase& c = GetParam();
    const transcript::Result result =
        transcript::run(c.input, {transcript::fixtureFile("square.pol"), {"many.pol", manyTriangles(150)}},
                        transcript::Limits{c.limitBytes, 0, 120});
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_TRUE(faults::endsWith(result.output, c.outputEnd))
        << result.output.substr(result.output.size() > 300 ? result.output.size() - 300 : 0);
    EXPECT_TRUE(result.files.empty()) << result.files.begin()->first;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeOutOfMemory, testing::ValuesIn(sizeCases()),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

}  // namespace
