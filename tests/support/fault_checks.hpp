#pragma once
// Shared by the fault tests: a whole dialogue run in process, and the check
// that every pattern file a cut or failed session left is whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/exit_status.hpp"
#include "dialogue/main_dialogue.hpp"
#include "support/console_capture.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "support/transcript.hpp"

namespace faults {

struct Session {
    int exitStatus = 0;
    std::string output;
    std::map<std::string, std::string> files;  // name -> content, date text masked
};

// Runs the dialogue in process in the scratch directory with the given
// polygon files in place; afterwards the directory is empty again.
inline Session runInProcess(const std::string& input, const ScratchDirectory& scratch,
                            const std::vector<transcript::Fixture>& fixtures = {}) {
    for (const transcript::Fixture& fixture : fixtures) {
        std::ofstream(scratch.path() / fixture.name, std::ios::binary) << fixture.content;
    }
    Session session;
    {
        ConsoleCapture console(input);
        session.exitStatus = exitCode(Dialogo(console));
        session.output = console.output();
    }
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        const std::string name = entry.path().filename().string();
        bool isFixture = false;
        for (const transcript::Fixture& fixture : fixtures) isFixture = isFixture || fixture.name == name;
        if (isFixture) continue;
        session.files[name] = transcript::maskDates(file_text::read(entry.path()));
    }
    scratch.empty();
    return session;
}

// The layout of a file whose numbers are random: every digit masked.
inline std::string maskDigits(std::string text) {
    for (char& c : text) {
        if (c >= '0' && c <= '9') c = '#';
    }
    return text;
}

inline bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every file left must be one that the complete session writes, whole: under
// its full name or under a prefix of its base name (a name cut by the end of
// input), with the same content. Test sets are drawn at random, so for the
// base names in randomSets only the layout is compared.
inline void expectWholeFiles(const std::map<std::string, std::string>& left,
                             const std::map<std::string, std::string>& complete,
                             const std::vector<std::string>& randomSets, const std::string& context) {
    for (const auto& [name, content] : left) {
        const std::size_t dot = name.rfind('.');
        ASSERT_NE(dot, std::string::npos) << context << ": " << name;
        const std::string base = name.substr(0, dot);
        const std::string extension = name.substr(dot);
        const std::string* expected = nullptr;
        std::string expectedBase;
        for (const auto& [fullName, fullContent] : complete) {
            if (endsWith(fullName, extension) && fullName.rfind(base, 0) == 0 &&
                fullName.size() - extension.size() >= base.size()) {
                expected = &fullContent;
                expectedBase = fullName.substr(0, fullName.size() - extension.size());
            }
        }
        ASSERT_NE(expected, nullptr) << context << ": a file the complete session does not write: " << name;
        bool random = false;
        for (const std::string& set : randomSets) random = random || set == expectedBase;
        if (random) {
            EXPECT_EQ(maskDigits(content), maskDigits(*expected)) << context << ": " << name;
        } else {
            EXPECT_EQ(content, *expected) << context << ": " << name;
        }
    }
}

}  // namespace faults
