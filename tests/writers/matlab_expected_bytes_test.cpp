// The bytes a MATLAB script is expected to take after its header, which is
// the space the fast writer sets aside for it: exactly what both variants write, for set sizes
// on both sides of every block, group, separator and digit boundary.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"
#include "files/parallel_section.hpp"
#include "pattern_format/matlab_format.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/fast_matlab_layout.hpp"
#include "writers/fast/fast_matlab_writer.hpp"

namespace {

// The bytes after the header's last line, "% No. of output units : %d\n\n".
unsigned long long bodyBytes(const std::string& script) {
    const std::size_t units = script.find("% No. of output units : ");
    const std::size_t end = script.find("\n\n", units);
    return script.size() - (end + 2);
}

struct Size {
    int nx;
    int ny;
};

// 4, 100 and 1000 patterns (the separators), 20000 and 20100 (groups),
// 100 000 (1000 blocks), 200 000 (ten groups).
const Size kGridSizes[] = {{2, 2}, {10, 10}, {10, 100}, {100, 200}, {201, 100}, {100, 1000}, {400, 500}};
// The same boundaries for drawn points, one either side, and the empty set
// that a small fraction gives.
const int kDrawnCounts[] = {0, 1, 99, 100, 101, 999, 1000, 1001, 19999, 20000, 20001, 99999, 100001};

const TestPolygons& twoPolygons() {
    static TestPolygons polygons{shapes::kTriangle, shapes::kLowerLeftSquare};
    static const bool lined = (polygons.withLines(), true);
    (void)lined;
    return polygons;
}

TEST(MatlabExpectedBytes, ExactlyWhatTheTrainingVariantWrites) {
    const ScratchDirectory scratch;
    const TestPolygons& polygons = twoPolygons();
    for (const Size& size : kGridSizes) {
        const int n = size.nx * size.ny;
        ASSERT_TRUE(writeFastMatlab("grid.m", polygons.view(), TrainingSet{GridPoints{size.nx, size.ny}, n}).written());
        EXPECT_EQ(bodyBytes(file_text::read("grid.m")), matlab::expectedBodyBytes(n, 2, matlab::Variant::Training))
            << n << " patterns";
    }
}

TEST(MatlabExpectedBytes, ExactlyWhatTheTestVariantWrites) {
    const ScratchDirectory scratch;
    const TestPolygons& polygons = twoPolygons();
    for (const int n : kDrawnCounts) {
        std::vector<double> xs(static_cast<std::size_t>(n) + 1);
        std::vector<double> ys(xs.size());
        for (int k = 0; k < n; ++k) {
            xs[k] = (k % 997) / 997.0;
            ys[k] = (k % 89) / 89.0;
        }
        ASSERT_TRUE(
            writeFastMatlab("drawn.m", polygons.view(), TestSet{n, DrawnPoints::given(xs.data(), ys.data())}).written());
        EXPECT_EQ(bodyBytes(file_text::read("drawn.m")), matlab::expectedBodyBytes(n, 2, matlab::Variant::Test))
            << n << " patterns";
    }
}

// The group statements with their matrix, which the fast writers hand to
// their threads as one chunk between the input and the target blocks: the
// bytes announced for them are the bytes written, for both kinds of first
// group and both matrices.
TEST(MatlabExpectedBytes, GroupsTakeTheBytesAnnounced) {
    using namespace matlab;
    for (const int n : {1, 99, 100, 101, 999, 1000, 1001, 19999, 20000, 20001, 20100, 200001, 2000000, 16000000}) {
        for (const FirstGroup first : {FirstGroup::Plain, FirstGroup::AfterBreak}) {
            for (const std::string_view matrix : {matlab_format::kTrainingInputMatrix, matlab_format::kTestTargetMatrix}) {
                const std::size_t announced = groupsBytes(n, first, matrix, matlab_format::kInputMatrixEnd);
                ChunkText text;
                ASSERT_TRUE(text.allocate(announced + 1));
                text.clear(0);
                writeGroups(text, n, matlab_format::kInputLetter, first, matrix, matlab_format::kInputMatrixEnd);
                ASSERT_FALSE(text.overflowed());
                EXPECT_EQ(text.text().size(), announced) << n << " patterns, " << matrix;
            }
        }
    }
}

// The group statements cut into chunks for the threads, the matrix
// statement and the text after it in a chunk of their own: each chunk takes
// the bytes announced for it, none much more than 2 MiB, and one after
// another they are writeGroups' text, also for the largest set, whose text
// would be some 300 MB as one chunk.
TEST(MatlabExpectedBytes, GroupChunksAreTheGroupsInPieces) {
    using namespace matlab;
    constexpr std::size_t kMostChunkBytes = std::size_t{5} << 19;
    for (const int n : {1, 12800, 12801, 20000000, 200000000, 2147483647}) {
        for (const FirstGroup first : {FirstGroup::Plain, FirstGroup::AfterBreak}) {
            const GroupRanges ranges(n, matlab_format::kTargetLetter, first, matlab_format::kTestTargetMatrix,
                                     matlab_format::kTargetMatrixEnd, matlab_format::kTargetsBreak);
            const std::size_t whole =
                groupsBytes(n, first, matlab_format::kTestTargetMatrix, matlab_format::kTargetMatrixEnd) +
                matlab_format::kTargetsBreak.size();
            // The largest set's text is checked chunk by chunk against its announced length only.
            const bool compared = n <= 200000000;
            ChunkText all;
            if (compared) {
                ASSERT_TRUE(all.allocate(whole + 1));
                all.clear(0);
                ranges.formatAll(all);
                ASSERT_EQ(all.text().size(), whole) << n;
            }
            std::size_t offset = 0;
            for (int i = 0; i < ranges.chunkCount(); ++i) {
                const std::size_t announced = ranges.chunkBytes(i);
                ASSERT_LE(announced, kMostChunkBytes) << n << " patterns, chunk " << i;
                ChunkText chunk;
                ASSERT_TRUE(chunk.allocate(announced + 1));
                chunk.clear(0);
                ranges.format(chunk, i);
                ASSERT_FALSE(chunk.overflowed());
                ASSERT_EQ(chunk.text().size(), announced) << n << " patterns, chunk " << i;
                if (compared) {
                    ASSERT_EQ(chunk.text(), all.text().substr(offset, announced)) << n << " patterns, chunk " << i;
                }
                offset += announced;
            }
            EXPECT_EQ(offset, whole) << n << " patterns";
        }
    }
}

}  // namespace
