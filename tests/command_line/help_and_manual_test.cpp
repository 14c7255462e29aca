// --help, --version and the manual page: the help lists every option and
// exit status, the page describes the same ones and passes mandoc's lint, and
// the page's examples run in the clients they name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "support/shell_command.hpp"
#include "support/transcript.hpp"

namespace {

// Both macros used here, this one and POLIGONI_VERSION, must be defined by the build as string
// literals.
const std::string kManualPage = std::string(POLIGONI_SOURCE_DIR) + "/doc/poligoni.1";

transcript::Result run(std::vector<std::string> arguments) {
    transcript::Invocation invocation;
    invocation.arguments = std::move(arguments);
    return transcript::run(invocation);
}

// Empty lines inside the text are kept, and a newline at the very end adds no empty line after it.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The spellings in the help's option lines, "  -p, --polygons=FILE.pol  ..."
// or "      --train=NOME  ...": "-p", "--polygons", "--train", ...
std::set<std::string> helpOptions(const std::string& help) {
    std::set<std::string> options;
    for (const std::string& line : linesOf(help)) {
        const std::size_t start = line.find_first_not_of(' ');
        // Column 2 is an option with a short spelling, column 6 one with only a long spelling;
        // other indents are wrapped descriptions. A blank line gives npos, which fails the column
        // test before line[start] is read.
        if ((start != 2 && start != 6) || line[start] != '-') continue;
        // Two blanks end the spellings and begin the description. If there is no description the
        // length is larger than what is left and substr stops at the end of the line.
        std::istringstream words(line.substr(start, line.find("  ", start) - start));
        // "-p," is cut to "-p" and "--polygons=FILE.pol" to "--polygons".
        for (std::string word; words >> word;) options.insert(word.substr(0, word.find_first_of(",=")));
    }
    return options;
}

// The help's exit statuses, "  235  ...": "235", ...
std::vector<std::string> helpStatuses(const std::string& help) {
    std::vector<std::string> statuses;
    for (const std::string& line : linesOf(help)) {
        // For "  235  ..." the scan from column 2 stops at 5, so three digits are taken. A line
        // shorter than two characters gives npos, as does one that ends in digits; both are
        // refused before line[end] is read.
        const std::size_t end = line.find_first_not_of("0123456789", 2);
        if (line.rfind("  ", 0) == 0 && end > 2 && end != std::string::npos && line[end] == ' ') {
            statuses.push_back(line.substr(2, end - 2));
        }
    }
    return statuses;
}

// The options that the page's OPZIONI section gives a paragraph: the words
// that begin with "\-" on the line after each ".TP".
std::set<std::string> pageOptions(const std::string& page) {
    // The page must have this section; its text runs to the next .SH, or to the end of the page if
    // it is the last.
    const std::size_t start = page.find(".SH OPZIONI");
    const std::vector<std::string> lines = linesOf(page.substr(start, page.find("\n.SH", start + 1) - start));
    std::set<std::string> options;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != ".TP") continue;
        std::istringstream words(lines[i + 1]);
        for (std::string word; words >> word;) {
            // Skips the macro name and the arguments, which do not begin with an escaped hyphen.
            if (word.rfind("\\-", 0) != 0) continue;
            std::string option;
            // Undoes the escapes while copying: "\-\-grid=NX" gives "--grid". Only '=' ends a name
            // here, so in the page a comma has to stand apart from the option, or it would become
            // part of it.
            for (std::size_t at = 0; at < word.size() && word[at] != '='; ++at) {
                if (word.compare(at, 2, "\\-") == 0) ++at;
                option += word[at];
            }
            options.insert(option);
        }
    }
    return options;
}

