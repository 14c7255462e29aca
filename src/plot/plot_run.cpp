// Holds poligoni-plot's option table, reads its options and refuses them with
// the reason a user can act on, then reads the inputs, then the picture; the
// first failure ends the run before anything is written.
#include "plot/plot_run.hpp"

#include <array>
#include <charconv>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

#include "common/exit_status.hpp"
#include "common/formatted_text.hpp"
#include "common/project.hpp"
#include "files/file_target.hpp"
#include "formats/format_table.hpp"
#include "options/option_reader.hpp"
#include "plot/picture_output.hpp"
#include "plot/plot_inputs.hpp"

namespace {

// The name that starts the messages printed here and the version text.
constexpr std::string_view kProgram = "poligoni-plot";
// The limits are also written out in the help of the size row in kOptions, and so is the default
// side of PlotOptions; change them together.
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 10000;

// Each value is the id of a row in kOptions and is cast back from it in parsePlotOptions.
enum class OptionName { Output, Polygons, Size, Help, Version };

// One table serves both the reading of the arguments and the help text. A new option needs an
// OptionName, a row here with the array's size raised, and a case in the switch of
// parsePlotOptions.
constexpr std::array<OptionSpec, 5> kOptions = {{
    optionRow(OptionName::Output, 'o', "output", "FILE",
         "l'immagine da scrivere (.png, .svg o .pdf); senza,\nil nome del primo file con l'estensione .png"),
    optionRow(OptionName::Polygons, 'p', "polygons", "FILE",
         "i poligoni di un file .pol, disegnati come contorni\ncon il loro numero"),
    optionRow(OptionName::Size, '\0', "size", "N",
         "il lato dell'immagine in pixel (punti per il PDF),\nda 200 a 10000; senza, 800"),
    optionRow(OptionName::Help, 'h', "help", "", "mostra questo aiuto ed esce", true),
    optionRow(OptionName::Version, 'V', "version", "", "mostra la versione ed esce", true),
}};

// Filled by parsePlotOptions and fit for use only when it answers Run; after any other answer the
// fields may be half set.
struct PlotOptions {
    std::vector<std::string> patternFiles;
    std::string polygonFile;
    std::string output;  // named, or made from the first input's name
    PictureFormat format = PictureFormat::Png;
    int side = 800;
};

// Help and Version are not failures: plot() ends both with kExitDone, and only Usage carries a
// problem.
struct OptionsOutcome {
    enum class Kind { Run, Help, Version, Usage } kind = Kind::Run;
    std::string problem;  // for Usage: what is wrong, one line without its end
};

using Kind = OptionsOutcome::Kind;

// The program's name is not added here; usageError receives it when the problem is printed.
OptionsOutcome usage(std::string problem) { return {Kind::Usage, std::move(problem)}; }

// Returns the name with its extension replaced by ".png"; a dot in a
// directory's name or at the start of the file's is no extension.
std::string pictureNameFor(const std::string& input) {
    const std::size_t slash = input.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = input.rfind('.');
    // The dot must lie strictly after the start of the file's name. "d/.csv" has its dot at 2,
    // where the name starts, and becomes "d/.csv.png", while "d/a.csv" has it at 3 and becomes
    // "d/a.png".
    const bool extension = dot != std::string::npos && dot > start;
    return (extension ? input.substr(0, dot) : input) + ".png";
}

// The whole text must be one decimal integer within the limits: "", "+800" and "800.5" are all
// refused, the last because reading stops at the dot. On a number such as 50 side is changed even
// though the answer is false.
bool readSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, side);
    return error == std::errc() && stop == end && side >= kSmallestSide && side <= kLargestSide;
}

