// Files that are not pattern files as the program writes them, each refused
// with its one line: the file's name, the line and what is wrong there. The
// files start as the writers' own and are then cut, altered or replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "formats/pattern_files.hpp"
#include "support/file_text.hpp"
#include "support/pattern_files.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"

namespace {

// The text with its first `from` replaced by `to`.
std::function<std::string(std::string)> replacing(std::string from, std::string to) {
    // Both strings are captured by copy, because the change runs only when expectRefusals reaches
    // its row and these parameters are gone by then.
    return [from, to](std::string text) { return file_text::replaced(std::move(text), from, to); };
}

// The text up to and including the first `end`.
std::function<std::string(std::string)> cutAfter(std::string end) {
    return [end](std::string text) {
        const std::size_t at = text.find(end);
        // A marker that is not in the source ends the test with an exception. Without this check
        // npos + end.size() would wrap round: for the 12 characters of "No. of input" the first 11
        // of the file would be kept, a cut at the wrong place.
        if (at == std::string::npos) throw std::runtime_error("no \"" + end + "\" in the file");
        return text.substr(0, at + end.size());
    };
}

std::function<std::string(std::string)> replacedBy(std::string content) {
    return [content](const std::string&) { return content; };
}

// One row of a case table. The reason begins with the line number where the message has one, since
// expectRefusals puts only the file's name and a colon before it. It may hold "{size}" once, for a
// byte count known only after the change.
struct Refusal {
    const char* name;
    const char* source;  // the written file it starts from
    std::function<std::string(std::string)> change;
    std::string reason;  // after "NAME:"
};

// GoogleTest builds a new fixture for each test, so each begins with newly written files.
// expectRefusals leaves those alone and puts the altered text in a file of its own.
class PatternRefusals : public ::testing::Test {
protected:
    void SetUp() override {
        TestPolygons polygons({shapes::kTriangle, shapes::kLowerLeftSquare});
        polygons.withLines();
        // 12 patterns in one block; 150 test points in two blocks, at
        // X = 0.001, 0.002, ... and Y = 0.5.
        pattern_files::writeGrid("grid", polygons, 3, 4);
        pattern_files::Points line;
        for (int i = 1; i <= 150; ++i) {
            // Steps of 0.001 give each point its own six-decimal text, so a message that quotes
            // "P3 = [0.101000" shows point 101, the first after a full block of 100.
            line.xs.push_back(0.001 * i);
            line.ys.push_back(0.5);
        }
        pattern_files::writeTestPoints("line", polygons, line);
    }

    void expectRefusals(const std::vector<Refusal>& cases) {
        for (const Refusal& refusal : cases) {
            SCOPED_TRACE(refusal.name);
            const std::string source = file_text::read(refusal.source);
            const std::string name = std::string("bad") + std::filesystem::path(refusal.source).extension().string();
            // The stream is a temporary, closed at the end of this statement, so the whole text is
            // in the file before it is read or measured. Opening it empties what an earlier case
            // left under the same name, and binary mode keeps line ends as the case made them.
            std::ofstream(name, std::ios::binary) << refusal.change(source);
            PatternSet set;
            const PatternReadOutcome outcome = readPatternFile(name, set);
            std::string reason = refusal.reason;
            // The size is that of the altered file, not the source: 2000000000 in place of 12
            // makes it 8 bytes longer. The 6 below is the length of "{size}".
            if (const std::size_t at = reason.find("{size}"); at != std::string::npos) {
                reason.replace(at, 6, std::to_string(std::filesystem::file_size(name)));
            }
            EXPECT_FALSE(outcome.read);
            EXPECT_EQ(outcome.refusal, name + ":" + reason);
            EXPECT_EQ(set.size, 0);
        }
    }

