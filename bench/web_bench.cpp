// poligoni-web from a client over 127.0.0.1: the median time of a vertex
// verdict and of a 200 x 200 preview over many requests, a preview of a
// polygon of 5,000 vertices on a 1,000 x 1,000 grid with the time a listing
// asked for meanwhile waits, and a large write through POST /api/files beside
// the same write by poligoni -p, in rounds that alternate.
//
//   poligoni_web_bench PATH-OF-poligoni-web PATH-OF-poligoni [--rounds N] [--previews]
//
// --previews stops after the previews, before the large write.
//
// The files go to a temporary directory under $TMPDIR or /tmp, removed as
// the runs go and at the end.
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_runs.hpp"

namespace fs = std::filesystem;

namespace {

// Measures a running server and a command line program against each other, with times taken from a
// monotonic clock whose differences alone have meaning. WebServer starts the child and learns its
// port and token, Client needs both to send requests, and timed and report turn repeated requests
// into median, min and max. main runs the small requests first, then alternates the large write
// between the two programs, so that a drift of the machine touches both alike. The server must be
// up before the Client is built, and it is stopped when main returns, on the error paths after its
// start as well.
double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// poligoni-web started on a free port in directory, its address read from
// its one line of output; stopped with SIGTERM when the object goes.
class WebServer {
public:
    // Blocks until the child has printed one line or closed its output. On any failure port_ stays
    // 0, which ok() reports, so callers must check that before using port() or token().
    WebServer(const std::string& binary, const std::string& directory) {
        int channel[2];
        if (pipe(channel) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The child's standard output becomes the pipe; both original ends can then be closed,
            // as descriptor 1 keeps the pipe open.
            dup2(channel[1], 1);
            close(channel[0]);
            close(channel[1]);
            execl(binary.c_str(), binary.c_str(), "--port", "0", "--dir", directory.c_str(), nullptr);
            // Reached only if execl fails. _exit skips the exit handlers and the stdio buffers
            // copied from the parent, which would otherwise be flushed twice.
            _exit(127);
        }
        // The parent must drop its writing end, or the read below would never see the end of the
        // pipe when the child dies without printing a line.
        close(channel[1]);
        std::string line;
        char c = 0;
        while (read(channel[0], &c, 1) == 1 && c != '\n') line += c;
        close(channel[0]);
        // The last colon is the one before the port, whatever colons come earlier, and stoi stops
        // at the first character that is no digit. A line ending in ":40123/?token=ab12" gives
        // port 40123 and token "ab12"; the 6 below is the length of "token=".
        const std::size_t colon = line.rfind(':');
        const std::size_t token = line.find("token=");
        if (colon == std::string::npos || token == std::string::npos) return;
        port_ = std::stoi(line.substr(colon + 1));
        token_ = line.substr(token + 6);
    }
    ~WebServer() {
        // The test matters: after a failed fork pid_ is -1, and kill with -1 would signal every
        // process the user may signal. Waiting afterwards reaps the child, so it has ended once
        // the destructor returns.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    const std::string& token() const { return token_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string token_;
};

// One connection kept for all requests, with the server's token in the headers of each.
struct Client {
    httplib::Client http;
    httplib::Headers headers;
    Client(const WebServer& server)
        : http("127.0.0.1", server.port()), headers{{"X-Poligoni-Token", server.token()}} {
        http.set_keep_alive(true);
        // Small requests go out at once instead of waiting to be merged, a delay that would show
        // in the millisecond figures.
        http.set_tcp_nodelay(true);
        // Ten minutes, because the large write may keep the client waiting long for its answer.
        http.set_read_timeout(600, 0);
    }
    // True only for the expected status. Otherwise it prints the reason: the body if an answer
    // came, or the library's error text if none did.
    bool post(const std::string& path, const std::string& body, int expected = 200) {
        const auto result = http.Post(path.c_str(), headers, body, "application/json");
        if (result && result->status == expected) return true;
        const std::string why = result ? result->body : httplib::to_string(result.error());
        std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
        return false;
    }
};

// Takes its own copy of the times, so main can still use its vectors for the ratio afterwards.
// scale turns seconds into unit: 0.0021 with 1e3 prints as 2.100 ms.
void report(const char* what, std::vector<double> seconds, const char* unit, double scale) {
    const bench::Figures f = bench::figuresOf(std::move(seconds));
    std::printf("  %-52s median %8.3f %s  (min %.3f, max %.3f)\n", what, f.median * scale, unit, f.min * scale,
                f.max * scale);
}

// The polygons of bench::writeBenchPolygons, which the command line reads.
const char* kPolygons = "[[[0.05,0.1],[0.7,0.2],[0.3,0.85]],[[0.3,0.3],[0.95,0.35],[0.85,0.9],[0.25,0.75]],"
                        "[[0.5,0.05],[0.8,0.2],[0.8,0.6],[0.5,0.75],[0.2,0.6],[0.2,0.2]]]";

// Many requests of one kind, each timed from the client.
std::vector<double> timed(Client& client, const std::string& path, const std::string& body, int count) {
    // One failed request discards the times gathered so far and returns an empty vector, so a
    // partial series is never reported.
    std::vector<double> seconds;
    for (int i = 0; i < count; ++i) {
        const double start = now();
        if (!client.post(path, body)) return {};
        seconds.push_back(now() - start);
    }
    return seconds;
}

// A convex polygon of vertices points on a circle, as a JSON list.
std::string circle(int vertices) {
    std::string text = "[";
    for (int k = 0; k < vertices; ++k) {
        const double angle = 2 * M_PI * k / vertices;
        char vertex[64];
        std::snprintf(vertex, sizeof vertex, "%s[%.9f,%.9f]", k == 0 ? "" : ",", 0.5 + 0.4 * std::cos(angle),
                      0.5 + 0.4 * std::sin(angle));
        text += vertex;
    }
    return text + "]";
}

// The preview of a polygon of 5,000 vertices on a 1,000 x 1,000 grid with a
// test set, and beside each a listing asked for on another connection a
// moment after the preview, timed from its own start.
void largePreviews(const WebServer& server, int rounds) {
    const std::string polygon = circle(5000);
    const std::string preview = "{\"polygons\":[" + polygon + "],\"grid\":[1000,1000],\"test\":true,"
                                "\"fraction\":0.5,\"seed\":1,\"size\":560}";
    const std::string listing = "{\"polygons\":[" + polygon + "]}";
    std::vector<double> previews;
    std::vector<double> listings;
    for (int round = 0; round < rounds; ++round) {
        Client drawing(server);
        Client listed(server);
        double previewSeconds = 0;
        std::thread previewing([&] {
            const double start = now();
            if (drawing.post("/api/preview", preview)) previewSeconds = now() - start;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const double start = now();
        const bool answered = listed.post("/api/polygons", listing);
        const double listingSeconds = now() - start;
        previewing.join();
        if (!answered || previewSeconds == 0) return;
        previews.push_back(previewSeconds);
        listings.push_back(listingSeconds);
    }
    report("preview of 5,000 vertices on 1,000 x 1,000 with a test set", previews, "ms", 1e3);
    report("a listing asked for meanwhile", listings, "ms", 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: poligoni_web_bench POLIGONI-WEB POLIGONI [--rounds N]\n");
        return 2;
    }
    const std::string web = fs::absolute(argv[1]).string();
    const std::string poligoni = fs::absolute(argv[2]).string();
    int rounds = 5;
    bool previewsOnly = false;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
        if (std::string(argv[i]) == "--previews") previewsOnly = true;
    }
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/web-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::string directory = pattern;
    const std::string served = directory + "/served";
    const std::string scripted = directory + "/scripted";
    fs::create_directories(served);
    fs::create_directories(scripted);
    const std::string polygonFile = bench::writeBenchPolygons(directory);

    WebServer server(web, served);
    if (!server.ok()) {
        std::fprintf(stderr, "poligoni-web did not start\n");
        return 1;
    }
    Client client(server);
    std::printf("poligoni-web, from a client on 127.0.0.1 (keep-alive):\n");
    // A first call of each kind loads what the rest reuse (the fonts of the picture).
    client.post("/api/preview", std::string("{\"polygons\":") + kPolygons + ",\"grid\":[200,200]}");

    const std::string vertex = "{\"polygon\":[[0.5,0.05],[0.8,0.2],[0.8,0.6],[0.5,0.75],[0.2,0.6]],"
                               "\"vertex\":[0.2,0.2]}";
    report("vertex verdict (6th vertex), 2000 requests", timed(client, "/api/vertex", vertex, 2000), "ms", 1e3);
    const std::string refused = "{\"polygon\":[[0,0],[1,0],[0,1]],\"vertex\":[1,1]}";
    report("vertex verdict refused (concave), 2000 requests", timed(client, "/api/vertex", refused, 2000), "ms", 1e3);
    const std::string preview = std::string("{\"polygons\":") + kPolygons + ",\"grid\":[200,200],\"size\":560}";
    report("preview of a 200 x 200 grid, 560 px, 200 requests", timed(client, "/api/preview", preview, 200), "ms",
           1e3);
    const std::string previewTest = std::string("{\"polygons\":") + kPolygons +
                                    ",\"grid\":[200,200],\"test\":true,\"fraction\":0.5,\"seed\":1,\"size\":560}";
    report("preview of 200 x 200 and 20,000 test points, 200 requests",
           timed(client, "/api/preview", previewTest, 200), "ms", 1e3);
    largePreviews(server, rounds);
    if (previewsOnly) {
        fs::remove_all(directory);
        return 0;
    }

    // The large write: both formats of a 4,000 x 4,000 training grid.
    const std::string grid = "4000";
    const std::string files = std::string("{\"polygons\":") + kPolygons + ",\"grid\":[" + grid + "," + grid +
                              "],\"format\":\"both\",\"train\":\"tr\",\"test\":null}";
    std::vector<double> throughWeb;
    std::vector<double> throughCommandLine;
    for (int round = 0; round < rounds; ++round) {
        bench::settle();
        double start = now();
        if (!client.post("/api/files", files)) {
            std::fprintf(stderr, "POST /api/files failed\n");
            return 1;
        }
        throughWeb.push_back(now() - start);
        fs::remove(served + "/tr.pat");
        fs::remove(served + "/tr.m");
        bench::settle();
        const bench::Run run = bench::program(poligoni, {"-p", polygonFile, "-g", grid + "x" + grid, "-f", "both",
                                                         "--train", "tr"},
                                              scripted, "/dev/null");
        if (!run.ok) {
            std::fprintf(stderr, "poligoni -p failed\n");
            return 1;
        }
        throughCommandLine.push_back(run.seconds);
        fs::remove(scripted + "/tr.pat");
        fs::remove(scripted + "/tr.m");
    }
    std::printf("both files of a 4,000 x 4,000 training grid (%d rounds, alternating):\n", rounds);
    report("through POST /api/files", throughWeb, "s ", 1);
    report("by poligoni -p", throughCommandLine, "s ", 1);
    const double ratio = bench::figuresOf(throughWeb).median / bench::figuresOf(throughCommandLine).median;
    std::printf("  the page's write takes %.1f %% of the command line's time\n", ratio * 100);
    fs::remove_all(directory);
    return 0;
}