// Reads each option in its turn, then the picture's name and format. Without -o
// the picture is named after the first pattern file, else the polygon file.
OptionsOutcome parsePlotOptions(int argc, const char* const* argv, PlotOptions& options) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    ArgumentList list = readArguments(kOptions, arguments, Operands::Accepted);
    if (!list.error.empty()) return usage(list.error);
    const GivenOption* output = nullptr;
    for (const GivenOption& given : list.options) {
        const auto name = static_cast<OptionName>(given.option->id);
        if (name == OptionName::Help) return {Kind::Help, {}};
        if (name == OptionName::Version) return {Kind::Version, {}};
        if (given.repeated) return usage(repeatedOption(given));
        switch (name) {
        case OptionName::Output:
            options.output = given.value;
            output = &given;
            break;
        case OptionName::Polygons:
            if (given.value.empty()) return usage(emptyFileName(given));
            options.polygonFile = given.value;
            break;
        case OptionName::Size:
            if (!readSide(given.value, options.side)) {
                return usage(refusedValue(given, "il lato deve essere un intero da " + std::to_string(kSmallestSide) +
                                                     " a " + std::to_string(kLargestSide)));
            }
            break;
        case OptionName::Help:
        case OptionName::Version:
            break;
        }
    }
    options.patternFiles = std::move(list.operands);
    if (options.patternFiles.empty() && options.polygonFile.empty()) {
        return usage("nessun file da disegnare: servono file di pattern (" + formatList(&FileFormat::extension) +
                     ") o -p FILE.pol");
    }
    if (output == nullptr) {
        options.output = pictureNameFor(options.patternFiles.empty() ? options.polygonFile : options.patternFiles[0]);
    }
    const std::optional<PictureFormat> format = formatOfName(options.output);
    if (!format) {
        // A name made from an input ends in ".png", but may be nothing more.
        const std::string why = "l'immagine deve finire in .png, .svg o .pdf";
        return usage(output != nullptr ? refusedValue(*output, why) : why + ": " + options.output);
    }
    options.format = *format;
    // The polygon file is an input as the pattern files are: a picture
    // written through a link to it would replace the polygons.
    std::vector<std::string> inputs = options.patternFiles;
    if (!options.polygonFile.empty()) inputs.push_back(options.polygonFile);
    for (const std::string& input : inputs) {
        if (leadToSameFile(input, options.output)) {
            return usage("l'immagine " + options.output + " e' anche un file da disegnare");
        }
    }
    return {Kind::Run, {}};
}

std::string plotHelpText() {
    // The width the description is broken at.
    constexpr std::size_t kDescriptionWidth = 79;
    return "Uso: poligoni-plot [OPZIONI] FILE...\n" +
           wrappedText("Disegna gli insiemi di pattern scritti da poligoni (" +
                           formatList(&FileFormat::plotHelpWords, " e ") +
                           ") e, con -p, i poligoni: un'immagine PNG, SVG o PDF secondo l'estensione del suo nome.",
                       kDescriptionWidth) +
           "\n" +
           optionHelpLines(kOptions, ValueJoin::Space) +
           "\n"
           "Ogni punto ha il colore del poligono che lo contiene, grigio se non e' in\n"
           "alcun poligono, nero (un quadrato) se e' in piu' poligoni; i punti del train\n"
           "set sono pieni, quelli del test set anelli.\n"
           "\n" +
           exitStatusHelp("l'immagine e' scritta",
                          "un file di pattern e' rifiutato o l'immagine non si puo' scrivere");
}

ExitStatus plot(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    PlotOptions options;
    const OptionsOutcome parsed = parsePlotOptions(argc, argv, options);
    switch (parsed.kind) {
    case Kind::Help:
        out << plotHelpText();
        return ExitStatus::Done;
    case Kind::Version:
        out << versionTextOf(kProgram);
        return ExitStatus::Done;
    case Kind::Usage:
        err << usageError(kProgram, parsed.problem);
        return ExitStatus::Usage;
    case Kind::Run:
        break;
    }

    PlotInputs inputs;
    const InputsRefusal refusal = readPlotInputs(options.patternFiles, options.polygonFile, inputs);
    if (refusal.refused) {
        err << refusal.message;
        return refusal.exitStatus;
    }
    const PictureOutcome outcome = writePicture(inputs, options.side, options.format, options.output);
    if (!outcome.written) {
        err << kProgram << ": impossibile scrivere " << options.output << ": " << outcome.reason << "\n";
        return ExitStatus::NotWritten;
    }
    return ExitStatus::Done;
}

}  // namespace

ExitStatus runPlot(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Memory that the standard containers cannot have ends the run like any
    // other memory that runs out; the picture's unfinished file goes with it.
    try {
        return plot(argc, argv, out, err);
    } catch (const std::bad_alloc&) {
        err << kProgram << ": memoria insufficiente\n";
        return ExitStatus::NotWritten;
    }
}
