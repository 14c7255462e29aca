#pragma once
// Reads the command-line options of poligoni, poligoni-plot, poligoni-learn and
// poligoni-web, the one reader for all four, on getopt_long: it reads the GNU spellings
// from a program's table of options, words every usage error once, and lays
// out the help's option lines from the same table.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
    int id;                      // the program's own name of the option
    char shortName;              // '\0' when the option has only its long name
    std::string_view longName;   // without the leading "--"
    std::string_view valueName;  // empty for an option that takes no value
    std::string_view help;       // what --help says of it; each '\n' begins a further line
    bool endsReading = false;    // --help, --version: answered as soon as read
};

// Describes a row of a program's table, its id the program's own enum of
// options.
template <class Name>
constexpr OptionSpec optionRow(Name name, char shortName, std::string_view longName, std::string_view valueName,
                               std::string_view help, bool endsReading = false) {
    return {static_cast<int>(name), shortName, longName, valueName, help, endsReading};
}

struct GivenOption {
    const OptionSpec* option;
    std::string spelling;   // "-g", or "--grid" for the long name however abbreviated
    std::string value;      // empty for an option that takes none
    bool repeated = false;  // the same option stands earlier in the list
};

struct ArgumentList {
    // In the order given, up to and including the first option that ends the
    // reading: what follows it is not read.
    std::vector<GivenOption> options;
    // The arguments that are no options, in order: among the options and
    // after "--". Only where the program accepts operands.
    std::vector<std::string> operands;
    std::string error;  // the first fault met, left to right, as one line; empty when none
};

enum class Operands { Refused, Accepted };

// Reads the arguments (the program's name not among them) by the GNU rules:
// "-x value", "-xvalue", flags bundled as in "-vh" up to the first letter
// that takes a value, "--name value", "--name=value", any unambiguous
// abbreviation of a long name, and "--", after which every argument is an
// operand. A value always takes the next argument whole, even one that
// begins with '-'. With Operands::Refused the first operand is a fault.
// Every fault is worded here. Can be called any number of times in a process,
// but from one thread at a time: getopt_long's state is the process's.
// REQUIRES: the table's short names distinct letters or digits, its long
// names distinct and not empty.
ArgumentList readArguments(std::span<const OptionSpec> table, std::span<const std::string_view> arguments,
                           Operands operands);

// Words the faults that the programs find in the values: "-g 'bad':
// why"; "--test: il nome del file non puo' essere vuoto"; "l'opzione '--grid'
// e' data piu' di una volta" (the long name, however the option was spelled).
std::string refusedValue(const GivenOption& given, std::string_view why);
std::string emptyFileName(const GivenOption& given);
std::string repeatedOption(const GivenOption& given);

// Returns what a program prints on standard error for a usage error: "program:
// message", then the line that points to --help.
std::string usageError(std::string_view program, std::string_view message);

// Lays out the help's option lines, one an option in the table's order (and one
// more for each further line of its help): "  -p, --polygons=FILE.pol  help",
// or with ValueJoin::Space "  -o, --output FILE  help"; a long name alone is
// indented as if it had a short one.
enum class ValueJoin { Equals, Space };
std::string optionHelpLines(std::span<const OptionSpec> table, ValueJoin join);

// Returns the help's paragraph on the exit statuses of a program that draws
// or trains on pattern files, each number taken from the one table and the
// paragraph broken at 76 columns: "Stato d'uscita: 0 se WRITTEN; 1 se
// NOT_WRITTEN; 2 per un errore nella riga di comando; ..." and the statuses a
// refused polygon file gives.
std::string exitStatusHelp(std::string_view written, std::string_view notWritten);
