// The server's wiring on cpp-httplib: requests framed before the library reads
// them, the guard before routing, the security headers on every answer, the
// assets and the interface, and a thread that waits for the signals that end it.
#include "web/server.hpp"

#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/exit_status.hpp"
#include "web/api.hpp"
#include "web/downloads.hpp"
#include "web/error_answers.hpp"
#include "web/file_writes.hpp"
#include "web/format_choices.hpp"
#include "web/framed_server.hpp"
#include "web/page_assets.hpp"
#include "web/request_framing.hpp"
#include "web/request_guard.hpp"
#include "web/training_routes.hpp"

namespace web {
namespace {

// Sets each security header once, whatever a handler set before.
void secure(httplib::Response& response) {
    for (const auto& [name, value] : securityHeaders()) {
        const std::string key(name);
        response.headers.erase(key);
        response.set_header(key, std::string(value));
    }
}

void answerWith(httplib::Response& response, const Answer& answer) {
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType.c_str());
}

RequestFacts factsOf(const httplib::Request& request) {
    RequestFacts facts;
    facts.method = request.method;
    facts.path = request.path;
    facts.host = request.get_header_value("Host");
    facts.hasOrigin = request.has_header("Origin");
    facts.origin = request.get_header_value("Origin");
    facts.token = request.path == "/" ? request.get_param_value("token") : request.get_header_value("X-Poligoni-Token");
    facts.contentType = request.get_header_value("Content-Type");
    return facts;
}

// A download of a file this server wrote, read as it is sent.
void serveDownload(const httplib::Request& request, httplib::Response& response, const FileWrites& writes) {
    const Download download = openDownload(request.get_param_value("name"), writes);
    if (download.status != 200) return answerWith(response, messageAnswer(download.status, download.message));
    response.set_header("Content-Disposition", download.disposition);
    response.set_content_provider(download.size, "application/octet-stream",
                                  [file = download.file](std::size_t offset, std::size_t length,
                                                         httplib::DataSink& sink) {
                                      char block[65536];
                                      const ssize_t got = ::pread(file->descriptor(), block,
                                                                  std::min(length, sizeof block),
                                                                  static_cast<off_t>(offset));
                                      if (got <= 0) return false;
                                      sink.write(block, static_cast<std::size_t>(got));
                                      return true;
                                  });
}

bool bind(httplib::Server& server, const ServerOptions& options, int& port) {
    if (options.port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
        return port > 0;
    }
    const int first = options.port > 0 ? options.port : kFirstPort;
    const int last = options.port > 0 ? options.port : kLastPort;
    for (port = first; port <= last; ++port) {
        if (server.bind_to_port("127.0.0.1", port)) return true;
    }
    return false;
}

}  // namespace

int serve(const ServerOptions& options, std::ostream& out, std::ostream& err) {
    // Every thread started from here on has the ending signals blocked; one
    // thread takes them with sigwait.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    signal(SIGPIPE, SIG_IGN);

    const std::string token = newToken();
    if (token.empty()) {
        err << "poligoni-web: impossibile leggere la sorgente casuale del sistema\n";
        return exitCode(ExitStatus::NotServed);
    }
    FramedServer server;
    FileWrites writes;
    const Api api(&writes);
    TrainingSession training;
    int port = 0;

    // SO_REUSEADDR alone: httplib's default adds SO_REUSEPORT, with which a
    // second server, or another program, could bind the same port.
    server.set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Small answers leave at once rather than after the client's delayed ACK.
    server.set_tcp_nodelay(true);
    // The framing holds every request to these bounds before the library
    // reads it; the library's own checks stay as a second line.
    server.set_payload_max_length(kMaxBody);
    server.set_read_timeout(kRequestDeadline.count(), 0);
    server.set_write_timeout(10, 0);
    server.set_keep_alive_timeout(5);
    server.set_keep_alive_max_count(100);
    server.set_pre_routing_handler([&](const httplib::Request& request, httplib::Response& response) {
        if (const auto refusal = refusalOf(factsOf(request), port, token)) {
            answerWith(response, refusal->forPage ? addressPage(port)
                                                  : messageAnswer(refusal->status, refusal->message));
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        // Answers of the interface carry their own body; only the library's
        // own refusals come here bare.
        if (!response.body.empty()) return;
        answerWith(response, libraryRefusal(response.status, request.method, request.path));
        // After a request the library could not read, the connection ends.
        if (response.status == 400) response.set_header("Connection", "close");
    });
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        secure(response);
        if (response.get_header_value("Connection") == "close") response.headers.erase("Keep-Alive");
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        answerWith(response, messageAnswer(500, "errore interno"));
    });
    server.Get(R"(/|/poligoni-web-square\.js|/poligoni-web\.js|/poligoni-web-training\.js|)"
               R"(/poligoni-web\.css|/poligoni-web\.svg)",
               [](const httplib::Request& request, httplib::Response& response) {
                   const Asset asset = servedAssetAt(request.path);
                   response.set_content(asset.content.data(), asset.content.size(),
                                        std::string(asset.contentType).c_str());
               });
    server.Get("/api/download", [&](const httplib::Request& request, httplib::Response& response) {
        serveDownload(request, response, writes);
    });
    const auto handled = [&](const httplib::Request& request, httplib::Response& response) {
        answerWith(response, api.handle(request.method, request.path, request.body));
    };
    const auto trainingHandled = [&](const httplib::Request& request, httplib::Response& response) {
        const TrainingAnswer answer = trainingCall(training, {request.method, request.path, request.body,
                                                              request.get_param_value("from"),
                                                              request.get_param_value("size"),
                                                              request.get_param_value("file")});
        answerWith(response, answer.answer);
        if (!answer.attachment.empty()) response.set_header("Content-Disposition", contentDisposition(answer.attachment));
    };
    server.Get(R"(/api/training(/[a-z]+)?)", trainingHandled);
    server.Post(R"(/api/training(/[a-z]+)?)", trainingHandled);
    server.Get(R"(/api/.*)", handled);
    server.Post(R"(/api/.*)", handled);

    if (!bind(server, options, port)) {
        err << "poligoni-web: nessuna porta libera"
            << (options.port > 0 ? " (" + std::to_string(options.port) + ")"
                                 : options.port < 0 ? " da " + std::to_string(kFirstPort) + " a " +
                                                          std::to_string(kLastPort)
                                                    : std::string())
            << " su 127.0.0.1\n";
        return exitCode(ExitStatus::NotServed);
    }
    server.queueConnections();

    std::atomic<int> ended{0};
    std::atomic<bool> listening{true};
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&ending, &signal);
        if (!listening) return;  // woken by the end of listen itself
        ended = signal;
        writes.stop(SIGTERM);
        training.stop();
        // stop() acts only on a server that runs: a signal that came while
        // listen was still starting waits for it.
        while (listening && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
    });
    out << "http://127.0.0.1:" << port << "/?token=" << token << std::endl;
    server.listen_after_bind();
    listening = false;
    if (ended == 0) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return ended == 0 ? exitCode(ExitStatus::NotServed) : signalExitCode(ended);
}

}  // namespace web
