// A polygon file read whole, by name, from an open stream, from its text in
// memory or from its words held in memory: the same polygons, the same text
// the dialogue shows and the same status whichever way it comes, the engine's
// part of the text bare of the run's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/exit_status.hpp"
#include "console/run_end.hpp"
#include "polygons/polygon_input.hpp"
#include "support/scratch_directory.hpp"
#include "support/temporary_file.hpp"

namespace {

// Reads each case's text by three routes and holds every result to the same expected row of input
// state, message, exit status and polygon count. The parameterised test writes the text to disk
// and to a temporary stream, and also passes it directly as a string; expectRead does the
// comparing. When polygons result, VisPol must also give the same for the by-name and in-memory
// reads. A separate test covers the failures that depend on the file name.
constexpr const char* kAborted = "\nProgramma abortito!\n";

struct FileCase {
    const char* name;
    std::string content;
    PolygonInput input;
    std::string text;
    ExitStatus exitStatus;
    int polygons;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

const FileCase kCases[] = {
    {"Square", "0.25 0.25\n0.75 0.25\n0.75 0.75\n0.25 0.75\n", PolygonInput::Complete, "", ExitStatus::Done, 1},
    {"TwoPolygons", "0.1 0.1 0.9 0.1 0.5 0.8 p 0.2 0.3 0.4 0.3 0.3 0.5", PolygonInput::Complete, "", ExitStatus::Done, 2},
    {"BadCharacter", "0.1 0.1 0.9 x",
     PolygonInput::GivenUp,
     std::string("\nFormato del file non corretto: e' stato inserito un carattere non valido\n") + kAborted,
     ExitStatus::Aborted, 0},
    {"AboveOne", "0.1 2", PolygonInput::GivenUp,
     std::string("\nFormato del file non corretto: il valore numerico e' maggiore di uno\n") + kAborted,
     ExitStatus::Aborted, 0},
    {"RepeatedVertex", "0.1 0.1 0.1 0.1", PolygonInput::GivenUp,
     std::string("\n Errore ! : Il vertice e' gia' stato inserito") + kAborted, ExitStatus::Aborted, 0},
    {"Aligned", "0.1 0.1 0.5 0.1 0.9 0.1", PolygonInput::GivenUp,
     std::string("\n Errore ! : Ci sono tre vertici allineati") + kAborted, ExitStatus::Aborted, 0},
    {"Concave", "0.1 0.1 0.9 0.1 0.9 0.9 0.5 0.2", PolygonInput::GivenUp,
     std::string("\n Errore ! : Il poligono risultante sara' concavo") + kAborted, ExitStatus::Aborted, 0},
    {"TooFewVertices", "0.1 0.1 0.5 0.5 p", PolygonInput::GivenUp,
     std::string("\n Errore ! : Numero di vertici del poligono inferiore a 3\n") + kAborted, ExitStatus::Aborted, 0},
    {"Empty", "", PolygonInput::GivenUp,
     std::string("\n Errore ! : Numero di vertici del poligono inferiore a 3\n") + kAborted, ExitStatus::Aborted, 0},
    {"GivenUpByQ", "0.1 0.1 q", PolygonInput::GivenUp, kAborted, ExitStatus::Aborted, 0},
};

class WholePolygonFile : public testing::TestWithParam<FileCase> {};

// What the dialogue shows and ends with for a read: the reader's messages,
// then the run's end when the read failed.
RunEnd shownFor(const PolygonFileRead& read) {
    if (read.input == PolygonInput::Complete) return {read.text, ExitStatus::Done};
    const RunEnd end = runEndOf(read.input);
    return {read.text + end.text, end.status};
}

void expectRead(const PolygonFileRead& read, const FileCase& c, const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(read.input, c.input);
    EXPECT_EQ(read.text.find("Programma abortito"), std::string::npos) << read.text;
    const RunEnd shown = shownFor(read);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.status, c.exitStatus);
    EXPECT_EQ(read.polygons.count(), c.polygons);
    if (c.polygons == 0) {
        EXPECT_EQ(read.polygons.head(), nullptr);
    } else {
        ASSERT_NE(read.polygons.head(), nullptr);
        EXPECT_NE(read.polygons.head()->rette, nullptr);  // the lines are made
    }
}

TEST_P(WholePolygonFile, SameByNameFromAStreamAndFromMemory) {
    const FileCase& c = GetParam();
    const ScratchDirectory scratch;
    std::ofstream(scratch.path() / "shapes.pol", std::ios::binary) << c.content;
    const PolygonFileRead byName = readPolygonFile("shapes.pol");
    expectRead(byName, c, "by name");
    TemporaryFile file(c.content);
    expectRead(readPolygonFile(file.file), c, "from an open stream");
    const PolygonFileRead fromText = readPolygonText(c.content);
    expectRead(fromText, c, "from memory");
    if (c.polygons > 0) {
        EXPECT_EQ(VisPol(fromText.polygons.head(), fromText.polygons.count()),
                  VisPol(byName.polygons.head(), byName.polygons.count()));
    }
    std::vector<std::string> words;
    std::istringstream tokens(c.content);
    for (std::string word; tokens >> word;) words.push_back(word);
    const PolygonFileRead fromWords = readPolygonWords(words);
    expectRead(fromWords, c, "from its words");
    if (c.polygons > 0) {
        EXPECT_EQ(VisPol(fromWords.polygons.head(), fromWords.polygons.count()),
                  VisPol(byName.polygons.head(), byName.polygons.count()));
    }
}

// Held in memory a word is judged whole: an empty word or one with a blank
// inside, which no file's token can be, is refused, not skipped or cut.
TEST(PolygonWords, EveryWordJudgedWhole) {
    const std::string refused = "\nFormato del file non corretto: e' stato inserito un carattere non valido\n";
    for (const std::vector<std::string>& words : {std::vector<std::string>{"0.1", "", "0.9", "0.1", "0.5", "0.8"},
                                                  std::vector<std::string>{"0.1", "0.1 ", "0.9", "0.1", "0.5", "0.8"},
                                                  std::vector<std::string>{"0.1", "0.1", "0.9\n0.1", "0.5", "0.8"}}) {
        const PolygonFileRead read = readPolygonWords(words);
        EXPECT_EQ(read.input, PolygonInput::GivenUp);
        EXPECT_EQ(read.text, refused);
        EXPECT_EQ(read.polygons.count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WholePolygonFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// The name is the only thing a stream or a text lacks: its checks come first.
TEST(PolygonFileName, MissingThenWrongExtension) {
    const ScratchDirectory scratch;
    const PolygonFileRead missing = readPolygonFile("absent.pol");
    EXPECT_EQ(missing.input, PolygonInput::FileUnreadable);
    EXPECT_EQ(missing.text, "");
    EXPECT_EQ(failureMessage(missing.input), "Il file non esiste e/o errore nella lettura");
    EXPECT_EQ(shownFor(missing).text, "\nIl file non esiste e/o errore nella lettura\n\nProgramma abortito!\n");
    EXPECT_EQ(shownFor(missing).status, ExitStatus::PolygonFileUnreadable);

    std::ofstream(scratch.path() / "shapes.txt") << "0.1 0.1 0.9 0.1 0.5 0.8\n";
    const PolygonFileRead wrong = readPolygonFile("shapes.txt");
    EXPECT_EQ(wrong.input, PolygonInput::BadExtension);
    EXPECT_EQ(wrong.text, "");
    EXPECT_EQ(failureMessage(wrong.input), "L'estensione del file non e' corretta");
    EXPECT_EQ(shownFor(wrong).text, "\nL'estensione del file non e' corretta\n\nProgramma abortito!\n");
    EXPECT_EQ(shownFor(wrong).status, ExitStatus::PolygonFileName);
    EXPECT_EQ(wrong.polygons.count(), 0);
}

}  // namespace
