// The space a writer announces before its lines: whatever the count, the file
// holds exactly what was written, and files that are not regular take the
// announcement without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/output_file.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"

namespace {

// A text longer than the file's buffer, so that it reaches the file in
// several writes.
std::string lines() {
    std::string text;
    for (int k = 0; text.size() < 3 * OutputFile::kBufferSize; ++k) text += std::to_string(k) + " 0.500000 1 0\n";
    return text;
}

struct Announced {
    const char* name;
    long long difference;  // announced bytes minus those written after the header
};

void PrintTo(const Announced& a, std::ostream* os) { *os << a.name; }

class AnnouncedSpace : public testing::TestWithParam<Announced> {};

TEST_P(AnnouncedSpace, FileHoldsExactlyWhatWasWritten) {
    const ScratchDirectory scratch;
    const std::string header = "SNNS pattern definition file V1.4\n";
    const std::string body = lines();
    OutputFile file((scratch.path() / "set.pat").string());
    ASSERT_TRUE(file.create());
    file.write(header);
    file.expect(static_cast<unsigned long long>(static_cast<long long>(body.size()) + GetParam().difference));
    file.write(body);
    ASSERT_TRUE(file.finish()) << file.reason();
    EXPECT_EQ(std::filesystem::file_size(scratch.path() / "set.pat"), header.size() + body.size());
    EXPECT_EQ(file_text::read(scratch.path() / "set.pat"), header + body);
}

INSTANTIATE_TEST_SUITE_P(Counts, AnnouncedSpace,
                         testing::Values(Announced{"Exact", 0}, Announced{"FarTooMany", 50'000'000},
                                         Announced{"OneTooMany", 1}, Announced{"TooFew", -1'000'000},
                                         Announced{"NoneOfTheBody", -static_cast<long long>(lines().size())}),
                         [](const testing::TestParamInfo<Announced>& info) { return std::string(info.param.name); });

// The space goes where the writer stands: announced twice, after partial
// writes, the file still ends where the writing ended.
TEST(AnnouncedSpace, AnnouncedAgainLaterInTheFile) {
    const ScratchDirectory scratch;
    const std::string body = lines();
    OutputFile file((scratch.path() / "set.m").string());
    ASSERT_TRUE(file.create());
    file.expect(10 * body.size());
    file.write(body);
    file.expect(body.size() / 2);
    file.write(body);
    ASSERT_TRUE(file.finish()) << file.reason();
    EXPECT_EQ(file_text::read(scratch.path() / "set.m"), body + body);
}

// A name that leads to a device: nothing can be set aside or cut there, and
// the writing still succeeds.
TEST(AnnouncedSpace, DeviceTakesTheAnnouncementWithoutHarm) {
    const ScratchDirectory scratch;
    std::filesystem::create_symlink("/dev/null", scratch.path() / "sink.pat");
    OutputFile file((scratch.path() / "sink.pat").string());
    ASSERT_TRUE(file.create());
    file.expect(1'000'000);
    file.write(lines());
    EXPECT_TRUE(file.finish()) << file.reason();
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.path() / "sink.pat"));
}

}  // namespace
