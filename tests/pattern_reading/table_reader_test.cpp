// The CSV, NumPy and svmlight files read back: every set gives the SNNS
// file's patterns, outputs and kind of set (the NumPy file the very doubles
// written), and the files the readers refuse, each with its one line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/pattern_files.hpp"
#include "support/file_text.hpp"
#include "support/pattern_files.hpp"
#include "support/scratch_directory.hpp"
#include "support/test_polygons.hpp"

namespace {

// Writes the same patterns in several formats, reads them back through readPatternFile and checks
// the resulting PatternSet or the exact text of the refusal. The acceptance tests use the SNNS
// file as the reference for the other three formats. The refusal tests start from good files that
// the fixture writes, spoil one thing in a copy, and expect that copy to be turned down. File
// names are relative, so each test has its ScratchDirectory in place before it writes anything.
const std::vector<FileKind> kAllKinds = {FileKind::Snns, FileKind::Csv, FileKind::Npy, FileKind::Svmlight};

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. After a
// refusal the set comes back as the reader left it, so callers check its size before they index
// it.
PatternSet readSet(const std::string& name) {
    PatternSet set;
    const PatternReadOutcome outcome = readPatternFile(name, set);
    EXPECT_TRUE(outcome.read) << outcome.refusal;
    return set;
}

// The set of `name` against the SNNS file's; the NumPy file's coordinates
// against the points written.
void expectSameSet(const std::string& base, const char* extension, const pattern_files::Points& points) {
    SCOPED_TRACE(base + extension);
    const PatternSet snns = readSet(base + ".pat");
    const PatternSet set = readSet(base + extension);
    // Size and width must agree before the loop, which indexes both sets by the same k and
    // compares outputUnits bytes. A failed ASSERT leaves only this helper; the calling test goes
    // on to its next extension.
    ASSERT_EQ(set.size, snns.size);
    ASSERT_EQ(set.outputUnits, snns.outputUnits);
    EXPECT_EQ(set.kind, snns.kind);
    // The text formats hold rounded decimals, so they can only match the SNNS file's own rounded
    // text: a third is written as 0.333333. The NumPy file holds whole doubles and has to return
    // the generated value bit for bit, which the SNNS file cannot show.
    const bool exact = std::strcmp(extension, ".npy") == 0;
    for (int k = 0; k < set.size; ++k) {
        ASSERT_EQ(set.xs[k], exact ? points.xs[k] : snns.xs[k]) << "pattern " << k;
        ASSERT_EQ(set.ys[k], exact ? points.ys[k] : snns.ys[k]) << "pattern " << k;
        // Outputs are one byte per unit, so outputUnits is also the number of bytes to compare.
        ASSERT_EQ(std::memcmp(set.outputsOf(k), snns.outputsOf(k), static_cast<std::size_t>(set.outputUnits)), 0)
            << "pattern " << k;
    }
}


struct PolygonCase {
    const char* name;
    std::vector<PolygonCorners> polygons;
    SetKind gridKind;
};

// Each case goes through three grids and one set of drawn points. Every write includes the SNNS
// file, because expectSameSet reads it as the reference.
TEST(TableReader, EveryFileGivesTheSnnsFilesSet) {
    const ScratchDirectory directory;
    const PolygonCorners wholeSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<PolygonCase> cases = {
        {"Triangle", {shapes::kTriangle}, SetKind::Training},
        {"TriangleAndLowerLeftSquare", {shapes::kTriangle, shapes::kLowerLeftSquare}, SetKind::Training},
        // Twelve polygons: labels of two digits.
        {"TwelvePolygons", shapes::manyTriangles(12), SetKind::Training},
        // No point outside every polygon: the svmlight file's largest label
        // is a polygon's, which it tells where that polygon shares a point
        // with another (on the 2 x 2 grid the triangle holds no point).
        {"WholeSquareAndTriangle", {wholeSquare, shapes::kTriangle}, SetKind::Training},
        // Every point in a hundred polygons: an svmlight line's labels alone
        // take some 290 bytes before its first feature.
        {"HundredWholeSquares", std::vector<PolygonCorners>(100, wholeSquare), SetKind::Training},
    };
    for (const PolygonCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPolygons polygons(c.polygons);
        polygons.withLines();
        for (const auto& [nx, ny] : {std::pair{2, 2}, std::pair{11, 7}, std::pair{100, 101}}) {
            // On the 2 x 2 grid the triangle holds no point, so no point of WholeSquareAndTriangle
            // would carry two labels, and nothing in the svmlight file would tell that its largest
            // label is a polygon's. The condition looks at the first polygon, so the case of a
            // hundred squares skips this grid too.
            if (c.polygons.front() == wholeSquare && nx == 2) continue;
            const pattern_files::Points grid = pattern_files::writeGrid("grid", polygons, nx, ny, kAllKinds);
            for (const char* extension : {".csv", ".npy", ".svm"}) expectSameSet("grid", extension, grid);
            // expectSameSet only compares the kind with what the SNNS file gave; naming the kind
            // here also catches both readers being wrong in the same way.
            EXPECT_EQ(readSet("grid.npy").kind, SetKind::Training);
        }
        const pattern_files::Points drawn = pattern_files::drawnPoints(5000, 17);
        pattern_files::writeTestPoints("test", polygons, drawn, kAllKinds);
        for (const char* extension : {".csv", ".npy", ".svm"}) expectSameSet("test", extension, drawn);
        EXPECT_EQ(readSet("test.csv").kind, SetKind::Test);
    }
}

// One spoiled file: change receives the whole content of the good file source and returns what is
// to be written in its place. The reason starts with the line number, as in "2: ...".
struct Refusal {
    const char* name;
    const char* source;
    std::function<std::string(std::string)> change;
    std::string reason;  // after "NAME:"
};

// The strings are captured by value, since the returned function runs long after the arguments are
// gone.
std::function<std::string(std::string)> replacing(std::string from, std::string to) {
    return [from, to](std::string text) { return file_text::replaced(std::move(text), from, to); };
}
// A text shorter than the cut comes back whole.
std::function<std::string(std::string)> cutAt(std::size_t bytes) {
    return [bytes](std::string text) { return text.substr(0, bytes); };
}
std::function<std::string(std::string)> appending(std::string tail) {
    return [tail](std::string text) { return text + tail; };
}
std::function<std::string(std::string)> replacedBy(std::string content) {
    return [content](const std::string&) { return content; };
}
// The NumPy file with the double at byte offset set to value.
std::function<std::string(std::string)> doubleAt(std::size_t offset, double value) {
    // The eight bytes from offset on must lie inside the file; nothing here checks it. They are
    // copied as the machine holds them, which matches the header's '<f8' on a little-endian
    // machine.
    return [offset, value](std::string text) {
        std::memcpy(text.data() + offset, &value, sizeof value);
        return text;
    };
}

class TableRefusals : public ::testing::Test {
protected:
    // Runs anew before each TEST_F. The expected texts below depend on this grid: 12 patterns, Y
    // running fastest from (0, 0) to (0, 0.333333), and the first point in polygon 2 only. Another
    // grid or other polygons would change line numbers, byte counts and the strings being
    // replaced.
    void SetUp() override {
        TestPolygons polygons({shapes::kTriangle, shapes::kLowerLeftSquare});
        polygons.withLines();
        // 12 patterns: two polygons, three outputs, rows of 5 doubles after a
        // header of 128 bytes.
        pattern_files::writeGrid("grid", polygons, 3, 4, kAllKinds);
    }

