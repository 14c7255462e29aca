// Command lines that cannot be carried out: each its one message on standard
// error, its status, nothing on standard output and no file left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/transcript.hpp"

namespace {

// Closes each message built by usage(). The expectations for a polygon file that is refused and
// for a pattern file that cannot be created are spelled without it, so those rows do not go
// through usage().
const std::string kHint = "Provare 'poligoni --help' per maggiori informazioni.\n";

// One row of the table: a command line and all that the program must answer to it. A row becomes a
// test of its own, so one failing line does not hide the others.
struct BadLine {
    // Becomes the end of the test's name, so GoogleTest requires it to be unique in the table and
    // made of letters, digits and underscores only.
    const char* name;
    std::vector<std::string> arguments;
    // The whole text of standard error, compared character by character: blank lines, the space
    // before "Errore" and the final newline all count.
    std::string errors;
    // 2 for a line refused for its options or values, 1 for a pattern file that cannot be created,
    // 235 for a polygon file that is missing, 236 for a wrong extension, 255 for a bad token or a
    // concave polygon.
    int exitStatus;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. Without it a failure would show the parameter as raw bytes instead of the row's name.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

// A usage error: the message, then the hint.
std::string usage(const std::string& message) { return "poligoni: " + message + "\n" + kHint; }

// A good command line with the arguments replaced or added after it.
std::vector<std::string> withTraining(std::vector<std::string> arguments) {
    // Has a polygon file, a grid and a training set, so whatever is appended is the only thing
    // wrong. As -p, -g and --train are already given, a row that needs another grid, or lacks one
    // of the three, spells out its whole line: adding "-g 4x4" here is the repeated option of
    // RepeatedOption.
    std::vector<std::string> line = {"-p", "square.pol", "-g", "3x3", "--train", "tr"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
}

// Takes the one item that was refused, blanks included, while the caller puts the whole value in
// front: "snns, npy" is quoted in full and then " npy" is named. There is no newline at the end
// because usage() adds it.
std::string unknownFormat(const std::string& item) {
    return "formato '" + item + "' sconosciuto: i formati sono snns, matlab, csv, npy, svmlight (oppure s, m, e, both)";
}

// The grid limits follow from keeping NX times NY within a 32-bit int, 2147483647. With Y at least
// 2, X may reach 2147483647 / 2 = 1073741823. With X = 3, Y may reach 715827882. With X = 46341, Y
// stops at 46340, since 46341 x 46340 = 2147441940 fits and 46341 x 46341 = 2147488281 does not.
// 99999999999 does not fit an int at all and must still get the range message. The highest seed is
// 4294967295, so its row uses the next number.
std::vector<BadLine> badLines() {
    // Some rows also pin which fault is told first. A seed out of range is reported although the
    // polygon file, grid and sets are missing too; "-v" alone is told of the polygon file before
    // the grid; missing.txt gets 235 rather than 236, so existence comes before the extension. An
    // abbreviation is reported under its full name, "--verb=1" as '--verbose', and "--ver=1" is
    // ambiguous before its value matters. The equal-names row gives a fraction as well, so that
    // the missing fraction cannot be the answer.
    return {
        {"UnknownLongOption", withTraining({"--bogus"}), usage("opzione non riconosciuta: '--bogus'"), 2},
        {"UnknownShortOption", withTraining({"-x"}), usage("opzione non riconosciuta: '-x'"), 2},
        {"UnknownLetterInACluster", withTraining({"-vq"}), usage("opzione non riconosciuta: '-q'"), 2},
        {"AmbiguousAbbreviation", withTraining({"--t", "te"}),
         usage("l'opzione '--t' e' ambigua: puo' essere '--train' o '--test'"), 2},
        {"AmbiguousAbbreviationWithAValue", withTraining({"--ver=1"}),
         usage("l'opzione '--ver' e' ambigua: puo' essere '--verbose' o '--version'"), 2},
        {"AbbreviationOfNoOption", withTraining({"--trains", "x"}), usage("opzione non riconosciuta: '--trains'"), 2},
        {"AbbreviatedFlagGivenAValue", withTraining({"--verb=1"}),
         usage("l'opzione '--verbose' non accetta un valore"), 2},
        {"AbbreviationMissingItsValue", withTraining({"--fr"}), usage("l'opzione '--fraction' richiede un valore"),
         2},
        {"MissingValueAtTheEnd", withTraining({"--test"}), usage("l'opzione '--test' richiede un valore"), 2},
        {"MissingValueOfAShortOption", {"--train", "tr", "-p", "square.pol", "-g"},
         usage("l'opzione '-g' richiede un valore"), 2},
        {"ValueGivenToAFlag", withTraining({"--verbose=1"}), usage("l'opzione '--verbose' non accetta un valore"), 2},
        {"Operand", withTraining({"extra"}), usage("argomento non previsto: 'extra'"), 2},
        {"OperandAfterTheEndOfOptions", withTraining({"--", "-v"}), usage("argomento non previsto: '-v'"), 2},
        {"RepeatedOption", withTraining({"-g", "4x4"}), usage("l'opzione '--grid' e' data piu' di una volta"), 2},
        {"GridWithoutY", {"-p", "square.pol", "-g", "201", "--train", "tr"},
         usage("-g '201': la griglia va data come NXxNY, per esempio 201x100"), 2},
        {"GridWithNothingAfterTheCross", {"-p", "square.pol", "-g", "201x", "--train", "tr"},
         usage("-g '201x': la griglia va data come NXxNY, per esempio 201x100"), 2},
        {"GridWithATail", {"-p", "square.pol", "--grid=201x100abc", "--train", "tr"},
         usage("--grid '201x100abc': la griglia va data come NXxNY, per esempio 201x100"), 2},
        {"GridWithADecimal", {"-p", "square.pol", "-g", "2.5x3", "--train", "tr"},
         usage("-g '2.5x3': la griglia va data come NXxNY, per esempio 201x100"), 2},
        {"GridXBelowTwo", {"-p", "square.pol", "-g", "1x100", "--train", "tr"},
         usage("-g '1x100': i punti lungo l'asse X devono essere da 2 a 1073741823"), 2},
        {"GridXAboveItsLimit", {"-p", "square.pol", "-g", "1073741824x2", "--train", "tr"},
         usage("-g '1073741824x2': i punti lungo l'asse X devono essere da 2 a 1073741823"), 2},
        {"GridXBeyondAnInt", {"-p", "square.pol", "-g", "99999999999x2", "--train", "tr"},
         usage("-g '99999999999x2': i punti lungo l'asse X devono essere da 2 a 1073741823"), 2},
        {"GridYBelowTwo", {"-p", "square.pol", "-g", "3x1", "--train", "tr"},
         usage("-g '3x1': i punti lungo l'asse Y devono essere da 2 a 715827882 (con 3 lungo l'asse X)"), 2},
        {"GridProductBeyondAnInt", {"-p", "square.pol", "-g", "46341x46341", "--train", "tr"},
         usage("-g '46341x46341': i punti lungo l'asse Y devono essere da 2 a 46340 (con 46341 lungo l'asse X)"), 2},
        // The format list: each item a name or a letter, none empty, none twice.
        {"UnknownFormat", withTraining({"-f", "xls"}), usage("-f 'xls': " + unknownFormat("xls")), 2},
        {"UnknownFormatInAList", withTraining({"--format", "snns,json"}),
         usage("--format 'snns,json': " + unknownFormat("json")), 2},
        {"FormatLetterOfNoFormat", withTraining({"-f", "csv,n"}), usage("-f 'csv,n': " + unknownFormat("n")), 2},
        {"FormatWithBlanks", withTraining({"-f", "snns, npy"}), usage("-f 'snns, npy': " + unknownFormat(" npy")), 2},
        {"EmptyFormat", withTraining({"--format="}), usage("--format '': manca il formato"), 2},
        {"EmptyFormatItem", withTraining({"-f", "snns,,npy"}), usage("-f 'snns,,npy': formato vuoto tra due virgole"),
         2},
        {"StrayCommaAtTheEnd", withTraining({"-f", "csv,"}), usage("-f 'csv,': virgola di troppo"), 2},
        {"StrayCommaAtTheStart", withTraining({"-f", ",csv"}), usage("-f ',csv': virgola di troppo"), 2},
        {"CommaAlone", withTraining({"-f", ","}), usage("-f ',': virgola di troppo"), 2},
        {"RepeatedFormat", withTraining({"-f", "npy,csv,npy"}),
         usage("-f 'npy,csv,npy': il formato npy e' chiesto due volte"), 2},
        {"RepeatedFormatByItsLetter", withTraining({"-f", "snns,S"}),
         usage("-f 'snns,S': il formato snns e' chiesto due volte"), 2},
        {"RepeatedFormatInBoth", withTraining({"-f", "matlab,both"}),
         usage("-f 'matlab,both': il formato matlab e' chiesto due volte"), 2},
        {"FractionZero", withTraining({"--test", "te", "--fraction", "0"}),
         usage("--fraction '0': la frazione deve essere nell'intervallo (0,1]"), 2},
        {"FractionAboveOne", withTraining({"--test", "te", "--fraction", "1.5"}),
         usage("--fraction '1.5': la frazione deve essere nell'intervallo (0,1]"), 2},
        {"FractionWithADecimalComma", withTraining({"--test", "te", "--fraction", "0,5"}),
         usage("--fraction '0,5': la frazione deve essere un numero decimale, per esempio 0.5"), 2},
        {"FractionNotANumber", withTraining({"--test", "te", "--fraction", "nan"}),
         usage("--fraction 'nan': la frazione deve essere un numero decimale, per esempio 0.5"), 2},
        {"NegativeSeed", withTraining({"--seed", "-1"}),
         usage("--seed '-1': il seme deve essere un intero da 0 a 4294967295"), 2},
        {"SeedBeyondUnsigned", {"--seed=4294967296"},
         usage("--seed '4294967296': il seme deve essere un intero da 0 a 4294967295"), 2},
        {"EmptyName", withTraining({"--test="}), usage("--test: il nome del file non puo' essere vuoto"), 2},
        {"TestNameEqualToTrainingName", withTraining({"--test", "tr", "--fraction", "0.5"}),
         usage("--test 'tr': nome file gia' usato per il train set"), 2},
        {"NoSetAsked", {"-p", "square.pol", "-g", "3x3"},
         usage("nessun set richiesto: indicare --train, --test o entrambi"), 2},
        {"TestWithoutFraction", withTraining({"--test", "te"}), usage("l'opzione --test richiede anche --fraction"), 2},
        {"FractionWithoutTest", withTraining({"--fraction", "0.5"}), usage("l'opzione --fraction vale solo con --test"),
         2},
        {"NoPolygonFile", {"-g", "3x3", "--train", "tr"}, usage("manca l'opzione --polygons (-p FILE.pol)"), 2},
        {"NoGrid", {"-p", "square.pol", "--train", "tr"}, usage("manca l'opzione --grid (-g NXxNY)"), 2},
        {"VerboseAlone", {"-v"}, usage("manca l'opzione --polygons (-p FILE.pol)"), 2},
        // The polygon file: the dialogue's own messages and statuses.
        {"MissingPolygonFile", {"-p", "missing.pol", "-g", "3x3", "--train", "tr"},
         "\nIl file non esiste e/o errore nella lettura\n\nProgramma abortito!\n", 235},
        {"MissingFileWithAWrongExtension", {"-p", "missing.txt", "-g", "3x3", "--train", "tr"},
         "\nIl file non esiste e/o errore nella lettura\n\nProgramma abortito!\n", 235},
        {"PolygonFileWithoutPolExtension", {"-p", "square.txt", "-g", "3x3", "--train", "tr"},
         "\nL'estensione del file non e' corretta\n\nProgramma abortito!\n", 236},
        {"PolygonFileWithABadToken", {"-p", "bad.pol", "-g", "3x3", "--train", "tr"},
         "\nFormato del file non corretto: e' stato inserito un carattere non valido\n\nProgramma abortito!\n", 255},
        {"ConcavePolygonFile", {"-p", "concave.pol", "-g", "3x3", "--train", "tr"},
         "\n Errore ! : Il poligono risultante sara' concavo\nProgramma abortito!\n", 255},
        // A file the system will not create, after the polygons were read.
        {"TrainingFileInAMissingDirectory", {"-p", "square.pol", "-g", "3x3", "--train", "nowhere/tr"},
         "\nImpossibile creare il file nowhere/tr.pat\n", 1},
    };
}

// Holds no state: everything a test needs comes from its row through GetParam().
class BadCommandLine : public testing::TestWithParam<BadLine> {};

// Checks the four results with EXPECT, not ASSERT, so a wrong message still lets the status, the
// output and the leftover files be reported in the same run.
TEST_P(BadCommandLine, MessageStatusAndNoFile) {
    const BadLine& c = GetParam();
    transcript::Invocation invocation;
    invocation.arguments = c.arguments;
    // The same valid polygon serves as square.pol and square.txt, so the extension is the only
    // thing that can be wrong with the second.
    const std::string square = transcript::fixtureFile("square.pol").content;
    // Every row gets all four files, whichever it names; missing.pol and missing.txt must stay out
    // of the list. bad.pol breaks off at a letter where a sixth number should be. In concave.pol
    // the first three corners turn left, while the fourth, (0.5, 0.2), lies inside the triangle
    // they form and makes the outline turn right there.
    invocation.fixtures = {{"square.pol", square},
                           {"square.txt", square},
                           {"bad.pol", "0.1 0.1 0.9 0.1 0.5 z\n"},
                           {"concave.pol", "0.1 0.1 0.9 0.1 0.9 0.9 0.5 0.2\n"}};
    const transcript::Result result = transcript::run(invocation);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.output, "");
    // The fixtures were handed to the run and the set is still expected empty, so it must list
    // only what the program left behind. The name after << is evaluated only when the check fails,
    // hence begin() is not dereferenced on an empty set.
    EXPECT_TRUE(result.files.empty()) << result.files.begin()->first;
}

// The lambda replaces GoogleTest's running numbers with the row's name, giving for instance
// Lines/BadCommandLine.MessageStatusAndNoFile/NoGrid. A new row in badLines() is enough to add a
// test.
INSTANTIATE_TEST_SUITE_P(Lines, BadCommandLine, testing::ValuesIn(badLines()),
                         [](const testing::TestParamInfo<BadLine>& info) { return info.param.name; });

}  // namespace
