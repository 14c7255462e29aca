// The engine called from two threads at once on different data: each set
// drawn and each file written through the entry point every front end uses,
// with the library's generator and the named temporaries shared by both,
// gives the files that the same calls give one after the other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "files/staged_file.hpp"
#include "formats/set_files.hpp"
#include "sets/pattern_sets.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"
#include "support/transcript.hpp"

namespace {

struct Job {
    std::vector<PolygonCorners> polygons;
    int nx;
    int ny;
    double fraction;
    unsigned seed;
    RandSource source;
};

// Large enough that the big files are written by the threads of their own
// writers too; the two jobs differ in every input.
const Job kJobs[] = {
    {{shapes::kCentreSquare}, 700, 600, 1.0, 11, RandSource::Library},
    {{{{0.1, 0.1}, {0.9, 0.1}, {0.5, 0.8}}, {{0.0, 0.0}, {0.5, 0.0}, {0.5, 0.5}, {0.0, 0.5}}}, 500, 400, 0.7, 12,
     RandSource::Library},
};

// Both sets of the job, both kinds each, as directory/tag-train and
// directory/tag-test.
void runJob(const Job& job, const std::string& directory, const std::string& tag) {
    TestPolygons polygons(job.polygons);
    polygons.withLines();
    const TrainingSet training = makeTrainingSet(job.nx, job.ny);
    const TestSet test = makeTestSet(job.nx, job.ny, job.fraction, job.seed, job.source);
    for (const FileKind kind : {FileKind::Snns, FileKind::Matlab}) {
        const WriteOutcome trained = writeSetFile(kind, directory + "/" + tag + "-train", polygons.view(), training);
        const WriteOutcome tested = writeSetFile(kind, directory + "/" + tag + "-test", polygons.view(), test);
        if (!trained.written() || !tested.written()) throw std::runtime_error(trained.reason + tested.reason);
    }
}

std::map<std::string, std::string> filesIn(const std::filesystem::path& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            transcript::maskDates(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    return files;
}

class TwoThreads : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { write_seams::refuseUnnamedFiles(GetParam()); }
    void TearDown() override { write_seams::refuseUnnamedFiles(false); }
};

TEST_P(TwoThreads, SameFilesAsOneAfterTheOther) {
    const ScratchDirectory scratch;
    std::filesystem::create_directory(scratch.path() / "apart");
    std::filesystem::create_directory(scratch.path() / "together");
    const std::string apart = (scratch.path() / "apart").string();
    const std::string together = (scratch.path() / "together").string();
    runJob(kJobs[0], apart, "a");
    runJob(kJobs[1], apart, "b");

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::string failure;
        std::thread other([&] {
            try {
                runJob(kJobs[1], together, "b");
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
        runJob(kJobs[0], together, "a");
        other.join();
        ASSERT_EQ(failure, "");
        const std::map<std::string, std::string> expected = filesIn(apart);
        const std::map<std::string, std::string> written = filesIn(together);
        ASSERT_EQ(written.size(), 8u);
        for (const auto& [name, content] : expected) {
            EXPECT_TRUE(written.count(name) == 1 && written.at(name) == content) << name << " differs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, TwoThreads, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "NamedTemporaries" : "UnnamedFiles");
                         });

}  // namespace
