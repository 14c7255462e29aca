// A request body for poligoni-web's interface: the first byte picks the call,
// the rest is the body. Whatever the bytes, the handler answers, never
// throws, and the answer is one JSON object with a status the interface uses
// (a preview answers with a PNG instead). No write is started: the handler
// has no writer behind it.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "web/api.hpp"

namespace {

constexpr const char* kPaths[] = {"/api/vertex", "/api/polygon", "/api/polygons", "/api/load", "/api/check",
                                  "/api/preview-check", "/api/files", "/api/cancel", "/api/nothing"};

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* path = kPaths[data[0] % (sizeof kPaths / sizeof kPaths[0])];
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const web::Api api(nullptr);
    const web::Answer answer = api.handle("POST", path, body);
    if (answer.status != 200 && answer.status != 400 && answer.status != 404 && answer.status != 500) {
        broken("a status the interface does not use");
    }
    if (answer.contentType != "application/json") broken("an answer that is not JSON");
    const nlohmann::json value = nlohmann::json::parse(answer.body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) broken("an answer that is not one JSON object");
    if (answer.status != 200 && !(value.contains("message") && value["message"].is_string())) {
        broken("a refusal without its message");
    }
    if (answer.status == 200 && std::string(path) == "/api/vertex" && !value["admitted"].is_boolean()) {
        broken("a vertex answer without its verdict");
    }
    return 0;
}
