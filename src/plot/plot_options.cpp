// The options one by one, each refused with the reason a user can act on,
// then the picture's name and format.
#include "plot/plot_options.hpp"

#include "common/project.hpp"

#include <charconv>
#include <filesystem>
#include <string_view>

namespace {

using Kind = OptionsOutcome::Kind;

// Takes the problem as one line without its end, as OptionsOutcome asks.
OptionsOutcome usage(std::string problem) { return {Kind::Usage, std::move(problem)}; }

// The name with its extension replaced by ".png"; a dot in a directory's
// name or at the start of the file's is no extension.
std::string pictureNameFor(const std::string& input) {
    const std::size_t slash = input.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = input.rfind('.');
    // For "run.1/set.pat" the last dot is at 9 and the file's name starts at 6, so the result is
    // "run.1/set.png". For "run.1/set" the dot at 3 lies in the directory, and for ".pat" it is
    // the start itself: both keep their whole name and gain ".png".
    const bool extension = dot != std::string::npos && dot > start;
    return (extension ? input.substr(0, dot) : input) + ".png";
}

// from_chars takes no leading space or plus sign and reports overflow as an error. Comparing stop
// with end refuses "800px", where the number is read but text remains. A number out of range has
// already been stored in side when false is returned, so the caller must not go on with it.
bool readSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, side);
    return error == std::errc() && stop == end && side >= kSmallestSide && side <= kLargestSide;
}

}  // namespace

OptionsOutcome parsePlotOptions(int argc, const char* const* argv, PlotOptions& options) {
    bool outputGiven = false;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The emptiness test must come before argument[0]. An empty argument and a lone "-" count
        // as files, as does everything after "--".
        if (onlyFiles || argument.empty() || argument[0] != '-' || argument == "-") {
            options.patternFiles.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        // Returns at once, so faults further along the line go unreported, while one before it has
        // already ended the parse.
        if (argument == "-h" || argument == "--help") return {Kind::Help, {}};
        if (argument == "-V" || argument == "--version") return {Kind::Version, {}};
        // The option's name and its value: the next argument, or after "=".
        std::string_view name = argument;
        std::string_view value;
        bool hasValue = false;
        // Only long options are split, at the first "=": "--output=a=b.png" gives the value
        // "a=b.png". "-o=a.png" stays whole and is refused as unknown.
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        const bool output = name == "-o" || name == "--output";
        const bool polygons = name == "-p" || name == "--polygons";
        const bool size = name == "--size";
        if (!output && !polygons && !size) return usage("opzione sconosciuta: " + std::string(argument));
        if (!hasValue) {
            // The next argument is the value whatever it looks like, even if it begins with a
            // dash; advancing i keeps the loop from reading it again.
            if (i + 1 == argc) return usage("manca il valore di " + std::string(name));
            value = argv[++i];
        }
        if (output) {
            // A flag and not the string's emptiness, because "--output=" gives an empty value and
            // still counts as given.
            if (outputGiven) return usage("immagine data due volte: " + std::string(value));
            options.output = value;
            outputGiven = true;
        } else if (polygons) {
            // Here an empty polygonFile does mean not given, which holds because an empty value is
            // refused just below.
            if (!options.polygonFile.empty()) return usage("file dei poligoni dato due volte: " + std::string(value));
            if (value.empty()) return usage("manca il valore di " + std::string(name));
            options.polygonFile = value;
        } else if (!readSide(value, options.side)) {
            return usage("--size vuole un numero intero da " + std::to_string(kSmallestSide) + " a " +
                         std::to_string(kLargestSide) + ", non \"" + std::string(value) + "\"");
        }
    }
    if (options.patternFiles.empty() && options.polygonFile.empty()) {
        return usage("nessun file da disegnare: servono file di pattern (.pat, .m, .csv, .npy, .svm) o -p FILE.pol");
    }
    // Waits until the whole line is read, since the first pattern file may come after the options.
    if (!outputGiven) {
        options.output = pictureNameFor(options.patternFiles.empty() ? options.polygonFile : options.patternFiles[0]);
    }
    // A made name is checked too: an empty argument taken as a file gives ".png", which is an
    // extension alone and has no format.
    const std::optional<PictureFormat> format = formatOfName(options.output);
    if (!format) return usage("l'immagine deve finire in .png, .svg o .pdf: " + options.output);
    options.format = *format;
    for (const std::string& input : options.patternFiles) {
        std::error_code unknown;
        // The plain comparison works even when neither file exists. equivalent() finds one file
        // under two spellings, such as "a.png" and "./a.png", and with an error code it gives
        // false instead of throwing when the picture does not exist yet. Without this check the
        // picture would take the place of its own input.
        if (input == options.output || std::filesystem::equivalent(input, options.output, unknown)) {
            return usage("l'immagine " + options.output + " e' anche un file da disegnare");
        }
    }
    return {Kind::Run, {}};
}

// The limits 200 and 10000 and the default 800 are written out in the text, so they must change
// together with kSmallestSide, kLargestSide and PlotOptions::side.
const char* plotHelpText() {
    return "Uso: poligoni-plot [OPZIONI] FILE...\n"
           "Disegna gli insiemi di pattern scritti da poligoni (file SNNS .pat, script\n"
           "Matlab .m, file CSV .csv, NumPy .npy e svmlight .svm) e, con -p, i poligoni:\n"
           "un'immagine PNG, SVG o PDF secondo l'estensione del suo nome.\n"
           "\n"
           "  -o, --output FILE     l'immagine da scrivere (.png, .svg o .pdf); senza,\n"
           "                        il nome del primo file con l'estensione .png\n"
           "  -p, --polygons FILE   i poligoni di un file .pol, disegnati come contorni\n"
           "                        con il loro numero\n"
           "      --size N          il lato dell'immagine in pixel (punti per il PDF),\n"
           "                        da 200 a 10000; senza, 800\n"
           "  -h, --help            mostra questo aiuto ed esce\n"
           "  -V, --version         mostra la versione ed esce\n"
           "\n"
           "Ogni punto ha il colore del poligono che lo contiene, grigio se non e' in\n"
           "alcun poligono, nero (un quadrato) se e' in piu' poligoni; i punti del train\n"
           "set sono pieni, quelli del test set anelli.\n"
           "\n"
           "Stato d'uscita: 0 se l'immagine e' scritta; 1 se un file di pattern e'\n"
           "rifiutato o l'immagine non si puo' scrivere; 2 per un errore nella riga di\n"
           "comando; per un file dei poligoni rifiutato, lo stato di poligoni (235, 236\n"
           "o 255).\n";
}

// Starting from a std::string makes each + join text.
std::string plotVersionText() { return std::string("poligoni-plot ") + projectVersion() + "\n" + licenceText(); }
