// A pattern file written over an old one, in both placements: until it is
// finished the name holds the old file, and nothing but the temporary name
// (where there is one) is seen beside it; finished, the name holds the new
// file alone; abandoned, the old one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "files/output_file.hpp"
#include "files/staged_file.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "the old file\n";

std::set<std::string> namesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

// Longer than the buffer, so that much of it is on disk before the end.
std::string body() {
    std::string text;
    while (text.size() < 3 * OutputFile::kBufferSize) text += "0.250000 0.750000  1 0\n";
    return text;
}

enum class Placement { Unnamed, TemporaryName };
enum class End { Finished, Abandoned };

struct Case {
    const char* name;
    Placement placement;
    End end;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Replacement : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { write_seams::refuseUnnamedFiles(GetParam().placement == Placement::TemporaryName); }
    void TearDown() override { write_seams::refuseUnnamedFiles(false); }
};

TEST_P(Replacement, NameHoldsTheOldFileUntilTheNewOneIsComplete) {
    const Case& c = GetParam();
    const ScratchDirectory scratch;
    std::ofstream(scratch.path() / "set.pat") << kOld;
    const std::string text = body();
    {
        OutputFile file((scratch.path() / "set.pat").string());
        ASSERT_TRUE(file.create());
        file.expect(text.size());
        file.write(text);
        EXPECT_EQ(file_text::read(scratch.path() / "set.pat"), kOld);
        const std::set<std::string> during = namesIn(scratch.path());
        if (c.placement == Placement::Unnamed) {
            EXPECT_EQ(during, std::set<std::string>{"set.pat"});
        } else {
            ASSERT_EQ(during.size(), 2u);
            const std::string temporary = *during.begin();  // ".set.pat.XXXXXX" sorts first
            EXPECT_EQ(temporary.rfind(".set.pat.", 0), 0u) << temporary;
            EXPECT_EQ(temporary.size(), std::string(".set.pat.").size() + 6) << temporary;
        }
        if (c.end == End::Finished) {
            ASSERT_TRUE(file.finish()) << file.reason();
        } else {
            file.abandon();
        }
    }
    EXPECT_EQ(namesIn(scratch.path()), std::set<std::string>{"set.pat"});
    EXPECT_EQ(file_text::read(scratch.path() / "set.pat"), c.end == End::Finished ? text : kOld);
}

// Destroyed unfinished, as when a writer returns early, it is abandoned.
TEST_P(Replacement, UnfinishedFileLeavesTheOldOne) {
    const ScratchDirectory scratch;
    std::ofstream(scratch.path() / "set.m") << kOld;
    {
        OutputFile file((scratch.path() / "set.m").string());
        ASSERT_TRUE(file.create());
        file.write(body());
    }
    EXPECT_EQ(namesIn(scratch.path()), std::set<std::string>{"set.m"});
    EXPECT_EQ(file_text::read(scratch.path() / "set.m"), kOld);
}

INSTANTIATE_TEST_SUITE_P(Placements, Replacement,
                         testing::Values(Case{"UnnamedFinished", Placement::Unnamed, End::Finished},
                                         Case{"UnnamedAbandoned", Placement::Unnamed, End::Abandoned},
                                         Case{"TemporaryNameFinished", Placement::TemporaryName, End::Finished},
                                         Case{"TemporaryNameAbandoned", Placement::TemporaryName, End::Abandoned}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The file's own permissions survive its replacement, under either placement.
TEST(Replacement, ModeOfTheOldFileKept) {
    for (const bool named : {false, true}) {
        write_seams::refuseUnnamedFiles(named);
        const ScratchDirectory scratch;
        const fs::path path = scratch.path() / "set.pat";
        const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
        std::ofstream(path) << kOld;
        fs::permissions(path, mode);
        OutputFile file(path.string());
        ASSERT_TRUE(file.create());
        file.write("new\n");
        ASSERT_TRUE(file.finish());
        EXPECT_EQ(fs::status(path).permissions(), mode) << (named ? "temporary name" : "unnamed");
        EXPECT_EQ(file_text::read(path), "new\n");
    }
    write_seams::refuseUnnamedFiles(false);
}

}  // namespace
