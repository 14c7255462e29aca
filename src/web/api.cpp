// The interface's calls: each reads its body, asks the engine through the
// adapter, and answers in JSON; a fault of any kind is an answer too.
#include "web/api.hpp"

#include <signal.h>

#include <exception>
#include <fstream>

#include "common/allocation.hpp"
#include "web/api_requests.hpp"
#include "web/file_writes.hpp"
#include "web/polygon_words.hpp"
#include "web/preview_drawing.hpp"
#include "web/vertex_verdicts.hpp"

namespace web {
namespace {

using nlohmann::json;

// The replace handler turns bytes that are not valid UTF-8 into U+FFFD, where the default one
// would throw from dump. Messages made in handle's catch clauses come through here as well, and a
// throw there would leave handle. Indent -1 keeps the text on one line.
Answer jsonAnswer(int status, const json& value) {
    return {status, value.dump(-1, ' ', false, json::error_handler_t::replace), "application/json"};
}

// "message" is there only on a refusal, so a reader looks at "admitted" first.
json verdictJson(const Verdict& verdict) {
    json answer = {{"admitted", verdict.admitted}};
    if (!verdict.admitted) answer["message"] = verdict.message;
    return answer;
}

// One pass fills both arrays, so lines[i] holds the three coefficients listed with vertices[i].
json polygonsJson(const ReadPolygons& read) {
    json polygons = json::array();
    for (const auto& polygon : read.polygons) {
        json vertices = json::array();
        json lines = json::array();
        for (const ListedVertex& v : polygon) {
            vertices.push_back({v.x, v.y});
            lines.push_back({v.a, v.b, v.c});
        }
        polygons.push_back({{"vertices", vertices}, {"lines", lines}});
    }
    return {{"polygons", polygons}, {"listing", read.listing}};
}

// POST /api/vertex {"polygon": [...], "vertex": [x, y]}
Answer vertexCall(const json& body) {
    const auto polygon = body.find("polygon");
    const auto vertex = body.find("vertex");
    if (polygon == body.end() || vertex == body.end()) {
        return messageAnswer(400, "richiesta non valida: servono 'polygon' e 'vertex'");
    }
    const Read<PolygonWords> ring = polygonOf(*polygon, "polygon");
    if (!ring.error.empty()) return messageAnswer(400, ring.error);
    // With its new vertex the polygon must stay within the bound of a write.
    if (ring.value.size() == kMaxVertices) return messageAnswer(400, tooManyVertices("polygon"));
    const Read<VertexWords> candidate = vertexOf(*vertex, "vertex");
    if (!candidate.error.empty()) return messageAnswer(400, candidate.error);
    const Verdict verdict = checkVertex(ring.value, candidate.value);
    json answer = verdictJson(verdict);
    if (verdict.admitted) {
        // The values the engine read from the words, for the page to keep.
        answer["vertex"] = {verdict.x, verdict.y};
    }
    return jsonAnswer(200, answer);
}

// POST /api/polygon {"polygon": [...]}: the polygon closed, or a vertex moved.
Answer polygonCall(const json& body) {
    const auto polygon = body.find("polygon");
    if (polygon == body.end()) return messageAnswer(400, "richiesta non valida: serve 'polygon'");
    const Read<PolygonWords> ring = polygonOf(*polygon, "polygon");
    if (!ring.error.empty()) return messageAnswer(400, ring.error);
    return jsonAnswer(200, verdictJson(checkPolygon(ring.value)));
}

// POST /api/polygons {"polygons": [...]}: the listing, the lines and the
// polygon file's text.
Answer polygonsCall(const json& body) {
    const Read<std::vector<PolygonWords>> polygons = polygonsOf(body, "polygons");
    if (!polygons.error.empty()) return messageAnswer(400, polygons.error);
    if (polygons.value.empty()) return jsonAnswer(200, {{"polygons", json::array()}, {"listing", ""}, {"text", ""}});
    const ReadPolygons read = readPolygons(polygons.value);
    if (!read.read) return messageAnswer(400, read.message);
    json answer = polygonsJson(read);
    answer["text"] = polygonFileText(polygons.value);
    return jsonAnswer(200, answer);
}

// POST /api/load {"name": "f.pol", "text": "..."}
Answer loadCall(const json& body) {
    const auto name = body.find("name");
    const auto text = body.find("text");
    if (name == body.end() || !name->is_string() || text == body.end() || !text->is_string()) {
        return messageAnswer(400, "richiesta non valida: servono 'name' e 'text', due stringhe");
    }
    const ReadPolygons read = readPolygonText(text->get<std::string>(), name->get<std::string>());
    if (!read.read) return messageAnswer(400, read.message);
    // What the page loads it must be able to preview and write.
    if (read.vertices > kMaxVertices) return messageAnswer(400, tooManyVertices("text"));
    return jsonAnswer(200, polygonsJson(read));
}

// The pass's options checked as the command line checks them.
Read<PassValues> checkedPass(const json& body) {
    const Read<std::vector<std::string>> arguments = passArguments(body, kPolygonFileName);
    if (!arguments.error.empty()) return {{}, arguments.error};
    PassValues values = passValuesOf(arguments.value);
    if (!values.error.empty()) return {{}, values.error};
    return {std::move(values), {}};
}

// A preview's options as the command line would take them for a pass
// writing both sets, and the preview's own bound.
Read<PassValues> checkedPreview(const json& body) {
    // Changed on a copy: the two set names are overwritten, so whatever the body holds under
    // "train" plays no part in a preview.
    json pass = body;
    pass["train"] = "anteprima";
    // Here "test" is a yes or no, while filesCall takes it as a name; anything but true counts as
    // no. contains comes first because operator[] on a const object needs the key to exist.
    const bool withTest = body.contains("test") && body["test"].is_boolean() && body["test"].get<bool>();
    pass["test"] = withTest ? json("anteprima-test") : json(nullptr);
    Read<PassValues> checked = checkedPass(pass);
    if (!checked.error.empty()) return checked;
    // Widened before multiplying: 50000 by 50000 is 2500000000, more than a 32-bit int holds. A
    // product equal to the bound is accepted.
    if (static_cast<long long>(checked.value.nx) * checked.value.ny > kMaxPreviewPoints) {
        return {{}, "anteprima: al piu' " + std::to_string(kMaxPreviewPoints) + " punti"};
    }
    return checked;
}

// POST /api/preview-check: whether a preview of these options can be drawn.
Answer previewCheckCall(const json& body) {
    const Read<PassValues> checked = checkedPreview(body);
    // Refused options are a 200 here; previewCall answers the same error with 400.
    if (!checked.error.empty()) return jsonAnswer(200, {{"checked", false}, {"message", checked.error}});
    return jsonAnswer(200, {{"checked", true}});
}

// POST /api/preview {"polygons", "grid", "test", "fraction", "seed", "size"}:
// a PNG, or 409 once a newer preview was asked for.
Answer previewCall(const json& body, PreviewTickets& tickets) {
    const unsigned long long ticket = tickets.take();
    const Read<std::vector<PolygonWords>> polygons = polygonsOf(body, "polygons");
    if (!polygons.error.empty()) return messageAnswer(400, polygons.error);
    const Read<PassValues> checked = checkedPreview(body);
    if (!checked.error.empty()) return messageAnswer(400, checked.error);
    PreviewRequest request;
    request.nx = checked.value.nx;
    request.ny = checked.value.ny;
    request.fraction = checked.value.fraction;
    request.seed = checked.value.seed;
    if (body.contains("size")) {
        if (!body["size"].is_number_integer() || body["size"].get<long long>() < 200 ||
            body["size"].get<long long>() > 1200) {
            return messageAnswer(400, "richiesta non valida: 'size' deve essere un intero da 200 a 1200");
        }
        request.side = body["size"].get<int>();
    }
    request.polygons = polygons.value;
    const Preview preview = drawPreview(request, tickets, ticket);
    switch (preview.kind) {
    case Preview::Kind::Drawn:
        return {200, preview.png, "image/png"};
    case Preview::Kind::Superseded:
        return jsonAnswer(409, {{"message", "anteprima sostituita da una piu' recente"}, {"superseded", true}});
    case Preview::Kind::Refused:
        break;
    }
    return messageAnswer(400, preview.message);
}

json filesJson(const WriteResult& result) {
    json files = json::array();
    for (const WrittenFile& file : result.files) files.push_back({{"name", file.name}, {"bytes", file.bytes}});
    return files;
}

// POST /api/files and POST /api/check: the pass's files written, or only judged.
Answer filesCall(const json& body, FileWrites* writes, bool write) {
    const Read<std::vector<PolygonWords>> polygons = polygonsOf(body, "polygons");
    if (!polygons.error.empty()) return messageAnswer(400, polygons.error);
    const Read<PassValues> checked = checkedPass(body);
    if (!write) {
        // A verdict, asked for as the user types: refused is an answer too.
        if (!checked.error.empty()) return jsonAnswer(200, {{"checked", false}, {"message", checked.error}});
        return jsonAnswer(200, {{"checked", true}});
    }
    if (!checked.error.empty()) return messageAnswer(400, checked.error);
    if (writes == nullptr) return jsonAnswer(200, {{"checked", true}});

    // The polygons are read and judged by the run itself, as poligoni -p
    // reads a polygon file of their words; the names of the files come back
    // from the writers.
    const std::vector<std::string> arguments = passArguments(body, kPolygonFileName).value;
    const WriteResult result = writes->run(arguments, wordsOf(polygons.value), checked.value.files);
    switch (result.kind) {
    case WriteResult::Kind::Written:
        return jsonAnswer(200, {{"files", filesJson(result)}});
    case WriteResult::Kind::Cancelled:
        return jsonAnswer(200, {{"cancelled", true}, {"files", filesJson(result)}});
    case WriteResult::Kind::Busy:
        return messageAnswer(409, result.message);
    case WriteResult::Kind::Refused:
        return jsonAnswer(400, {{"message", result.message}, {"exit_status", result.exitStatus}});
    case WriteResult::Kind::Failed:
        break;
    }
    return jsonAnswer(500,
                      {{"message", result.message}, {"exit_status", result.exitStatus}, {"files", filesJson(result)}});
}

Answer progressCall(FileWrites* writes) {
    if (writes == nullptr) return jsonAnswer(200, {{"running", false}});
    // Read once, so the five fields come from one snapshot.
    const WriteProgress p = writes->progress();
    return jsonAnswer(200, {{"running", p.running},
                            {"files_done", p.filesDone},
                            {"files_total", p.filesTotal},
                            {"bytes", p.bytes},
                            {"fraction", p.fraction}});
}

Answer cancelCall(FileWrites* writes) {
    // A null writer short-circuits to false; otherwise the answer is what stop returned.
    const bool running = writes != nullptr && writes->stop(SIGTERM);
    return jsonAnswer(200, {{"cancelled", running}});
}

}  // namespace

Answer messageAnswer(int status, const std::string& message) { return jsonAnswer(status, {{"message", message}}); }

Answer Api::handle(const std::string& method, const std::string& path, const std::string& body) const {
    try {
        if (method == "GET" && path == "/api/progress") return progressCall(writes_);
        if (method == "GET" && path == "/api/palette") return jsonAnswer(200, {{"colours", polygonColours()}});
        if (method != "POST") return messageAnswer(404, "nessuna risorsa " + method + " " + path);
        if (path == "/api/cancel") return cancelCall(writes_);
        const Read<json> parsed = parseBody(body);
        if (!parsed.error.empty()) return messageAnswer(400, parsed.error);
        const json& value = parsed.value;
        if (path == "/api/vertex") return vertexCall(value);
        if (path == "/api/polygon") return polygonCall(value);
        if (path == "/api/polygons") return polygonsCall(value);
        if (path == "/api/load") return loadCall(value);
        if (path == "/api/preview") return previewCall(value, previews_);
        if (path == "/api/preview-check") return previewCheckCall(value);
        if (path == "/api/check") return filesCall(value, writes_, false);
        if (path == "/api/files") return filesCall(value, writes_, true);
        return messageAnswer(404, "nessuna risorsa POST " + path);
    } catch (const std::bad_alloc&) {
        return messageAnswer(500, std::string(kOutOfMemoryMessage));
    } catch (const std::exception&) {
        return messageAnswer(400, "richiesta non valida");
    }
}

}  // namespace web