TEST(Help, UsageOptionsAndExitStatusesOnStandardOutput) {
    for (const char* spelling : {"--help", "-h"}) {
        const transcript::Result result = run({spelling});
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.errors, "");
        EXPECT_EQ(result.output.rfind("Uso: poligoni [--seed=N]\n", 0), 0u) << result.output;
        // Comparing whole sets catches an option that is missing and also one that was added to
        // the help but not here.
        EXPECT_EQ(helpOptions(result.output),
                  (std::set<std::string>{"-p", "--polygons", "-g", "--grid", "-f", "--format", "--train", "--test",
                                         "--fraction", "--seed", "-v", "--verbose", "-h", "--help", "-V", "--version"}));
        // A vector, so the order of the statuses and any repetition count too.
        EXPECT_EQ(helpStatuses(result.output), (std::vector<std::string>{"0", "1", "2", "235", "236", "255"}));
    }
}

// Arguments are taken from left to right: --help answers before --bogus is reached, while in the
// other order the fault wins and no help is printed.
TEST(Help, AnsweredAsSoonAsReadAndNotAfterAFault) {
    EXPECT_EQ(run({"-v", "--help", "--bogus"}).exitStatus, 0);
    const transcript::Result fault = run({"--bogus", "--help"});
    EXPECT_EQ(fault.exitStatus, 2);
    EXPECT_EQ(fault.output, "");
}

TEST(Version, NameVersionAndLicence) {
    for (const char* spelling : {"--version", "-V"}) {
        const transcript::Result result = run({spelling});
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.errors, "");
        // The newline belongs to the comparison, so a longer version that merely begins the same
        // way does not pass.
        const std::string firstLine = "poligoni " POLIGONI_VERSION "\n";
        EXPECT_EQ(result.output.substr(0, firstLine.size()), firstLine);
        EXPECT_NE(result.output.find("\nLicenza "), std::string::npos) << result.output;
    }
}

TEST(ManualPage, DescribesEveryOptionAndStatusOfTheHelp) {
    const std::string page = file_text::read(kManualPage);
    // Stops here if no text was read, since pageOptions() needs the section heading to be there.
    ASSERT_FALSE(page.empty()) << kManualPage;
    const std::string help = run({"--help"}).output;
    EXPECT_EQ(pageOptions(page), helpOptions(help));
    const std::vector<std::string> statuses = helpStatuses(help);
    // Keeps the loop below from passing on an empty or shortened list.
    EXPECT_EQ(statuses.size(), 6u);
    for (const std::string& status : statuses) {
        // The newline after the status keeps "2" from being found in the paragraph of "235".
        EXPECT_NE(page.find(".TP\n.B " + status + "\n"), std::string::npos) << "status " << status;
    }
}

TEST(ManualPage, PassesMandocLint) {
    if (!shell::found("mandoc")) GTEST_SKIP() << "mandoc is missing";
    const shell::Outcome lint = shell::run("mandoc -T lint -W warning " + shell::quoted(kManualPage));
    EXPECT_EQ(lint.exitStatus, 0) << lint.output;
    EXPECT_EQ(lint.output, "");
}

