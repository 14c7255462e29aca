// poligoni-web's option table, read by the programs' one option reader, and
// its help laid out from the same table.
#include "web/web_options.hpp"

#include <array>
#include <charconv>
#include <csignal>
#include <string_view>

#include "common/exit_status.hpp"
#include "common/formatted_text.hpp"
#include "options/option_reader.hpp"

namespace web {
namespace {

// The ids carried by the rows of kOptions; readWebOptions casts a given option's id back to this
// type to choose its case.
enum class OptionName { Port, Dir, Help, Version };

// Both the reader and the help use this table, so an option added here shows up in both; it also
// needs its case in readWebOptions.
constexpr std::array<OptionSpec, 4> kOptions = {{
    optionRow(OptionName::Port, '\0', "port", "N",
         "la porta su 127.0.0.1 (predefinita: la prima libera da 8642\na 8652; 0: una porta libera qualsiasi)"),
    optionRow(OptionName::Dir, '\0', "dir", "CARTELLA", "dove scrivere i file (predefinita: la cartella corrente)"),
    optionRow(OptionName::Help, 'h', "help", "", "questo aiuto", true),
    optionRow(OptionName::Version, 'V', "version", "", "la versione", true),
}};

WebOptions usageProblem(std::string message) {
    WebOptions options;
    options.kind = WebOptions::Kind::UsageError;
    options.error = std::move(message);
    return options;
}

}  // namespace

// The options are judged in the order the reader lists them, and the first problem or the first
// help or version request ends the loop. An error of the reader itself comes before them all. The
// views point into arguments, which outlives them.
WebOptions readWebOptions(const std::vector<std::string>& arguments) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const ArgumentList list = readArguments(kOptions, views, Operands::Refused);
    if (!list.error.empty()) return usageProblem(list.error);
    WebOptions options;
    for (const GivenOption& given : list.options) {
        if (given.repeated) return usageProblem(repeatedOption(given));
        switch (static_cast<OptionName>(given.option->id)) {
        case OptionName::Help:
            // A fresh value, so a port or folder read before it is dropped: after "--dir=x --help"
            // the directory is "." again.
            return WebOptions{WebOptions::Kind::Help, {}, ".", {}};
        case OptionName::Version:
            return WebOptions{WebOptions::Kind::Version, {}, ".", {}};
        case OptionName::Dir:
            if (given.value.empty()) return usageProblem(refusedValue(given, "la cartella non puo' essere vuota"));
            options.directory = given.value;
            break;
        case OptionName::Port: {
            const std::string& value = given.value;
            int port = -1;
            const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), port);
            // from_chars accepts a minus sign, so the first character must be a digit: "-0" would
            // otherwise pass as 0. "80x" fails because the reading ends before the x, "70000" on
            // the bound, and a number too large for an int on fault. The empty test comes first,
            // ahead of value[0].
            if (value.empty() || value[0] < '0' || value[0] > '9' || fault != std::errc() ||
                end != value.data() + value.size() || port > 65535) {
                return usageProblem(refusedValue(given, "la porta deve essere un intero da 0 a 65535"));
            }
            options.server.port = port;
            break;
        }
        }
    }
    return options;
}

// The exit codes are computed, not written into the text; the four %d take them in the order of
// the arguments.
std::string webHelpText() {
    return "Uso: poligoni-web [--port=N] [--dir=CARTELLA]\n"
           "Disegna i poligoni nel browser, vede i set etichettati e scrive i file.\n"
           "Stampa l'indirizzo da aprire: http://127.0.0.1:PORTA/?token=TOKEN\n"
           "\n"
           "Opzioni:\n" +
           optionHelpLines(kOptions, ValueJoin::Equals) +
           "\n" +
           formattedText("Stato di uscita: %d nessuna porta libera o cartella non accessibile, %d riga di\n"
                         "comando errata, %d e %d fermato da Ctrl-C o da SIGTERM.\n",
                         exitCode(ExitStatus::NotServed), exitCode(ExitStatus::Usage), signalExitCode(SIGINT),
                         signalExitCode(SIGTERM));
}

}  // namespace web
