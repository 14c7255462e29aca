// The few options of poligoni-web, read left to right.
#include "web/web_options.hpp"

#include <charconv>

namespace web {
namespace {

WebOptions usageError(std::string message) {
    WebOptions options;
    options.kind = WebOptions::Kind::UsageError;
    options.error = std::move(message);
    return options;
}

}  // namespace

WebOptions readWebOptions(const std::vector<std::string>& arguments) {
    WebOptions options;
    bool portGiven = false;
    bool dirGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool hasValue = false;
        if (const std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        if ((name == "-h" || name == "--help") && !hasValue) return WebOptions{WebOptions::Kind::Help, {}, ".", {}};
        if ((name == "-V" || name == "--version") && !hasValue) {
            return WebOptions{WebOptions::Kind::Version, {}, ".", {}};
        }
        if (name != "--port" && name != "--dir") return usageError("opzione non riconosciuta '" + arguments[i] + "'");
        bool& given = name == "--port" ? portGiven : dirGiven;
        if (given) return usageError("l'opzione '" + name + "' e' data piu' di una volta");
        given = true;
        if (!hasValue) {
            if (i + 1 == arguments.size()) return usageError("l'opzione '" + name + "' richiede un valore");
            value = arguments[++i];
        }
        if (name == "--dir") {
            if (value.empty()) return usageError("--dir: la cartella non puo' essere vuota");
            options.directory = value;
            continue;
        }
        int port = -1;
        const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), port);
        if (value.empty() || value[0] == '-' || value[0] == '+' || fault != std::errc() ||
            end != value.data() + value.size() || port > 65535) {
            return usageError("--port '" + value + "': la porta deve essere un intero da 0 a 65535");
        }
        options.server.port = port;
    }
    return options;
}

std::string webHelpText() {
    return "Uso: poligoni-web [--port N] [--dir CARTELLA]\n"
           "Disegna i poligoni nel browser, vede i set etichettati e scrive i file.\n"
           "Stampa l'indirizzo da aprire: http://127.0.0.1:PORTA/?token=TOKEN\n"
           "\n"
           "  --port N        la porta su 127.0.0.1 (predefinita: la prima libera da 8642\n"
           "                  a 8652; 0: una porta libera qualsiasi)\n"
           "  --dir CARTELLA  dove scrivere i file (predefinita: la cartella corrente)\n"
           "  -h, --help      questo aiuto\n"
           "  -V, --version   la versione\n"
           "\n"
           "Stato di uscita: 1 nessuna porta libera o cartella non accessibile, 2 riga di\n"
           "comando errata, 130 e 143 fermato da Ctrl-C o da SIGTERM.\n";
}

}  // namespace web
