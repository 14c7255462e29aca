// Text typed by the user only ever travels as data: words full of printf
// directives are refused, compared, written into messages and used as file
// names literally, and nothing of them is interpreted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/transcript.hpp"

namespace {

// Runs sessions whose answers are full of % sequences and looks for the same characters in
// messages and file names. formatCases() supplies one session that completes and one whose write
// fails, and the parameterised test runs each with square.pol in place. Output is checked by
// fragments, the files left by their exact list of names.
struct FormatCase {
    const char* name;
    std::string input;
    // 4096 is less than the file of a 60 by 60 grid needs, so that write fails; the session that
    // completes passes 0.
    unsigned long long fileSizeLimit;
    int exitStatus;
    std::vector<std::string> outputParts;
    std::vector<std::string> filesWritten;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

std::vector<FormatCase> formatCases() {
    // After 0.9 for X2, "%s%n" is refused as Y2, the question comes again and 0.1 answers it.
    const std::string triangle = "0.1\n0.1\n\n0.9\n%s%n\n0.1\n\n0.5\n0.8\n\np\n";
    // "%s%n%d" names the SNNS training file and is refused when typed again for the test set, so
    // "%99999999s" names that one.
    return {
        {"EveryAnswer",
         "%n\nd\n" + triangle + "%d\nn\n%d\n3\n3\ne\ns\nnodir%n/%s\n%s%n%d\n%x%p%n\ns\n%f\n1\n%s%n%d\n%99999999s\n"
         "%x%p%n\n%%%c\nn\n",
         0,
         0,
         {"\nRisposta : \nE' stato inserito un carattere non valido.\n\nRisposta : ",
          "Y2 : \nE' stato inserito un carattere non valido\nY2 : ",
          "\nInserire i punti lungo l'asse X (almeno 2): \nErrore ! : Valore inserito non corretto\n",
          "\nImpossibile creare il file nodir%n/%s.pat\n",
          "\nInserire la percentuale di punti del test set, nell'intervallo (0,1]: "
          "\nE' stato inserito un carattere non valido.\n",
          "\nNome file gia' usato per il train set. Inserirne un altro: "},
         {"%%%c.m", "%99999999s.pat", "%s%n%d.pat", "%x%p%n.m"}},
        {"WriteFailureMessage", "c\nsquare.pol\n60\n60\ns\ns\n%n%s%d\n", 4096, 255,
         {"\nErrore nella scrittura del file %n%s%d.pat: File too large\n"}, {}},
    };
}

class FormatDirectives : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDirectives, AreTakenLiterally) {
    const FormatCase& c = GetParam();
    const transcript::Result result =
        transcript::run(c.input, {transcript::fixtureFile("square.pol")}, transcript::Limits{0, c.fileSizeLimit, 60});
    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.output;
    for (const std::string& part : c.outputParts) {
        EXPECT_NE(result.output.find(part), std::string::npos) << part << "\n---\n" << result.output;
    }
    std::vector<std::string> names;
    for (const auto& [name, content] : result.files) names.push_back(name);
    // The order counts as well, so filesWritten lists its names sorted by character code.
    EXPECT_EQ(names, c.filesWritten);
}

INSTANTIATE_TEST_SUITE_P(Sessions, FormatDirectives, testing::ValuesIn(formatCases()),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

}  // namespace