    void expectRefusals(const std::vector<Refusal>& cases) {
        for (const Refusal& refusal : cases) {
            SCOPED_TRACE(refusal.name);
            const std::string source = file_text::read(refusal.source);
            // The copy keeps the extension of its source, and its name is the start of the
            // expected refusal, for example "bad.csv:2: ...".
            const std::string name = std::string("bad") + std::filesystem::path(refusal.source).extension().string();
            // The temporary stream closes at the end of this statement, so the content is on disk
            // before the reader opens it. Binary mode keeps the NumPy bytes and the "\r\n" case as
            // they are.
            std::ofstream(name, std::ios::binary) << refusal.change(source);
            PatternSet set;
            const PatternReadOutcome outcome = readPatternFile(name, set);
            EXPECT_FALSE(outcome.read);
            EXPECT_EQ(outcome.refusal, name + ":" + refusal.reason);
            // A refusal must leave no patterns behind, even when the fault comes in the last line
            // after eleven good ones.
            EXPECT_EQ(set.size, 0);
        }
    }

    // As a member it is built before SetUp writes the grid and lasts until the test body has
    // ended.
    const ScratchDirectory directory_;
};

// Files that only begin like the new formats are not taken for them.
TEST_F(TableRefusals, LookalikesOfTheNewFormats) {
    // The doubled backslash puts the four characters \x93 in the message, not the byte itself.
    const std::string notAPatternFile =
        "1: non e' un file di pattern: la prima riga non e' quella di un file SNNS "
        "(\"SNNS pattern definition file V1.4\"), MATLAB (\"% Matlab pattern definition file V5.2\"), CSV "
        "(\"x,y,poligono_1,...,nessuno\"), NumPy (\"\\x93NUMPY...\") o svmlight (\"1,2 1:X 2:Y\")";
    // The files keep their .csv, .svm or .npy extension and still get the general refusal, so the
    // extension alone does not settle the format.
    expectRefusals({
        {"CsvOfOtherColumns", "grid.csv", replacedBy("a,b,c\n0.1,0.2,1\n"), notAPatternFile},
        {"CsvWithCapitals", "grid.csv", replacing("x,y,", "X,Y,"), notAPatternFile},
        {"SvmlightOfOtherFeatures", "grid.svm", replacedBy("1 2:0.5 3:0.5\n"), notAPatternFile},
        {"SvmlightWithAFloatLabel", "grid.svm", replacedBy("1.0 1:0.5 2:0.5\n"), notAPatternFile},
        {"NumbersOnly", "grid.svm", replacedBy("3 1 0.5 0.5\n"), notAPatternFile},
        {"OtherMagic", "grid.npy", replacing("NUMPY", "NUMPZ"), notAPatternFile},
    });
}

TEST_F(TableRefusals, CsvFiles) {
    expectRefusals({
        {"HeaderOnly", "grid.csv", cutAt(std::string("x,y,poligono_1,poligono_2,nessuno\n").size()),
         "2: nessun pattern dopo l'intestazione"},
        {"NoPolygonColumn", "grid.csv", replacing("x,y,poligono_1,poligono_2,nessuno", "x,y,nessuno"),
         "1: servono almeno 2 unita' di uscita: una per poligono e quella di nessun poligono"},
        {"PolygonsOutOfOrder", "grid.csv", replacing("poligono_1,poligono_2", "poligono_2,poligono_1"),
         "1: atteso \",poligono_1\", trovato \",poligono_2,poligono_1,n\""},
        {"OtherLastColumn", "grid.csv", replacing("nessuno", "none"),
         "1: atteso \",nessuno\", trovato \",none\""},
        {"WindowsLineEnds", "grid.csv", replacing("nessuno\n", "nessuno\r\n"),
         "1: atteso la fine della riga, trovato il byte 0x0D"},
        {"OutputMissing", "grid.csv", replacing("0.000000,0.000000,0,1,0\n", "0.000000,0.000000,0,1\n"),
         "2: atteso \",\", trovato la fine della riga"},
        {"OutputTwo", "grid.csv", replacing("0.000000,0.000000,0,1,0", "0.000000,0.000000,0,2,0"),
         "2: atteso un'uscita 0 o 1, trovato \"2,0\""},
        {"OutputsAgainstTheRule", "grid.csv", replacing("0.000000,0.000000,0,1,0", "0.000000,0.000000,0,0,0"),
         "2: pattern 1: nessun poligono lo contiene, ma l'uscita di nessun poligono e' 0"},
        {"CoordinateAboveOne", "grid.csv", replacing("0.000000,0.000000,", "1.500000,0.000000,"),
         "2: il valore 1.500000 e' maggiore di uno"},
        {"BlankAfterAComma", "grid.csv", replacing("0.000000,0.000000,", "0.000000, 0.000000,"),
         "2: atteso un numero, trovato \" 0.000000,0,1,0\""},
        {"CutInALine", "grid.csv", [](std::string text) { return text.substr(0, text.size() - 3); },
         "13: il file finisce qui, atteso \",\""},
        {"TextAfterTheLastLine", "grid.csv", appending("fine\n"), "14: atteso un numero, trovato \"fine\""},
    });
}

TEST_F(TableRefusals, SvmlightFiles) {
    expectRefusals({
        {"LabelZero", "grid.svm", replacing("2 1:0.000000 2:0.000000", "0 1:0.000000 2:0.000000"),
         "1: le etichette contano da 1"},
        {"LabelsDescending", "grid.svm", [](std::string text) { return "2,1 1:0.5 2:0.5\n" + text; },
         "1: etichetta 1 dopo 2: le etichette vanno in ordine crescente, ciascuna una volta"},
        {"LabelTwice", "grid.svm", [](std::string text) { return "1,1 1:0.5 2:0.5\n" + text; },
         "1: etichetta 1 dopo 1: le etichette vanno in ordine crescente, ciascuna una volta"},
        {"LabelBeyondAnInt", "grid.svm", [](std::string text) { return "99999999999 1:0.5 2:0.5\n" + text; },
         "1: numero troppo grande"},
        {"LabelOfTheLargestInt", "grid.svm", [](std::string text) { return "2147483647 1:0.5 2:0.5\n" + text; },
         "1: etichetta 2147483647 oltre la massima, 10000"},
        {"LabelBeyondTheLargest", "grid.svm", [](std::string text) { return "3,10001 1:0.5 2:0.5\n" + text; },
         "1: etichetta 10001 oltre la massima, 10000"},
        // 7013 patterns of 10000 outputs take 70 MB, more than 64 bytes for
        // each of the 98 KB of the file (290 bytes of the grid's 12 lines, 7000
        // lines of 14 and one of 18).
        {"OutputsTooManyForTheFile", "grid.svm",
         [](std::string text) {
             for (int k = 0; k < 7000; ++k) text += "1 1:0.5 2:0.5\n";
             return text + "10000 1:0.5 2:0.5\n";
         },
         "7014: 7013 pattern di 10000 uscite: troppe per i 98308 byte del file"},
        {"FeaturesSwapped", "grid.svm", replacing("2 1:0.000000 2:0.333333", "2 2:0.333333 1:0.000000"),
         "2: atteso \" 1:\", trovato \" 2:0.333333 1:0.000000\""},
        {"ThirdFeature", "grid.svm", replacing("2 1:0.000000 2:0.000000", "2 1:0.000000 2:0.000000 3:1"),
         "1: atteso la fine della riga, trovato \" 3:1\""},
        {"StrayComma", "grid.svm", replacing("2 1:0.000000 2:0.333333", "2, 1:0.000000 2:0.333333"),
         "2: atteso un numero, trovato \" 1:0.000000 2:0.333333\""},
        {"CoordinateAboveOne", "grid.svm", replacing("2 1:0.000000 2:0.000000", "2 1:2.000000 2:0.000000"),
         "1: il valore 2.000000 e' maggiore di uno"},
        {"CutInALine", "grid.svm", [](std::string text) { return text.substr(0, text.size() - 4); },
         "12: il file finisce qui, atteso la fine della riga"},
        {"TextAfterTheLastLine", "grid.svm", appending("fine\n"), "13: atteso un numero, trovato \"fine\""},
    });
}

// Within the svmlight reader's bounds: the largest label in a short file, and
// outputs past 64 MiB from a file long enough for them.
TEST(TableReader, SvmlightAtItsBounds) {
    const ScratchDirectory directory;
    std::string wideLabels;
    // Thirty-two labels make a line of 183 bytes. 7000 such lines are 1281000 bytes, which at 64
    // outputs per byte allow 81984000; the table needs 7000 x 10001 = 70007000, past 64 MiB but
    // within that allowance. Shorter lines could tip the case into a refusal.
    for (int label = 9969; label <= 10000; ++label) wideLabels += (wideLabels.empty() ? "" : ",") + std::to_string(label);
    const struct {
        const char* name;
        std::string line;
        int lines;
        // Alone on its line, label 10000 is the output of no polygon, giving 10000 units. Beside
        // other labels it must be a polygon's, so one more unit follows it.
        int outputUnits;
    } cases[] = {
        {"LargestLabelAlone", "10000 1:0.500000 2:0.250000\n", 1, 10000},
        {"WideTableOfALongFile", wideLabels + " 1:0.500000 2:0.250000\n", 7000, 10001},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::string text;
        for (int k = 0; k < row.lines; ++k) text += row.line;
        file_text::write("wide.svm", text);
        const PatternSet set = readSet("wide.svm");
        ASSERT_EQ(set.size, row.lines);
        ASSERT_EQ(set.outputUnits, row.outputUnits);
        // 0.5 and 0.25 are exact in binary, so plain equality holds even after the trip through
        // text. The last pattern is the one checked, as it lies at the far end of the table.
        EXPECT_EQ(set.xs[row.lines - 1], 0.5);
        EXPECT_EQ(set.ys[row.lines - 1], 0.25);
        const unsigned char* outputs = set.outputsOf(row.lines - 1);
        EXPECT_EQ(outputs[10000 - 1], 1);  // label 10000
        EXPECT_EQ(outputs[0], 0);
    }
}

constexpr std::size_t kNpyHeader = 128;
// X, Y, two polygon outputs and the output of no polygon, at byte offsets 0, 8, 16, 24 and 32 of a
// row.
constexpr std::size_t kNpyRow = 5 * 8;

TEST_F(TableRefusals, NpyFiles) {
    const std::string wrongShape = "1: non e' un array di pattern: l'intestazione NumPy non e' \"{'descr': '<f8', "
                                   "'fortran_order': False, 'shape': (N, C), }\"";
    expectRefusals({
        {"CutInThePrelude", "grid.npy", cutAt(7), "1: il file finisce qui, atteso l'intestazione NumPy"},
        {"VersionTwo", "grid.npy", replacing(std::string("NUMPY\x01\x00", 7), std::string("NUMPY\x02\x00", 7)),
         "1: formato NumPy versione 2.0: si legge solo la 1.0"},
        {"OtherType", "grid.npy", replacing("'<f8'", "'<f4'"), wrongShape},
        {"BigEndian", "grid.npy", replacing("'<f8'", "'>f8'"), wrongShape},
        {"FortranOrder", "grid.npy", replacing("False", "True "), wrongShape},
        {"OneDimension", "grid.npy", replacing("(12, 5)", "(60,)  "), wrongShape},
        {"PaddingNotOurs", "grid.npy", replacing("}  ", "} \t"), wrongShape},
        {"NoRows", "grid.npy", replacing("(12, 5), }", "(0, 5), } "), "1: nessun pattern annunciato"},
        {"ThreeColumns", "grid.npy", replacing("(12, 5)", "(20, 3)"),
         "1: servono almeno 4 colonne: X, Y, una per poligono e quella di nessun poligono"},
        {"RowsBeyondTheFile", "grid.npy", replacing("(12, 5)", "(13, 5)"),
         "1: 13 righe di 5 valori non sono i 608 byte del file"},
        {"CutInARow", "grid.npy", cutAt(kNpyHeader + 3 * kNpyRow + 4),
         "1: 12 righe di 5 valori non sono i 252 byte del file"},
        {"BytesAfterTheRows", "grid.npy", appending("x"), "1: 12 righe di 5 valori non sono i 609 byte del file"},
        {"CoordinateNegative", "grid.npy", doubleAt(kNpyHeader + 2 * kNpyRow, -0.5),
         "1: pattern 3: la coordinata -0.5 e' fuori dal quadrato unitario"},
        {"CoordinateNotANumber", "grid.npy", doubleAt(kNpyHeader + kNpyRow + 8, std::nan("")),
         "1: pattern 2: la coordinata nan e' fuori dal quadrato unitario"},
        {"OutputHalf", "grid.npy", doubleAt(kNpyHeader + 16, 0.5), "1: pattern 1: l'uscita 1 vale 0.5, non 0 ne' 1"},
        {"OutputsAgainstTheRule", "grid.npy", doubleAt(kNpyHeader + 32, 1.0),
         "1: pattern 1: l'uscita di nessun poligono e' 1, ma anche quella del poligono 2"},
    });
}

}  // namespace