    const ScratchDirectory directory_;
};

// Every format named with its first line.
const std::string kNotAPatternFile =
    "1: non e' un file di pattern: la prima riga non e' quella di un file SNNS "
    "(\"SNNS pattern definition file V1.4\"), MATLAB (\"% Matlab pattern definition file V5.2\"), CSV "
    "(\"x,y,poligono_1,...,nessuno\"), NumPy (\"\\x93NUMPY...\") o svmlight (\"1,2 1:X 2:Y\")";

TEST_F(PatternRefusals, NotPatternFilesAtAll) {
    // The first line decides, not the extension: polygon corners in bad.pat are refused with the
    // list of known first lines. An empty file gets a message of its own. The binary text is given
    // with its length of 16, since as a plain literal it would end at its first NUL, after 8
    // bytes.
    expectRefusals({
        {"Empty", "grid.pat", replacedBy(""), "1: il file e' vuoto"},
        {"PolygonFile", "grid.pat", replacedBy("0.1 0.1\n0.9 0.1\n0.5 0.8\n"), kNotAPatternFile},
        {"Binary", "grid.pat", replacedBy(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), kNotAPatternFile},
        {"WindowsLineEnds", "grid.pat",
         [](std::string text) {
             // The search goes on past the two characters just put in. From at + 1 it would find
             // the same line feed again and never end.
             for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
                 text.replace(at, 1, "\r\n");
             }
             return text;
         },
         kNotAPatternFile},
        {"OtherSnnsVersion", "grid.pat", replacing("V1.4", "V3.2"), kNotAPatternFile},
    });
}

TEST_F(PatternRefusals, SnnsFiles) {
    expectRefusals({
        // The header.
        {"DateLineMissing", "grid.pat", replacing("generated at ", "\ngenerated at "),
         "2: atteso \"generated at \", trovato la fine della riga"},
        {"CutInTheHeader", "grid.pat", cutAfter("No. of input"),
         "6: atteso \"No. of input units : 2\", trovato \"No. of input\" e la fine del file"},
        {"CountZero", "grid.pat", replacing("patterns : 12", "patterns : 0"), "5: nessun pattern annunciato"},
        {"CountNotANumber", "grid.pat", replacing("patterns : 12", "patterns : dodici"),
         "5: atteso un numero, trovato \"dodici\""},
        {"CountBeyondInt", "grid.pat", replacing("patterns : 12", "patterns : 99999999999"), "5: numero troppo grande"},
        {"CountBeyondTheFile", "grid.pat", replacing("patterns : 12", "patterns : 2000000000"),
         "5: 2000000000 pattern annunciati non stanno nei {size} byte del file"},
        {"CountBeyondTheFileForItsOutputs", "grid.pat", replacing("patterns : 12", "patterns : 50"),
         "7: 50 pattern di 3 uscite non stanno nei {size} byte del file"},
        {"ThreeInputs", "grid.pat", replacing("input units : 2", "input units : 3"),
         "6: atteso \"No. of input units : 2\", trovato \"No. of input units : 3\""},
        {"OneOutput", "grid.pat", replacing("output units : 3", "output units : 1"),
         "7: servono almeno 2 unita' di uscita: una per poligono e quella di nessun poligono"},
        {"NoEmptyLineAfterTheCounts", "grid.pat", replacing("units : 3\n\n", "units : 3\n"),
         "8: atteso una riga vuota, trovato \"0.000000 0.000000  0 1 0\""},
        // The count against the lines.
        {"CountOneMore", "grid.pat", replacing("patterns : 12", "patterns : 13"),
         "21: il file finisce dopo 12 dei 13 pattern annunciati"},
        {"CountOneLess", "grid.pat", replacing("patterns : 12", "patterns : 11"), "20: piu' pattern dei 11 annunciati"},
        {"CutAfterALine", "grid.pat", cutAfter("0.500000 1.000000  0 0 1\n"),
         "17: il file finisce dopo 8 dei 12 pattern annunciati"},
        {"CutInALine", "grid.pat", cutAfter("0.500000 0.0"), "13: il file finisce qui, atteso due spazi"},
        {"OutputsOneMore", "grid.pat", replacing("output units : 3", "output units : 4"),
         "9: atteso uno spazio, trovato la fine della riga"},
        {"OutputsOneLess", "grid.pat", replacing("output units : 3", "output units : 2"),
         "9: atteso la fine della riga, trovato \" 0\""},
        {"TextAfterTheLastLine", "grid.pat", [](std::string text) { return text + "fine\n"; },
         "21: atteso la fine del file, trovato \"fine\""},
        // The values.
        {"AboveOne", "grid.pat", replacing("1.000000 1.000000", "1.500000 1.000000"),
         "20: il valore 1.500000 e' maggiore di uno"},
        {"Negative", "grid.pat", replacing("0.000000 0.000000", "-0.00000 0.000000"),
         "9: atteso un numero, trovato \"-0.00000 0.000000  0 1 0\""},
        {"ValueLongerThanAnyWritten", "grid.pat",
         replacing("0.500000 0.333333", "0." + std::string(300, '0') + "5 0.333333"), "14: valore troppo lungo"},
        {"DecimalComma", "grid.pat", replacing("0.500000 0.333333", "0,500000 0.333333"),
         "14: atteso uno spazio, trovato \",500000 0.333333  1 1 0\""},
        {"OutputTwo", "grid.pat", replacing("  0 1 0\n", "  0 2 0\n"), "9: atteso un'uscita 0 o 1, trovato \"2 0\""},
        {"ThreeBlanks", "grid.pat", replacing("0.000000 0.000000  0", "0.000000 0.000000   0"),
         "9: atteso un'uscita 0 o 1, trovato \" 0 1 0\""},
        {"Tab", "grid.pat", replacing("0.000000 0.000000  0", "0.000000\t0.000000  0"),
         "9: atteso uno spazio, trovato il byte 0x09"},
        {"NulByte", "grid.pat", replacing("0.666667  1 0 0", std::string("0.666667 \0 1 0 0", 16)),
         "15: atteso due spazi, trovato \" \" e il byte 0x00"},
        // The no-polygon output against the polygon outputs.
        {"NoPolygonOutputAlsoOne", "grid.pat", replacing("  0 1 0\n", "  0 1 1\n"),
         "9: pattern 1: l'uscita di nessun poligono e' 1, ma anche quella del poligono 2"},
        {"NoPolygonOutputZero", "grid.pat", replacing("  0 0 1\n", "  0 0 0\n"),
         "11: pattern 3: nessun poligono lo contiene, ma l'uscita di nessun poligono e' 0"},
    });
}

