// The option table, and the look-ups by either spelling.
#include "command_line/option_table.hpp"

#include <array>
#include <string>

namespace {
// The size is written out: an eleventh row without raising it does not compile, while a removed
// row without lowering it leaves an empty entry at the end, whose long name is "" and whose name
// is the enum's first value.
constexpr std::array<OptionSpec, 10> kOptions = {{
    {OptionName::Polygons, 'p', "polygons", "FILE.pol", "il file dei poligoni (per l'uso senza dialogo)"},
    {OptionName::Grid, 'g', "grid", "NXxNY", "i punti lungo X e lungo Y, ciascuno almeno 2"},
    {OptionName::Format, 'f', "format", "FORMATO", "snns, matlab, csv, npy, svmlight, both, o una lista"},
    {OptionName::Train, '\0', "train", "NOME", "scrive il train set in NOME.pat, .m, .csv, .npy, .svm"},
    {OptionName::Test, '\0', "test", "NOME", "scrive il test set in NOME.pat, .m, .csv, .npy, .svm"},
    {OptionName::Fraction, '\0', "fraction", "F", "la frazione di NX*NY punti del test set, in (0,1]"},
    {OptionName::Seed, '\0', "seed", "N", "estrae il test set con srand(N), non dall'orologio"},
    {OptionName::Verbose, 'v', "verbose", "", "mostra i poligoni e una riga per ogni file scritto"},
    {OptionName::Help, 'h', "help", "", "mostra questo aiuto ed esce"},
    {OptionName::Version, 'V', "version", "", "mostra la versione ed esce"},
}};
}  // namespace

// The array lives as long as the program, so the span and pointers to its rows stay valid.
std::span<const OptionSpec> optionTable() { return kOptions; }

// The match is exact and case-sensitive: "pol" or "polygons=a.pol" finds nothing.
const OptionSpec* findLongOption(std::string_view longName) {
    for (const OptionSpec& option : kOptions) {
        if (option.longName == longName) return &option;
    }
    return nullptr;
}

const OptionSpec* findShortOption(char shortName) {
    for (const OptionSpec& option : kOptions) {
        // Without the first test, '\0' would match the train row, the first that has no letter.
        if (shortName != '\0' && option.shortName == shortName) return &option;
    }
    return nullptr;
}

// The result is empty if no row carries the name, so each enumerator needs its row.
std::string longSpelling(OptionName name) {
    for (const OptionSpec& option : kOptions) {
        if (option.name == name) return "--" + std::string(option.longName);
    }
    return {};
}
