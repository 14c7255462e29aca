#pragma once
// The JSON bodies of the interface read into what the engine takes: polygons
// as coordinate words, a pass's options as the command line's words. Every
// shape fault is a one-line Italian message; values are judged later, by the
// engine and the command line's own checks.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "web/engine_calls.hpp"
#include "web/polygon_words.hpp"
#include "web/vertex_verdicts.hpp"

namespace web {

// The limits that keep a request's work bounded.
inline constexpr int kMaxNesting = 16;
inline constexpr std::size_t kMaxVertices = 5000;  // in one request, all polygons together
inline constexpr std::size_t kMaxWordLength = 400;
inline constexpr std::size_t kMaxNameLength = 251;  // and ".pat" makes 255, a file name's limit
inline constexpr long long kMaxPreviewPoints = 1000000;

// The polygon file a pass's arguments name: the polygons come with the
// request, as words, and no file of this name is opened.
inline constexpr const char* kPolygonFileName = "poligoni.pol";

// The refusal of more than kMaxVertices vertices in field, all polygons together.
std::string tooManyVertices(const char* field);

// A value, or the message that refuses the request.
template <class T>
struct Read {
    T value{};
    std::string error;
};

// The body as JSON: an object, nested at most kMaxNesting deep.
Read<nlohmann::json> parseBody(const std::string& body);

// One vertex: [x, y], each a number or a coordinate word.
Read<VertexWords> vertexOf(const nlohmann::json& value, const char* field);
// One polygon: a list of vertices.
Read<PolygonWords> polygonOf(const nlohmann::json& value, const char* field);
// body[field]: a list of polygons, at most kMaxVertices vertices in all.
Read<std::vector<PolygonWords>> polygonsOf(const nlohmann::json& body, const char* field);

// The options of a pass in the command line's words, after -p polygonFile:
// -g NXxNY, -f FORMAT, --train NAME, --test NAME with --fraction F, --seed N
// and -v, from "grid", "format", "train", "test", "fraction" and "seed". A
// name must be a base name as the dialogue takes it.
Read<std::vector<std::string>> passArguments(const nlohmann::json& body, const std::string& polygonFile);

}  // namespace web
