#pragma once
// The framing of one request as its bytes arrive: where its head ends, how
// long its body is, and the bounds both are held to. The server reads every
// request whole within these bounds before the HTTP library parses a byte of
// it, so that no client can make the library read more, or wait longer.

#include <cstddef>
#include <string>
#include <string_view>

namespace web {

inline constexpr std::size_t kMaxBody = 1024 * 1024;   // the body as sent, chunk framing included
inline constexpr std::size_t kMaxRequestLine = 8192;   // bytes, CRLF included: the library's own bound
inline constexpr std::size_t kMaxHeaderLine = 8192;    // bytes, CRLF included: the library's own bound
inline constexpr std::size_t kMaxHeaderLines = 100;    // after the request line
inline constexpr std::size_t kMaxHeadBytes = 65536;    // request line and header lines together
inline constexpr std::size_t kMaxChunkLine = 1024;     // a chunk's size line, CRLF included

struct FramingRefusal {
    int status = 0;       // 400, 413, 414, 415, 431 or 501
    std::string message;  // Italian, one line
};

// Follows one request through the bytes received for it. Feed it the bytes
// received so far, from the request's first byte, each time more arrive; it
// looks only at the bytes it has not seen.
class RequestFramer {
public:
    enum class State { Incomplete, Complete, Refused };

    // REQUIRES: received begins with what an earlier call was given.
    State advance(std::string_view received);

    // The bytes of the whole request, head and body. REQUIRES: Complete.
    std::size_t requestLength() const { return requestLength_; }

    // Why it was refused. REQUIRES: Refused.
    const FramingRefusal& refusal() const { return refusal_; }

    // True once the head is in, within its bounds, asks with Expect:
    // 100-continue and announces a body that has yet to come.
    bool awaitsContinue() const { return awaitsContinue_; }

private:
    enum class Phase { Head, Length, ChunkSize, ChunkData, ChunkEnd, LastChunkEnd, Done };

    State refuse(int status, std::string message);
    State endOfLine(std::string_view line);
    State endOfHead(std::string_view head);
    State chunkSizeLine(std::string_view line);

    Phase phase_ = Phase::Head;
    State state_ = State::Incomplete;
    std::size_t seen_ = 0;       // bytes looked at
    std::size_t lineStart_ = 0;  // where the line under way began
    std::size_t lines_ = 0;      // lines of the head ended so far
    std::size_t headLength_ = 0;
    std::size_t bodyLength_ = 0;  // Length: the whole body; ChunkData: what is left of the chunk
    std::size_t requestLength_ = 0;
    bool awaitsContinue_ = false;
    FramingRefusal refusal_;
};

}  // namespace web
