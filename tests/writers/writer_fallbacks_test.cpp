// The writers where what they would like to have cannot be had: no helper
// thread, or only one; no working storage at all (no chunk buffers, no
// tables, the small buffer in place of the large one), or none after the
// large buffer; both at once. Each run writes every format of both sets of
// many chunks, and each file is the one written with everything at hand.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "common/allocation.hpp"
#include "common/parallel_ranges.hpp"
#include "formats/set_files.hpp"
#include "sets/pattern_sets.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"
#include "support/transcript.hpp"

namespace {

struct Fallback {
    const char* name;
    int threadsFailFrom;     // thread_seams::failThreadsFrom, 0 for none
    long workingFailsFrom;   // allocation::failWorkingFrom, 0 for none
};

const Fallback kFallbacks[] = {
    {"NoHelperThread", 1, 0},
    {"OneHelperThread", 2, 0},
    {"NoWorkingStorage", 0, 1},
    {"NothingAfterTheLargeBuffer", 0, 2},
    {"NoThreadNorWorkingStorage", 1, 1},
};

// Both sets, every format, as name -> text with the dates masked.
std::map<std::string, std::string> writeAll(const ScratchDirectory& directory, const TestPolygons& polygons) {
    const TrainingSet training = makeTrainingSet(1000, 640);
    const TestSet test = makeTestSet(1000, 640, 1.0, 99);
    std::map<std::string, std::string> files;
    for (const FileFormat& format : fileFormats()) {
        const std::string trainingBase = (directory.path() / "train").string();
        const std::string testBase = (directory.path() / "test").string();
        EXPECT_TRUE(writeSetFile(format.kind, trainingBase, polygons.view(), training).written());
        EXPECT_TRUE(writeSetFile(format.kind, testBase, polygons.view(), test).written());
        for (const std::string& base : {trainingBase, testBase}) {
            const std::string name = fileNameOf(format.kind, base);
            files[name] = transcript::maskDates(file_text::read(name));
        }
    }
    return files;
}

TEST(WriterFallbacks, EachGivesTheFilesOfARunWithEverythingAtHand) {
    const ScratchDirectory directory;
    TestPolygons polygons(shapes::kThreeOverlapping);
    polygons.withLines();
    const std::map<std::string, std::string> reference = writeAll(directory, polygons);
    ASSERT_EQ(reference.size(), 10u);
    for (const Fallback& fallback : kFallbacks) {
        SCOPED_TRACE(fallback.name);
        thread_seams::failThreadsFrom(fallback.threadsFailFrom);
        allocation::failWorkingFrom(fallback.workingFailsFrom);
        const long callsBefore = allocation::workingCalls();
        const std::map<std::string, std::string> files = writeAll(directory, polygons);
        const long calls = allocation::workingCalls() - callsBefore;
        thread_seams::failThreadsFrom(0);
        allocation::failWorkingFrom(0);
        // Every file asks for its buffer, the fast paths for more: there was
        // storage to refuse.
        EXPECT_GT(calls, 10);
        for (const auto& [name, text] : reference) {
            EXPECT_TRUE(files.at(name) == text) << name;
        }
    }
}

}  // namespace
