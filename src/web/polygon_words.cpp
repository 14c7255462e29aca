// The page's polygons through the engine's polygon reader, from their words
// in memory: no polygon file is written or parsed on their way.
#include "web/polygon_words.hpp"

#include <charconv>

#include "common/status.hpp"
#include "polygons/polygon_input.hpp"
#include "polygons/polygon_reader.hpp"

namespace web {
namespace {

// Carries polygons between the page's coordinate words and the engine's reader. Word pairs are
// flattened into one list for the reader, while text goes to it whole once the name's extension
// has passed. Both ways end in one conversion, which copies a complete read into plain vectors
// with its listing, or gives only the failure's words. Packing and unpacking mirror each other,
// and nothing is kept between calls.
ReadPolygons listed(const PolygonFileRead& read) {
    ReadPolygons result;
    if (read.input != PolygonInput::Complete) {
        result.message = failureWords(read);
        return result;
    }
    result.read = true;
    result.listing = VisPol(read.polygons.head(), read.polygons.count());
    for (const Poligono* polygon = read.polygons.head(); polygon != nullptr; polygon = polygon->next) {
        // The edge list is followed in step with the ring, so it needs at least one line per
        // vertex, in the same order.
        std::vector<ListedVertex> vertices;
        const Retta* line = polygon->rette;
        walkRing(polygon->vertici, [&](const Vertice* vertex) {
            vertices.push_back({vertex->x, vertex->y, line->a, line->b, line->c});
            line = line->next;
        });
        result.vertices += vertices.size();
        result.polygons.push_back(std::move(vertices));
    }
    return result;
}

}  // namespace

std::vector<std::string> wordsOf(const std::vector<PolygonWords>& polygons) {
    std::vector<std::string> words;
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        // The separator goes only between polygons: two triangles give 6 + 1 + 6 = 13 words.
        if (p > 0) words.emplace_back("p");
        for (const VertexWords& vertex : polygons[p]) {
            words.push_back(vertex.x);
            words.push_back(vertex.y);
        }
    }
    return words;
}

std::string packedWords(const std::vector<std::string>& words) {
    std::string bytes;
    for (const std::string& word : words) {
        // "0.25" becomes "4:0.25", and an empty word "0:".
        bytes += std::to_string(word.size());
        bytes += ':';
        bytes += word;
    }
    return bytes;
}

std::optional<std::vector<std::string>> unpackedWords(std::string_view text, std::size_t maxWords) {
    std::vector<std::string> words;
    while (!text.empty()) {
        std::size_t length = 0;
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), length);
        const std::size_t digits = static_cast<std::size_t>(end - text.data());
        // The order of the tests matters: digits == text.size() must be ruled out before *end is
        // read, and before the subtraction, which would otherwise wrap. For "4:0.25", 6 - 1 - 1
        // leaves room for exactly 4 bytes.
        if (fault != std::errc() || digits == 0 || digits == text.size() || *end != ':' ||
            length > text.size() - digits - 1 || words.size() == maxWords) {
            return std::nullopt;
        }
        words.emplace_back(text.substr(digits + 1, length));
        text.remove_prefix(digits + 1 + length);
    }
    return words;
}

std::string polygonFileText(const std::vector<PolygonWords>& polygons) {
    std::string text;
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        if (p > 0) text += "p\n";
        for (const VertexWords& vertex : polygons[p]) text += vertex.x + " " + vertex.y + "\n";
    }
    return text;
}

std::string failureWords(const PolygonFileRead& read) {
    const std::string_view words = failureMessage(read.input);
    if (!words.empty()) return std::string(words);
    return bareMessage(read.text);
}

std::string bareMessage(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \n");
    // Without this return, a text of blanks alone would have substr start at npos and throw.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \n");
    return std::string(text.substr(first, last - first + 1));
}

ReadPolygons readPolygons(const std::vector<PolygonWords>& polygons) {
    return listed(readPolygonWords(wordsOf(polygons)));
}

ReadPolygons readPolygonText(const std::string& text, const std::string& name) {
    if (verifica_ext(name) != status::kOk) {
        PolygonFileRead refused;
        refused.input = PolygonInput::BadExtension;
        return listed(refused);
    }
    // The leading :: reaches the engine's reader, which this function's own name would otherwise
    // hide.
    return listed(::readPolygonText(text));
}

}  // namespace web