// The page's examples: a scripted run, its SNNS file read with numpy's
// loadtxt past the eight header lines, its script run in Octave.
TEST(ManualPage, ExamplesRunInTheirClients) {
    const ScratchDirectory scratch;
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the program reads it.
    std::ofstream("forme.pol") << transcript::fixtureFile("two_polygons.pol").content;
    const shell::Outcome written = shell::run(shell::quoted(POLIGONI_BINARY) +
                                     " -p forme.pol -g 201x100 -f both --train tr --test te --fraction 0.5 --seed 42");
    ASSERT_EQ(written.exitStatus, 0) << written.output;
    // Debian's numpy is for the system's interpreter, which a PATH may shadow.
    std::string python;
    for (const char* candidate : {"python3", "/usr/bin/python3"}) {
        // The first interpreter that can import numpy is kept; later ones are not tried.
        if (python.empty() && shell::run(std::string(candidate) + " -c 'import numpy'").exitStatus == 0) python = candidate;
    }
    if (python.empty() && !shell::found("octave-cli")) GTEST_SKIP() << "neither numpy nor octave-cli is there";
    if (!python.empty()) {
        const shell::Outcome loaded = shell::run(
            python + " -c 'import numpy\npatterns = numpy.loadtxt(\"tr.pat\", skiprows=8)\n"
                     "inputs, targets = patterns[:, :2], patterns[:, 2:]\nprint(inputs.shape, targets.shape, targets[-1])'");
        // 201 x 100 points make 20100 rows, each with two inputs and three targets.
        EXPECT_EQ(loaded.output, "(20100, 2) (20100, 3) [0. 0. 1.]\n");
    }
    if (shell::found("octave-cli")) {
        const shell::Outcome octave = shell::run("octave-cli --eval \"run('tr.m'); disp(size(P)); disp(size(T))\"");
        // The script holds one pattern per column, so the sizes are the transpose of those numpy
        // shows. Searching the output leaves room for other lines from Octave.
        EXPECT_NE(octave.output.find("       2   20100\n       3   20100\n"), std::string::npos) << octave.output;
    }
}

// The text of the page's example that begins with `opening` (as the page
// spells it), its roff escapes undone: the lines between .EX and .EE.
std::string pageExample(const std::string& page, const std::string& opening) {
    // The page is searched before its escapes are undone, which is why `opening` needs them. If
    // nothing is found the result is empty, and the callers assert on that.
    const std::size_t start = page.find(".EX\n" + opening);
    if (start == std::string::npos) return {};
    std::string text = page.substr(start + 4, page.find(".EE\n", start) - start - 4);
    // Handles two-character escapes: "\-" becomes "-" and "\e" a backslash. The search goes on
    // after the replaced character, so the backslash made from "\e" is not taken for the start of
    // another escape.
    for (std::size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
        text.replace(at, 2, text[at + 1] == 'e' ? "\\" : std::string(1, text[at + 1]));
    }
    return text;
}

// The page's one line of Python for each new format, run as it stands, and
// its Octave line for the CSV file.
TEST(ManualPage, NewFormatExamplesRunInTheirClients) {
    const ScratchDirectory scratch;
    std::ofstream("forme.pol") << transcript::fixtureFile("two_polygons.pol").content;
    const shell::Outcome written =
        shell::run(shell::quoted(POLIGONI_BINARY) + " -p forme.pol -g 201x100 -f csv,npy,svmlight --train tr");
    ASSERT_EQ(written.exitStatus, 0) << written.output;
    const std::string page = file_text::read(kManualPage);
    const std::string python = pageExample(page, "import numpy, pandas, sklearn.datasets");
    ASSERT_NE(python, "") << "no Python example of the new formats in the page";
    if (shell::run("/usr/bin/python3 -c 'import numpy, pandas, sklearn'").exitStatus == 0) {
        // The added print relies on the names a, Y, frame, X and labels, which the page's example
        // must go on defining.
        std::ofstream("example.py") << python << "print(a.shape, Y.shape, frame.shape, X.shape, len(labels))\n";
        const shell::Outcome loaded = shell::run("/usr/bin/python3 example.py");
        // The array and the CSV frame have five columns, two inputs and three targets; svmlight
        // gives the two inputs and one label per pattern.
        EXPECT_EQ(loaded.output, "(20100, 5) (20100, 3) (20100, 5) (20100, 2) 20100\n");
    }
    const std::string octave = pageExample(page, "octave\\-cli \\-\\-eval \"a = csvread");
    ASSERT_NE(octave, "") << "no Octave example of the CSV file in the page";
    if (shell::found("octave-cli")) {
        // Only the first line of the example is the command; whatever follows it is not run.
        const shell::Outcome read = shell::run(octave.substr(0, octave.find('\n')));
        EXPECT_NE(read.output.find("   20100       5\n"), std::string::npos) << read.output;
    }
}

}  // namespace
