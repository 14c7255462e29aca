// What a write tells the progress it is given, and a write that the progress
// stops or keeps back from its name: on the buffered path and on the threads'
// path, the file then fails like any failed write, nothing of it is left and
// the file it would have replaced stays.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/write_outcome.hpp"
#include "formats/set_files.hpp"
#include "sets/pattern_sets.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"

namespace {

class Recorded final : public WriteProgress {
public:
    explicit Recorded(int stopAt = 0, bool place = true) : stopAt_(stopAt), place_(place) {}
    void started(const std::string& fileName) override { names.push_back(fileName); }
    bool advanced(unsigned long long written, unsigned long long total) override {
        steps.push_back(written);
        expected = total;
        return stopAt_ == 0 || static_cast<int>(steps.size()) < stopAt_;
    }
    bool mayPlace() override {
        ++placings;
        return place_;
    }
    void ended() override { ++endings; }

    std::vector<std::string> names;
    std::vector<unsigned long long> steps;
    unsigned long long expected = 0;
    int endings = 0;
    int placings = 0;

private:
    int stopAt_;
    bool place_;
};

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Path {
    const char* name;
    bool drawn;  // a drawn test set takes the threads' path, a grid of tabled X the buffered one
    FileKind kind;
};

void PrintTo(const Path& p, std::ostream* os) { *os << p.name; }

// About 23 MB of SNNS lines, 10 MB of MATLAB text: many blocks either way.
constexpr int kSide = 1000;

WriteOutcome writeSet(const Path& path, const std::string& base, const TestPolygons& polygons,
                      WriteProgress* progress) {
    if (path.drawn) {
        const TestSet set = makeTestSet(kSide, kSide, 1.0, 5);
        return writeSetFile(path.kind, base, polygons.view(), set, progress);
    }
    const TrainingSet set = makeTrainingSet(kSide, kSide);
    return writeSetFile(path.kind, base, polygons.view(), set, progress);
}

class Progress : public testing::TestWithParam<Path> {};

TEST_P(Progress, EveryBlockReportedUpToTheExpectedTotal) {
    const ScratchDirectory scratch;
    TestPolygons polygons{shapes::kCentreSquare};
    polygons.withLines();
    Recorded progress;
    const WriteOutcome outcome = writeSet(GetParam(), "set", polygons, &progress);
    ASSERT_TRUE(outcome.written()) << outcome.reason;
    const std::string name = fileNameOf(GetParam().kind, "set");
    EXPECT_EQ(progress.names, std::vector<std::string>{name});
    EXPECT_EQ(progress.endings, 1);
    ASSERT_GE(progress.steps.size(), 2u) << testing::PrintToString(progress.steps) << " of " << progress.expected;
    for (std::size_t k = 1; k < progress.steps.size(); ++k) EXPECT_GT(progress.steps[k], progress.steps[k - 1]);
    const auto size = static_cast<unsigned long long>(std::filesystem::file_size(scratch.path() / name));
    EXPECT_LE(progress.steps.back(), size);
    EXPECT_GT(progress.expected, size / 2);
    EXPECT_LE(progress.expected, size);
}

// Stopped after its first block, or kept back, complete, from its name.
void expectStoppedLeavingThePreviousFile(const Path& path, int stopAt, bool place) {
    const ScratchDirectory scratch;
    TestPolygons polygons{shapes::kCentreSquare};
    polygons.withLines();
    const std::string name = fileNameOf(path.kind, "set");
    std::ofstream(scratch.path() / name) << "the previous file\n";
    Recorded progress(stopAt, place);
    const WriteOutcome outcome = writeSet(path, "set", polygons, &progress);
    EXPECT_EQ(outcome.kind, WriteOutcome::Kind::WriteFailed);
    EXPECT_EQ(outcome.fileName, name);
    EXPECT_EQ(outcome.reason, std::strerror(ECANCELED));
    if (stopAt != 0) {
        EXPECT_EQ(progress.steps.size(), static_cast<std::size_t>(stopAt));
    }
    EXPECT_EQ(progress.placings, stopAt != 0 ? 0 : 1);
    EXPECT_EQ(progress.endings, 1);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{name});
    EXPECT_EQ(contentOf(scratch.path() / name), "the previous file\n");
}

TEST_P(Progress, StoppedAfterItsFirstBlockLeavesThePreviousFile) { expectStoppedLeavingThePreviousFile(GetParam(), 1, true); }

TEST_P(Progress, KeptBackFromItsNameLeavesThePreviousFile) { expectStoppedLeavingThePreviousFile(GetParam(), 0, false); }

INSTANTIATE_TEST_SUITE_P(Paths, Progress,
                         testing::Values(Path{"GridSnns", false, FileKind::Snns},
                                         Path{"GridMatlab", false, FileKind::Matlab},
                                         Path{"DrawnSnns", true, FileKind::Snns},
                                         Path{"DrawnMatlab", true, FileKind::Matlab}),
                         [](const testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

}  // namespace