TEST_F(PatternRefusals, MatlabTrainingScripts) {
    expectRefusals({
        {"CutInTheHeader", "grid.m", cutAfter("% No. of pattern"),
         "5: atteso \"No. of patterns : \", trovato \"No. of pattern\" e la fine del file"},
        {"OnePercentLine", "grid.m", replacing("% \n% \n", "% \n"),
         "4: atteso \"% \", trovato \"% No. of patterns : 12\""},
        {"CutInAnInputBlock", "grid.m", cutAfter("P1 = [0.000000 0.000000"),
         "9: il file finisce qui, atteso uno spazio"},
        {"OneXValueLess", "grid.m", replacing("P1 = [0.000000 ", "P1 = ["),
         "9: P1: la riga delle X ha 11 valori, attesi 12"},
        {"OneXValueMore", "grid.m", replacing("P1 = [", "P1 = [0.000000 "),
         "9: P1: la riga delle X ha piu' dei 12 valori attesi"},
        {"OneYValueLess", "grid.m", replacing("      0.000000 0.333333", "      0.333333"),
         "10: P1: la riga delle Y ha 11 valori, attesi 12"},
        {"NoIndent", "grid.m", replacing(";\n      0.000000 0.333333", ";\n0.000000 0.333333"),
         "10: atteso uno spazio, trovato \"0.000000 0.333333 0.6666\""},
        {"BlockNumberedTwo", "grid.m", replacing("P1 = [", "P2 = ["),
         "9: atteso \"P1 = [\", trovato \"P2 = [0.000000 0.000000 \""},
        {"GroupOfAnotherBlock", "grid.m", replacing("PA1=[P1]", "PA1=[P2]"), "12: atteso \"P1\", trovato \"P2];\""},
        {"TestInputMatrix", "grid.m", replacing("P=[PA1];", "tst.P=[PA1];"),
         "16: atteso una riga vuota, trovato \"T1 = [0 0 0 0 0 1 1 0 0 \""},
        {"CutBeforeTheTargets", "grid.m", cutAfter("P=[PA1];\n\n"), "16: il file finisce qui, atteso \"T1 = [\""},
        {"OneTargetLess", "grid.m", replacing("T1 = [0 0 0 0 0 1 1", "T1 = [0 0 0 0 1 1"),
         "16: T1: la riga del poligono 1 ha 11 valori, attesi 12"},
        {"TargetTwo", "grid.m", replacing("      1 1 0 0", "      1 2 0 0"),
         "17: atteso un'uscita 0 o 1, trovato \"2 0 0 1 1 0 0 0 0 0 0 ;\""},
        {"NoPolygonOutputAlsoOne", "grid.m", replacing("      0 0 1 1 0 0 0 1", "      1 0 1 1 0 0 0 1"),
         "18: pattern 1: l'uscita di nessun poligono e' 1, ma anche quella del poligono 2"},
        {"CutBeforeTheLastBracket", "grid.m", cutAfter("T=[TA1"), "22: il file finisce qui, atteso \"];\""},
        {"TestTargetMatrix", "grid.m", replacing("\nT=[TA1];", "\ntst.T=[TA1];"),
         "22: atteso \"T=[TA1\", trovato \"tst.T=[TA1];\" e la fine del file"},
        {"TextAfterTheEnd", "grid.m", [](std::string text) { return text + "\nT2 = [];"; },
         "23: atteso la fine del file, trovato \"T2 = [];\" e la fine del file"},
    });
}

