// Holds poligoni's option table, reads each value (the numbers through
// option_values.hpp, the formats and the names here), then works out what the
// options ask for together.
#include "command_line/request.hpp"
#include "command_line/option_values.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "files/file_target.hpp"

namespace {

enum class OptionName { Polygons, Grid, Format, Train, Test, Fraction, Seed, Verbose, Help, Version };

// ", both": each group's name after ", ".
std::string groupNames() {
    std::string names;
    for (const FormatGroup& group : formatGroups()) names += ", " + std::string(group.name);
    return names;
}

// "s, m, e, both": the dialogue's letters of the formats and the groups, then
// the groups' names.
std::string otherFormatNames() { return formatLetters() + groupNames(); }

// The help of the options that name formats or files, from the table of formats.
struct FormatHelp {
    std::string formats = formatList(&FileFormat::name) + groupNames() + ", o una lista";
    std::string extensions = formatList(&FileFormat::extension);
    std::string train = "scrive il train set in NOME" + extensions;
    std::string test = "scrive il test set in NOME" + extensions;
};

const std::array<OptionSpec, 10>& optionTable() {
    static const FormatHelp help;
    static const std::array<OptionSpec, 10> options = {{
        optionRow(OptionName::Polygons, 'p', "polygons", "FILE.pol", "il file dei poligoni (per l'uso senza dialogo)"),
        optionRow(OptionName::Grid, 'g', "grid", "NXxNY", "i punti lungo X e lungo Y, ciascuno almeno 2"),
        optionRow(OptionName::Format, 'f', "format", "FORMATO", help.formats),
        optionRow(OptionName::Train, '\0', "train", "NOME", help.train),
        optionRow(OptionName::Test, '\0', "test", "NOME", help.test),
        optionRow(OptionName::Fraction, '\0', "fraction", "F", "la frazione di NX*NY punti del test set, in (0,1]"),
        optionRow(OptionName::Seed, '\0', "seed", "N", "estrae il test set con srand(N), non dall'orologio"),
        optionRow(OptionName::Verbose, 'v', "verbose", "", "mostra i poligoni e una riga per ogni file scritto"),
        optionRow(OptionName::Help, 'h', "help", "", "mostra questo aiuto ed esce", true),
        optionRow(OptionName::Version, 'V', "version", "", "mostra la versione ed esce", true),
    }};
    return options;
}

OptionName nameOf(const GivenOption& given) { return static_cast<OptionName>(given.option->id); }

// Reads a comma list of the formats' and the groups' names in any case, and of
// their letters in either case: the kinds it names. No item empty, none named
// twice (both and e name snns and matlab).
Checked<FileKinds> formatOf(const GivenOption& given) {
    const std::string_view text = given.value;
    if (text.empty()) return {{}, refusedValue(given, "manca il formato")};
    if (text.front() == ',' || text.back() == ',') return {{}, refusedValue(given, "virgola di troppo")};
    FileKinds kinds;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        if (item.empty()) return {{}, refusedValue(given, "formato vuoto tra due virgole")};
        const FileKinds named = fileKindsNamed(item);
        if (named.empty()) {
            return {{}, refusedValue(given, "formato '" + std::string(item) + "' sconosciuto: i formati sono " +
                                                formatList(&FileFormat::name) + " (oppure " + otherFormatNames() + ")")};
        }
        for (const FileFormat& format : fileFormats()) {
            if (!named.has(format.kind)) continue;
            if (kinds.has(format.kind)) {
                return {{}, refusedValue(given, "il formato " + std::string(format.name) + " e' chiesto due volte")};
            }
            kinds.add(format.kind);
        }
    }
    return {kinds, {}};
}

// Takes a base name: any text but the empty one, passed to the system as
// given.
Checked<std::string> baseNameOf(const GivenOption& given) {
    if (given.value.empty()) return {{}, emptyFileName(given)};
    return {given.value, {}};
}

Request usageRequest(std::string message) {
    Request request;
    request.kind = RequestKind::UsageError;
    request.error = std::move(message);
    return request;
}

// Takes the value into target; false, with the message in error, when it is refused.
template <class T, class Target>
bool take(const Checked<T>& checked, Target& target, std::string& error) {
    if (!checked.error.empty()) {
        error = checked.error;
        return false;
    }
    target = checked.value;
    return true;
}

