// Replays every input of fuzz/regressions (inputs a fuzzer once broke on) and
// of the seed corpus fuzz/corpus through the fuzz targets' own entry functions,
// so that a fault they found stays fixed in every build, the sanitizer one
// included. An invariant that fails aborts with its reason on stderr.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "../fuzz/fuzz_entries.hpp"

namespace fs = std::filesystem;

namespace {

struct Replay {
    std::string target;  // polygon_file, polygon_console or dialogue
    fs::path input;
};

void PrintTo(const Replay& replay, std::ostream* out) { *out << replay.target << " " << replay.input.string(); }

fs::path fuzzDirectory() { return fs::path(POLIGONI_FIXTURES).parent_path().parent_path() / "fuzz"; }

std::vector<Replay> replays() {
    std::vector<Replay> all;
    for (const char* set : {"regressions", "corpus"}) {
        for (const char* target : {"polygon_file", "polygon_console", "dialogue"}) {
            const fs::path directory = fuzzDirectory() / set / target;
            if (!fs::is_directory(directory)) continue;
            std::vector<fs::path> inputs;
            for (const auto& entry : fs::directory_iterator(directory)) inputs.push_back(entry.path());
            std::sort(inputs.begin(), inputs.end());
            for (const fs::path& input : inputs) all.push_back({target, input});
        }
    }
    return all;
}

std::string testName(const testing::TestParamInfo<Replay>& info) {
    std::string name = info.param.input.parent_path().parent_path().filename().string() + "_" + info.param.target +
                       "_" + info.param.input.filename().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

class FuzzReplay : public testing::TestWithParam<Replay> {};

TEST_P(FuzzReplay, RunsCleanThroughItsEntryFunction) {
    const std::string bytes = fuzzing::wholeFile(GetParam().input);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (GetParam().target == "polygon_file") {
        fuzzing::polygonFile(data, bytes.size());
    } else if (GetParam().target == "polygon_console") {
        fuzzing::polygonConsole(data, bytes.size());
    } else {
        const ScratchDirectory scratch;
        const int exitStatus = fuzzing::dialogueSession(data, bytes.size(), scratch);
        EXPECT_NE(exitStatus, 1) << "the session was skipped by the fuzz input filter, so it tests nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzReplay, testing::ValuesIn(replays()), testName);

TEST(FuzzReplaySet, FindsTheCommittedInputs) {
    // A moved directory would otherwise turn every replay into silence.
    EXPECT_GE(replays().size(), 9u);
}

}  // namespace
