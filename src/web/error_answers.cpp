// The server's own answers where no call answers: one list of security
// headers, the words for the library's refusals, the page at the bare address.
#include "web/error_answers.hpp"

namespace web {
namespace {

// Builds answers either as Answer values for a caller to send or, in refusalBytes, as one finished
// string of status line, headers and body. The framed server's refuse() writes that string
// straight to the socket, where the library adds nothing, so reasonOf supplies the status phrase
// and securityHeaders the shared headers. The only state kept is that constant header list.
std::string_view reasonOf(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 431: return "Request Header Fields Too Large";
    default: return "Not Implemented";  // 501
    }
}

}  // namespace

const std::vector<std::pair<std::string_view, std::string_view>>& securityHeaders() {
    // Built on the first call, which the language makes safe between threads; the reference
    // returned stays valid because the list is never changed.
    static const std::vector<std::pair<std::string_view, std::string_view>> headers = {
        {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    };
    return headers;
}

Answer libraryRefusal(int status, const std::string& method, const std::string& path) {
    if (status == 400) return messageAnswer(400, "richiesta HTTP non valida");
    if (status == 416) return messageAnswer(416, "intervallo (Range) non valido");
    // Any other status is kept but worded as a missing resource: 404 for GET /x says "nessuna
    // risorsa GET /x".
    return messageAnswer(status, "nessuna risorsa " + method + " " + path);
}

Answer addressPage(int port) {
    // The token is left as literal dots, and only the port varies, so the HTML below needs no
    // escaping.
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/?token=...";
    Answer answer;
    answer.status = 403;
    answer.contentType = "text/html; charset=utf-8";
    answer.body =
        "<!DOCTYPE html>\n"
        "<html lang=\"it\">\n"
        "<head><meta charset=\"utf-8\"><title>poligoni-web: manca il token</title></head>\n"
        "<body>\n"
        "<h1>Manca il token della sessione</h1>\n"
        "<p>Questo indirizzo da solo non apre la pagina. Apri l'indirizzo completo che poligoni-web "
        "ha scritto quando e' partito, con il suo token, nella forma <code>" +
        address +
        "</code>.</p>\n"
        "<p>Il token cambia a ogni avvio: se il programma e' stato riavviato, usa l'indirizzo "
        "che ha scritto questa volta.</p>\n"
        "</body>\n"
        "</html>\n";
    return answer;
}

std::string refusalBytes(int status, const std::string& message) {
    const Answer answer = messageAnswer(status, message);
    std::string bytes = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reasonOf(status)) + "\r\n";
    bytes += "Content-Type: " + answer.contentType + "\r\n";
    // Counts bytes, not characters, of the very body appended last; a different length would make
    // the client cut the message or wait for more.
    bytes += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    bytes += "Connection: close\r\n";
    for (const auto& [name, value] : securityHeaders()) {
        bytes += std::string(name) + ": " + std::string(value) + "\r\n";
    }
    // The empty line ends the headers; any header must be added before it.
    bytes += "\r\n";
    bytes += answer.body;
    return bytes;
}

}  // namespace web
