// Each option in its turn, refused when repeated or out of bounds, then the
// sets asked for: pattern files, or a grid made from a polygon file.
#include "learn/learn_options.hpp"

#include <array>
#include <charconv>
#include <string_view>

#include "command_line/option_values.hpp"
#include "options/option_reader.hpp"

namespace {

// Both bounds are allowed values. The help text of --size states them by hand, so a change here
// must be made there too.
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 10000;

// Each name is the id of one row of kOptions, cast back from the given option in take and in
// readLearnCommand. A new option needs its row, its name here and its case in take.
enum class OptionName {
    Polygons, Grid, Fraction, Hidden, Algorithm, Epochs, TargetError, Seed, Net, Output, Size, Verbose, Help,
    Version
};

constexpr std::array<OptionSpec, 14> kOptions = {{
    optionRow(OptionName::Polygons, 'p', "polygons", "FILE.pol",
              "i poligoni: i loro contorni sull'immagine e, con -g,\ni poligoni degli insiemi fatti al volo"),
    optionRow(OptionName::Grid, 'g', "grid", "NXxNY", "fa al volo la griglia del train set, come poligoni"),
    optionRow(OptionName::Fraction, '\0', "fraction", "F", "con -g, il test set di F*NX*NY punti, F in (0,1]"),
    optionRow(OptionName::Hidden, '\0', "hidden", "N,N", "le unita' di ogni strato nascosto (0: nessuno);\nsenza, 16,16"),
    optionRow(OptionName::Algorithm, '\0', "algorithm", "NOME", "rprop (senza), quickprop, batch o incremental"),
    optionRow(OptionName::Epochs, '\0', "epochs", "N", "il limite di epoche, da 1 a 100000; senza, 300"),
    optionRow(OptionName::TargetError, '\0', "target-error", "E",
              "si ferma quando l'errore quadratico medio sul train\nset scende a E, in [0,1)"),
    optionRow(OptionName::Seed, '\0', "seed", "N", "il seme dei pesi iniziali e, con -g, del test set;\nsenza, 1"),
    optionRow(OptionName::Net, '\0', "net", "NOME", "scrive la rete in NOME.fann (FANN) e NOME.net (SNNS)"),
    optionRow(OptionName::Output, 'o', "output", "FILE", "disegna le regioni di decisione (.png, .svg o .pdf)"),
    optionRow(OptionName::Size, '\0', "size", "N", "il lato dell'immagine in pixel, da 200 a 10000;\nsenza, 800"),
    optionRow(OptionName::Verbose, 'v', "verbose", "", "una riga per ogni file scritto"),
    optionRow(OptionName::Help, 'h', "help", "", "mostra questo aiuto ed esce", true),
    optionRow(OptionName::Version, 'V', "version", "", "mostra la versione ed esce", true),
}};

using Kind = LearnCommand::Kind;

// The options go back at their defaults, so whatever was read before the refusal never reaches the
// caller.
LearnCommand usage(std::string problem) { return {Kind::Usage, std::move(problem), {}}; }

// Accepts a number only when it fills the whole text: from_chars skips no leading space, takes no
// plus sign and ignores the locale. On false, value may already have changed: "12x" stores 12 and
// then fails because the reading stopped at the x. A number out of range fails and leaves value as
// it was.
template <class Number>
bool readWhole(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// "16,16": the units of each hidden layer; "0" alone for none.
std::optional<std::vector<int>> hiddenOf(std::string_view text) {
    // Only "0" alone means no hidden layer. In a list such as "16,0" the zero is kept as a layer's
    // units, for settingsProblem to judge.
    if (text == "0") return std::vector<int>{};
    std::vector<int> units;
    // For "16,16" the pieces start at 0 and 3; the second finds no comma, ends at 5 and sets start
    // to 6, past the size, which ends the loop. The test is <= so that the empty piece after a
    // last comma, as in "16,", is still read and refused; an empty text is refused in the same
    // way.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        int value = 0;
        if (!readWhole(text.substr(start, comma - start), value)) return std::nullopt;
        units.push_back(value);
        start = comma + 1;
    }
    return units;
}

// The name without the extension of its last component, and without its folders.
std::string baseNameOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // The dot counts only after the first character of the last component. "dati/train.pat" gives
    // "train"; in "dati.d/train" the dot belongs to the folder and the name stays "train"; ".pat"
    // stays whole. A path that ends in a slash gives an empty name.
    const std::size_t dot = file.rfind('.');
    return file.substr(start, dot != std::string::npos && dot > start ? dot - start : std::string::npos);
}

