// The connection loop of the framed server: bytes read from the socket into a
// buffer until the framer has a whole request, then the library's own request
// processing on a stream that holds that request and writes to the socket.
#include "web/framed_server.hpp"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

#include "web/connection_threads.hpp"
#include "web/error_answers.hpp"
#include "web/request_framing.hpp"

namespace web {
namespace {

using Clock = std::chrono::steady_clock;

// The waits are cut into slices so that a stopped server is seen at once.
constexpr int kSliceMilliseconds = 100;

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// How long a refused connection is drained before it is closed.
constexpr std::chrono::seconds kLinger{2};

// Waits up to milliseconds for events on sock; true when they came.
bool waitFor(socket_t sock, short events, int milliseconds) {
    pollfd entry{sock, events, 0};
    int ready;
    do {
        ready = poll(&entry, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// Waits up to milliseconds for events on sock, in slices, while running()
// holds; true when they came.
bool waitWhile(socket_t sock, short events, int milliseconds, const std::function<bool()>& running) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (waitFor(sock, events, static_cast<int>(std::clamp<long long>(left, 0, kSliceMilliseconds)))) return true;
        if (left <= kSliceMilliseconds || !running()) return false;
    }
}

void addressOf(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int got = peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                         : getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    if (got != 0) return;
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

bool writeAll(socket_t sock, std::string_view bytes, int timeoutMilliseconds, const std::function<bool()>& running) {
    while (!bytes.empty()) {
        if (!waitWhile(sock, POLLOUT, timeoutMilliseconds, running)) return false;
        const ssize_t sent = send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Writes a refusal, then reads and drops what the client still sends, for at
// most kLinger, so that a client that sends its whole body before it reads
// gets the answer rather than a reset connection; a stopped server stops both.
void refuse(socket_t sock, int status, const std::string& message, int writeTimeoutMilliseconds,
            const std::function<bool()>& running) {
    if (!writeAll(sock, refusalBytes(status, message), writeTimeoutMilliseconds, running)) return;
    shutdown(sock, SHUT_WR);
    const auto end = Clock::now() + kLinger;
    char block[65536];
    while (Clock::now() < end && running()) {
        if (!waitFor(sock, POLLIN, kSliceMilliseconds)) continue;
        const ssize_t got = recv(sock, block, sizeof block, 0);
        if (got == 0 || (got < 0 && errno != EINTR)) return;
    }
}

// Holds one of the workers while a request is answered, and lets it go while
// the answer waits for a client that reads slowly.
class WorkerTurn {
public:
    explicit WorkerTurn(std::counting_semaphore<kWorkers>& workers) : workers_(workers) { workers_.acquire(); }
    ~WorkerTurn() {
        if (held_) workers_.release();
    }
    WorkerTurn(const WorkerTurn&) = delete;
    WorkerTurn& operator=(const WorkerTurn&) = delete;

    // REQUIRES: held. Gives the worker to another request.
    void leave() {
        held_ = false;
        workers_.release();
    }
    // REQUIRES: left. Takes a worker again, once one is free.
    void retake() {
        workers_.acquire();
        held_ = true;
    }

private:
    std::counting_semaphore<kWorkers>& workers_;
    bool held_ = true;
};

// One framed request as the library reads it, and the socket its answer goes
// to. It notes whether the answer's head says Connection: close. While the
// socket takes no more bytes, the request's worker serves others.
class FramedStream final : public httplib::Stream {
public:
    // continued: the client was sent 100 Continue already. turn: the worker
    // the answer is written on. running: false once the server stops.
    FramedStream(socket_t sock, std::string_view request, int writeTimeoutMilliseconds, bool continued,
                 WorkerTurn& turn, std::function<bool()> running)
        : sock_(sock), request_(request), writeTimeout_(writeTimeoutMilliseconds), continued_(continued),
          turn_(turn), running_(std::move(running)) {}

    bool is_readable() const override { return !request_.empty(); }
    bool is_writable() const override {
        if (waitFor(sock_, POLLOUT, 0)) return true;
        turn_.leave();
        const bool writable = waitWhile(sock_, POLLOUT, writeTimeout_, running_);
        turn_.retake();
        return writable;
    }

    ssize_t read(char* ptr, std::size_t size) override {
        const std::size_t taken = std::min(size, request_.size());
        request_.copy(ptr, taken);
        request_.remove_prefix(taken);
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* ptr, std::size_t size) override {
        // The library answers Expect: 100-continue once the body is read; the
        // client had its leave before it sent the body.
        if (continued_ && !headWritten_ && std::string_view(ptr, size) == kContinue) {
            continued_ = false;
            return static_cast<ssize_t>(size);
        }
        // The library writes the status line and headers in one piece first.
        if (!headWritten_) {
            headWritten_ = true;
            const std::string_view head(ptr, size);
            const std::string_view fields = head.substr(0, head.find("\r\n\r\n") + 2);
            closes_ = fields.find("\r\nConnection: close\r\n") != std::string_view::npos;
        }
        // What the socket takes now, never waiting in send: the library
        // writes the rest in the calls that follow.
        for (;;) {
            if (!is_writable()) return -1;
            const ssize_t sent = send(sock_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return sent;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, false, ip, port); }
    socket_t socket() const override { return sock_; }

    // True when the answer told the client that the connection ends.
    bool answerCloses() const { return closes_; }

private:
    socket_t sock_;
    std::string_view request_;
    int writeTimeout_;
    bool continued_;
    WorkerTurn& turn_;
    std::function<bool()> running_;
    bool headWritten_ = false;
    bool closes_ = false;
};

}  // namespace

FramedServer::FramedServer() {
    new_task_queue = [] { return new ConnectionThreads(kMaxConnections); };
}

void FramedServer::queueConnections() { ::listen(svr_sock_, SOMAXCONN); }

bool FramedServer::process_and_close_socket(socket_t sock) {
    const int writeTimeout = static_cast<int>(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000);
    const std::function<bool()> running = [this] { return svr_sock_ != INVALID_SOCKET; };
    std::string received;  // the requests' bytes not yet answered
    bool open = true;  // the connection may carry another request
    for (std::size_t count = keep_alive_max_count_; count > 0 && open && running(); --count) {
        // An idle connection waits for its next request as long as keep-alive allows.
        const auto idleEnd = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (received.empty() && running() && !waitFor(sock, POLLIN, kSliceMilliseconds)) {
            if (Clock::now() >= idleEnd) break;
        }
        if (received.empty() && !waitFor(sock, POLLIN, 0)) break;

        RequestFramer framer;
        const auto deadline = Clock::now() + kRequestDeadline;
        RequestFramer::State state = framer.advance(received);
        bool continued = false;  // 100 Continue sent
        while (state == RequestFramer::State::Incomplete && running()) {
            if (Clock::now() >= deadline) break;
            // The head is in and accepted: a client that waits for leave to
            // send its body gets it now, as the library would give it.
            if (framer.awaitsContinue() && !continued) {
                continued = writeAll(sock, kContinue, writeTimeout, running);
                if (!continued) {
                    open = false;  // the client no longer reads
                    break;
                }
            }
            if (!waitFor(sock, POLLIN, kSliceMilliseconds)) continue;
            char block[65536];
            const ssize_t got = recv(sock, block, sizeof block, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                open = false;  // the client left mid-request
                break;
            }
            received.append(block, static_cast<std::size_t>(got));
            state = framer.advance(received);
        }
        if (!open || !running()) break;
        if (state == RequestFramer::State::Incomplete) {
            refuse(sock, 408, "richiesta non completata entro " + std::to_string(kRequestDeadline.count()) + " secondi",
                   writeTimeout, running);
            break;
        }
        if (state == RequestFramer::State::Refused) {
            refuse(sock, framer.refusal().status, framer.refusal().message, writeTimeout, running);
            break;
        }
        bool closed = false;
        {
            WorkerTurn turn(workers_);
            FramedStream stream(sock, std::string_view(received).substr(0, framer.requestLength()), writeTimeout,
                                continued, turn, running);
            open = process_request(stream, count == 1, closed, nullptr) && !closed && !stream.answerCloses();
        }
        received.erase(0, framer.requestLength());
    }
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return true;
}

}  // namespace web