bool takeValue(const GivenOption& given, ScriptedRun& run, std::string& error) {
    switch (nameOf(given)) {
    case OptionName::Polygons:
        run.polygonFile = given.value;
        return true;
    case OptionName::Grid: {
        GridSize grid{};
        if (!take(gridOf(given), grid, error)) return false;
        run.nx = grid.nx;
        run.ny = grid.ny;
        return true;
    }
    case OptionName::Format:
        return take(formatOf(given), run.formats, error);
    case OptionName::Train:
        return take(baseNameOf(given), run.trainingName, error);
    case OptionName::Test:
        return take(baseNameOf(given), run.testName, error);
    case OptionName::Fraction:
        return take(fractionOf(given), run.fraction, error);
    case OptionName::Seed:
        return take(seedOf(given), run.seed, error);
    case OptionName::Verbose:
        run.verbosity = Verbosity::Verbose;
        return true;
    case OptionName::Help:
    case OptionName::Version:
        break;
    }
    return true;
}

using Given = std::set<OptionName>;

// Finds two outputs of the run that lead to one file, spelt differently ("a"
// and "./a", or through a link): the later would silently replace the
// earlier.
std::string sameFileIn(const ScriptedRun& run) {
    struct Output {
        const char* option;
        const std::string* baseName;
        std::string fileName;
    };
    std::vector<Output> outputs;
    for (const auto& [option, name] : {std::pair{"--train", &run.trainingName}, std::pair{"--test", &run.testName}}) {
        if (!*name) continue;
        for (const FileFormat& format : fileFormats()) {
            if (run.formats.has(format.kind)) outputs.push_back({option, &**name, fileNameOf(format.kind, **name)});
        }
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (!leadToSameFile(outputs[i].fileName, outputs[j].fileName)) continue;
            return std::string(outputs[i].option) + " '" + *outputs[i].baseName + "' e " + outputs[j].option + " '" +
                   *outputs[j].baseName + "' portano allo stesso file: " + outputs[i].fileName + " e " +
                   outputs[j].fileName;
        }
    }
    return {};
}

// Returns why the options of a scripted run do not go together, or an empty
// text when they do.
std::string missingFrom(const ScriptedRun& run, const Given& given) {
    const bool fractionGiven = given.contains(OptionName::Fraction);
    if (!given.contains(OptionName::Polygons)) return "manca l'opzione --polygons (-p FILE.pol)";
    if (!given.contains(OptionName::Grid)) return "manca l'opzione --grid (-g NXxNY)";
    if (!run.trainingName && !run.testName) return "nessun set richiesto: indicare --train, --test o entrambi";
    if (run.testName && !fractionGiven) return "l'opzione --test richiede anche --fraction";
    if (!run.testName && fractionGiven) return "l'opzione --fraction vale solo con --test";
    if (run.testName && run.trainingName && *run.testName == *run.trainingName) {
        return "--test '" + *run.testName + "': nome file gia' usato per il train set";
    }
    return sameFileIn(run);
}

}  // namespace

std::span<const OptionSpec> poligoniOptions() { return optionTable(); }

Request readRequest(const std::vector<std::string_view>& arguments) {
    const ArgumentList list = readArguments(optionTable(), arguments, Operands::Refused);
    if (!list.error.empty()) return usageRequest(list.error);

    Request request;
    ScriptedRun& run = request.run;
    Given given;
    bool scripted = false;
    for (const GivenOption& option : list.options) {
        const OptionName name = nameOf(option);
        if (name == OptionName::Help) return Request{RequestKind::Help, {}, {}, {}};
        if (name == OptionName::Version) return Request{RequestKind::Version, {}, {}, {}};
        if (option.repeated) return usageRequest(repeatedOption(option));
        given.insert(name);
        std::string error;
        if (!takeValue(option, run, error)) return usageRequest(error);
        scripted = scripted || name != OptionName::Seed;
    }
    if (!scripted) {
        request.seed = run.seed;
        return request;
    }
    const std::string missing = missingFrom(run, given);
    if (!missing.empty()) return usageRequest(missing);
    request.kind = RequestKind::ScriptedRun;
    return request;
}
