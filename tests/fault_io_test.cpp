// I/O faults through the real binary: a pattern file that cannot be created
// and a write that fails, in each of the four writers, and a polygon file that
// opens but cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fault_checks.hpp"
#include "support/transcript.hpp"

namespace {

const std::string kTestQuestion = "\nSi desidera creare il file per il test set? (s/n) ";
const std::string kContinueQuestion = "\nSi desidera creare altri file? (s/n) ";

struct Writer {
    const char* name;
    std::string beforeName;  // the answers up to the name question
    std::string prompt;
    std::string extension;
    std::string afterName;   // the answers after a file is written
    std::string nextQuestion;
};

// 60 x 60 points: every one of the four files is far larger than the
// file-size limit below, the console output far smaller.
std::vector<Writer> writers() {
    const std::string grid = "c\nsquare.pol\n60\n60\n";
    return {
        {"SnnsTraining", grid + "s\ns\n", "\nInserire il nome del file del train set per SNNS (senza estensione): ",
         ".pat", "n\nn\n", kTestQuestion},
        {"MatlabTraining", grid + "m\ns\n",
         "\nInserire il nome del file del train set per MATLAB (senza estensione): ", ".m", "n\nn\n", kTestQuestion},
        {"SnnsTest", grid + "s\nn\ns\n1\n", "\nInserire il nome del file del test set per SNNS (senza estensione): ",
         ".pat", "n\n", kContinueQuestion},
        {"MatlabTest", grid + "m\nn\ns\n1\n",
         "\nInserire il nome del file del test set per MATLAB (senza estensione): ", ".m", "n\n", kContinueQuestion},
    };
}

constexpr unsigned long long kFileSizeLimit = 8192;

enum class Fault { CannotCreate, WriteFails };

struct IoCase {
    Writer writer;
    Fault fault;
};

void PrintTo(const IoCase& c, std::ostream* os) {
    *os << c.writer.name << (c.fault == Fault::CannotCreate ? " cannot create" : " write fails");
}

std::vector<IoCase> ioCases() {
    std::vector<IoCase> cases;
    for (const Writer& writer : writers()) {
        cases.push_back({writer, Fault::CannotCreate});
        cases.push_back({writer, Fault::WriteFails});
    }
    return cases;
}

class WriterFault : public testing::TestWithParam<IoCase> {};

// A name inside a missing directory: the message with the full name, the same
// question again, and the next name is written.
// A file-size limit: the message with the system's reason, the incomplete
// file removed, the same question again; the input then ends there.
TEST_P(WriterFault, ReportsRemovesAndAsksAgain) {
    const Writer& w = GetParam().writer;
    const std::vector<transcript::Fixture> fixtures = {transcript::fixtureFile("square.pol")};
    if (GetParam().fault == Fault::CannotCreate) {
        const transcript::Result result = transcript::run(w.beforeName + "missing/x\ngood\n" + w.afterName, fixtures);
        EXPECT_EQ(result.exitStatus, 0);
        const std::string expected =
            w.prompt + "\nImpossibile creare il file missing/x" + w.extension + "\n" + w.prompt + w.nextQuestion;
        EXPECT_NE(result.output.find(expected), std::string::npos) << result.output;
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(result.files.begin()->first, "good" + w.extension);
    } else {
        const transcript::Result result =
            transcript::run(w.beforeName + "big\n", fixtures, transcript::Limits{0, kFileSizeLimit, 120});
        EXPECT_EQ(result.exitStatus, 255);
        const std::string expected = w.prompt + "\nErrore nella scrittura del file big" + w.extension +
                                     ": File too large\n" + w.prompt + "\nProgramma abortito!\n";
        EXPECT_TRUE(faults::endsWith(result.output, expected)) << result.output;
        EXPECT_TRUE(result.files.empty()) << result.files.begin()->first;
    }
}

INSTANTIATE_TEST_SUITE_P(FourWriters, WriterFault, testing::ValuesIn(ioCases()),
                         [](const testing::TestParamInfo<IoCase>& info) {
                             return std::string(info.param.writer.name) +
                                    (info.param.fault == Fault::CannotCreate ? "CannotCreate" : "WriteFails");
                         });

// The training name kept for the test set's check is the one written, not the
// one that failed.
TEST(WriterFaultNames, TheTestCheckUsesTheNameActuallyWritten) {
    const transcript::Result result = transcript::run(
        "c\nsquare.pol\n3\n3\ns\ns\nmissing/a\nb\ns\n1\nmissing/a\nb\nc\nn\n", {transcript::fixtureFile("square.pol")});
    EXPECT_EQ(result.exitStatus, 0);
    const std::string testPrompt = "\nInserire il nome del file del test set per SNNS (senza estensione): ";
    // missing/a is not refused as the training name: it fails to be created;
    // b is refused; c is written.
    const std::string expected = testPrompt + "\nImpossibile creare il file missing/a.pat\n" + testPrompt +
                                 "\nNome file gia' usato per il train set. Inserirne un altro: " + kContinueQuestion;
    EXPECT_NE(result.output.find(expected), std::string::npos) << result.output;
    std::vector<std::string> names;
    for (const auto& [name, content] : result.files) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"b.pat", "c.pat"}));
}

struct PolygonFileCase {
    const char* name;
    std::string fileName;
    std::string output;
    int exitStatus;
};

void PrintTo(const PolygonFileCase& c, std::ostream* os) { *os << c.name; }

class UnreadablePolygonFile : public testing::TestWithParam<PolygonFileCase> {};

// A directory opens for reading but yields no characters: a read error, not an
// empty polygon file. Without the extension the name is refused first.
TEST_P(UnreadablePolygonFile, EndsWithItsMessage) {
    const PolygonFileCase& c = GetParam();
    const transcript::Result result = transcript::run("c\n" + c.fileName + "\n", {{c.fileName, "", true}});
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_TRUE(faults::endsWith(result.output,
                                 "\nInserire il file dei poligoni (deve avere estensione .pol): " + c.output))
        << result.output;
    EXPECT_TRUE(result.files.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Directories, UnreadablePolygonFile,
    testing::Values(PolygonFileCase{"DirectoryNamedPol", "dir.pol",
                                    "\nIl file non esiste e/o errore nella lettura\n\nProgramma abortito!\n", 235},
                    PolygonFileCase{"DirectoryWithoutExtension", "dir",
                                    "\nL'estensione del file non e' corretta\n\nProgramma abortito!\n", 236}),
    [](const testing::TestParamInfo<PolygonFileCase>& info) { return info.param.name; });

}  // namespace
