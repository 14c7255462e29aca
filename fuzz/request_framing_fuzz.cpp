// The bytes of a request as a client might send them: the first byte picks
// the size of the pieces they arrive in, the rest are the request. Whatever
// the bytes, the framer comes to the same end fed whole or piece by piece,
// and a request it completes lies within the received bytes and the bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "web/request_framing.hpp"

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = data[0] % 16 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    web::RequestFramer whole;
    const web::RequestFramer::State state = whole.advance(bytes);

    web::RequestFramer pieces;
    web::RequestFramer::State stepped = web::RequestFramer::State::Incomplete;
    for (std::size_t end = std::min(piece, bytes.size());
         stepped == web::RequestFramer::State::Incomplete; end = std::min(end + piece, bytes.size())) {
        stepped = pieces.advance(bytes.substr(0, end));
        if (end == bytes.size()) break;
    }

    if (stepped != state) broken("fed piece by piece, the framer ends otherwise");
    if (state == web::RequestFramer::State::Complete) {
        if (pieces.requestLength() != whole.requestLength()) broken("two lengths for one request");
        if (whole.requestLength() > bytes.size()) broken("a request longer than its bytes");
        if (whole.requestLength() > web::kMaxHeadBytes + web::kMaxBody) broken("a request over the bounds");
    }
    if (state == web::RequestFramer::State::Refused) {
        if (pieces.refusal().status != whole.refusal().status) broken("two statuses for one refusal");
        switch (whole.refusal().status) {
        case 400: case 413: case 414: case 415: case 431: case 501: break;
        default: broken("a refusal of an unknown status");
        }
        if (whole.refusal().message.empty()) broken("a refusal without a message");
    }
    return 0;
}