// 150 points, two blocks; every one on the lower left square's top edge.
TEST_F(PatternRefusals, MatlabTestScripts) {
    // The announced count sets how many values each block must have, 100 and then the rest: 250
    // asks for 100 in P2 and finds 50, while 120 asks for 20 and finds more. Long quotes in the
    // messages stop after 24 characters.
    expectRefusals({
        {"SecondBlockNumberedThree", "line.m", replacing("P2 = [", "P3 = ["),
         "12: atteso \"P2 = [\", trovato \"P3 = [0.101000 0.102000 \""},
        {"CountMore", "line.m", replacing("patterns : 150", "patterns : 250"),
         "12: P2: la riga delle X ha 50 valori, attesi 100"},
        {"CountLess", "line.m", replacing("patterns : 150", "patterns : 120"),
         "12: P2: la riga delle X ha piu' dei 20 valori attesi"},
        {"GroupWithoutTheSecondBlock", "line.m", replacing("PA1=[P1,P2]", "PA1=[P1]"),
         "15: atteso \",P2\", trovato \"];\""},
        {"OneEmptyLineBeforeTheTargets", "line.m", replacing("tst.P=[PA1];\n\n\n", "tst.P=[PA1];\n\n"),
         "19: atteso una riga vuota, trovato \"T1 = [0 0 0 0 0 0 0 0 0 \""},
        {"TrainingTargetMatrix", "line.m", replacing("tst.T=[TA1];", "T=[TA1];"),
         "30: atteso \"tst.T=[TA1\", trovato \"T=[TA1];\" e la fine del file"},
    });
}

TEST_F(PatternRefusals, FilesThatCannotBeRead) {
    std::filesystem::create_directory("folder.pat");
    PatternSet set;
    // The folder can be opened and fails only when read, so its message has a line number; the
    // missing file fails at opening and has none. The closing English words are the system's own
    // error text, as Linux gives it.
    EXPECT_EQ(readPatternFile("folder.pat", set).refusal, "folder.pat:1: errore di lettura: Is a directory");
    EXPECT_EQ(readPatternFile("missing.pat", set).refusal,
              "missing.pat: impossibile aprire il file: No such file or directory");
}

// What an editor may add, blank lines at the end, changes nothing.
TEST_F(PatternRefusals, BlankLinesAtTheEndAccepted) {
    for (const char* name : {"grid.pat", "grid.m", "line.m"}) {
        // grid.pat already ends with a line feed, so both of these make empty lines. The scripts
        // end without one, so there the first only closes the last line and the second makes the
        // empty line.
        std::ofstream(std::string("more-") + name, std::ios::binary) << file_text::read(name) << "\n\n";
        PatternSet set;
        const PatternReadOutcome outcome = readPatternFile(std::string("more-") + name, set);
        EXPECT_TRUE(outcome.read) << outcome.refusal;
    }
}

}  // namespace