// The value of one option into options; the refusal, or empty.
std::string take(const GivenOption& given, LearnOptions& options) {
    // Several cases store the value before they know whether it is good. That is allowed because
    // readLearnCommand drops these options altogether on any refusal.
    TrainingSettings& settings = options.settings;
    switch (static_cast<OptionName>(given.option->id)) {
    case OptionName::Polygons:
        if (given.value.empty()) return emptyFileName(given);
        options.polygonFile = given.value;
        return {};
    case OptionName::Grid: {
        const Checked<GridSize> grid = gridOf(given);
        if (!grid.error.empty()) return grid.error;
        options.nx = grid.value.nx;
        options.ny = grid.value.ny;
        return {};
    }
    case OptionName::Fraction: {
        const Checked<double> fraction = fractionOf(given);
        options.fraction = fraction.value;
        return fraction.error;
    }
    case OptionName::Hidden: {
        const std::optional<std::vector<int>> units = hiddenOf(given.value);
        if (!units) {
            return refusedValue(given, "gli strati nascosti vanno dati come unita' separate da virgole, per "
                                       "esempio 16,16 (0: nessuno)");
        }
        settings.hiddenUnits = *units;
        // The units are judged within otherwise default settings, so that a value set by another
        // option is not blamed on --hidden, whatever the order on the command line.
        TrainingSettings shape;
        shape.hiddenUnits = *units;
        const std::string problem = settingsProblem(shape);
        return problem.empty() ? std::string() : refusedValue(given, problem);
    }
    case OptionName::Algorithm: {
        const std::optional<TrainingAlgorithm> algorithm = algorithmNamed(given.value);
        if (!algorithm) return refusedValue(given, "gli algoritmi sono rprop, quickprop, batch, incremental");
        settings.algorithm = *algorithm;
        return {};
    }
    case OptionName::Epochs:
        // The bounds are looked at only once the whole text was read as a number, since a failed
        // reading may leave the earlier value in place.
        if (!readWhole(given.value, settings.epochs) || settings.epochs < 1 || settings.epochs > kMostEpochs) {
            return refusedValue(given, "le epoche devono essere un intero " + epochBoundsText());
        }
        return {};
    case OptionName::TargetError:
        // Written as !(x >= 0) and not x < 0 because from_chars also reads "nan", for which both
        // comparisons are false: this form refuses it.
        if (!readWhole(given.value, settings.targetError) || !(settings.targetError >= 0) ||
            settings.targetError >= 1) {
            return refusedValue(given, "l'errore obiettivo deve essere un numero in [0,1)");
        }
        return {};
    case OptionName::Seed: {
        const Checked<unsigned> seed = seedOf(given);
        settings.seed = seed.value;
        return seed.error;
    }
    case OptionName::Net:
        // The empty name must be refused first, since the next test reads the last character with
        // back(), which needs one.
        if (given.value.empty()) return emptyFileName(given);
        // NOME/ would name hidden files, NOME/.fann and NOME/.net.
        if (given.value.back() == '/') return refusedValue(given, "il nome della rete non puo' finire con /");
        // NOME/. and NOME/.. would name hidden files too, NOME/..fann and NOME/...fann.
        if (const std::string last = given.value.substr(given.value.rfind('/') + 1); last == "." || last == "..") {
            // In a name without a slash rfind gives npos, and npos + 1 is 0, so the whole name
            // counts as the last component: ".." is refused just as "reti/.." is.
            return refusedValue(given, "il nome della rete non puo' finire con . o .. come una cartella");
        }
        options.netName = given.value;
        return {};
    case OptionName::Output: {
        if (given.value.empty()) return emptyFileName(given);
        // The extension is settled before anything is stored, so picture and pictureFormat are set
        // together.
        const std::optional<PictureFormat> format = formatOfName(given.value);
        if (!format) return refusedValue(given, "l'immagine deve finire in .png, .svg o .pdf");
        options.picture = given.value;
        options.pictureFormat = *format;
        return {};
    }
    case OptionName::Size:
        if (!readWhole(given.value, options.side) || options.side < kSmallestSide || options.side > kLargestSide) {
            return refusedValue(given, "il lato deve essere un intero da " + std::to_string(kSmallestSide) + " a " +
                                           std::to_string(kLargestSide));
        }
        return {};
    case OptionName::Verbose:
        options.verbose = true;
        return {};
    // readLearnCommand answers these two before it calls take; the cases are here to keep the
    // switch complete.
    case OptionName::Help:
    case OptionName::Version:
        return {};
    }
    return {};
}

}  // namespace

LearnCommand readLearnCommand(int argc, const char* const* argv) {
    // Skips the program's name, but only if there is one: argc may be 0, and argv + 1 would then
    // lie past the end of the range.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    ArgumentList list = readArguments(kOptions, arguments, Operands::Accepted);
    if (!list.error.empty()) return usage(list.error);
    LearnCommand command;
    LearnOptions& options = command.options;
    // Kept apart because -g may come after --fraction, so whether the two go together can be told
    // only once every option is read.
    bool fractionGiven = false;
    for (const GivenOption& given : list.options) {
        const auto name = static_cast<OptionName>(given.option->id);
        // Help and version come before the test for repetition, so giving one twice is no error.
        // The options are taken in the list's order: a refused one that stands earlier ends the
        // reading first.
        if (name == OptionName::Help) return {Kind::Help, {}, {}};
        if (name == OptionName::Version) return {Kind::Version, {}, {}};
        if (given.repeated) return usage(repeatedOption(given));
        if (std::string problem = take(given, options); !problem.empty()) return usage(std::move(problem));
        fractionGiven = fractionGiven || name == OptionName::Fraction;
    }
    options.patternFiles = std::move(list.operands);
    // A set nx is the sign that -g was given. The sets then come from the polygons, and pattern
    // files beside them are refused rather than ignored.
    if (options.nx) {
        if (!options.patternFiles.empty()) return usage("-g fa gli insiemi al volo: non si danno anche file di pattern");
        if (options.polygonFile.empty()) return usage("-g ha bisogno dei poligoni: manca -p FILE.pol");
    } else {
        // Tested before the missing files, so that --fraction alone is answered with what it
        // needs, -g.
        if (fractionGiven) return usage("--fraction vale solo con -g");
        if (options.patternFiles.empty()) {
            return usage("nessun insieme da imparare: servono TRAIN [TEST] (.pat, .m, .csv, .npy, .svm) o -p "
                         "FILE.pol -g NXxNY");
        }
        if (options.patternFiles.size() > 2) return usage("troppi file di pattern: al piu' TRAIN e TEST");
    }
    // Without --net the network takes the name of the polygon file or of the train set, without
    // its folders: "dati/train.pat" gives train.fann and train.net in the current directory.
    // front() is valid here because the branch without a grid has refused an empty list.
    if (options.netName.empty()) {
        options.netName = baseNameOf(options.nx ? options.polygonFile : options.patternFiles.front());
        // The last resort, for a file name that ends in a slash and so leaves no base name.
        if (options.netName.empty()) options.netName = "rete";
    }
    return command;
}

// The lines for the options come from kOptions, the table that also reads them, so a new row shows
// up here by itself; the usage lines and the list of file formats are written by hand and must be
// kept in step.
std::string learnHelpText() {
    return "Uso: poligoni-learn [OPZIONI] TRAIN [TEST]\n"
           "  o: poligoni-learn [OPZIONI] -p FILE.pol -g NXxNY [--fraction F]\n"
           "Addestra una rete neurale (un percettrone multistrato di FANN) sul train set\n"
           "e la misura sul test set: i file di pattern scritti da poligoni (SNNS .pat,\n"
           "Matlab .m, CSV .csv, NumPy .npy, svmlight .svm), o gli insiemi fatti al volo\n"
           "come li fa poligoni. Scrive la rete per FANN (NOME.fann) e per SNNS (NOME.net)\n"
           "e, con -o, l'immagine delle sue regioni di decisione.\n"
           "\n" +
           optionHelpLines(kOptions, ValueJoin::Space) +
           "\n"
           "Su un terminale una riga mostra l'epoca, l'errore, gli esatti e il tempo che\n"
           "manca; alla fine il riassunto va sull'uscita standard. Interrotto, non scrive\n"
           "nulla: i file di prima restano come erano.\n"
           "\n" +
           exitStatusHelp("la rete e' scritta", "un insieme e' rifiutato o un file non si puo' scrivere");
}
