// Reading the interface's bodies: JSON shapes checked here, values passed on
// as the words a user would type, for the engine to judge.
#include "web/api_requests.hpp"

#include "web/format_choices.hpp"

namespace web {
namespace {

using nlohmann::json;

// The deepest nesting of arrays and objects in the text, outside strings.
int nestingOf(const std::string& text) {
    // Scans the raw bytes once, so parseBody can refuse a deep body before json::parse builds
    // anything. The text {"a":[[1]]} gives 3 and {} gives 1. Unbalanced text may take depth below
    // zero, which does no harm because the parser refuses it afterwards.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string. A
                // backslash at the very end just moves i past the size and ends the loop.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The shared prefix of the shape faults. What nameRefusal returns goes out without it.
std::string invalid(const std::string& why) { return "richiesta non valida: " + why; }

Read<std::string> wordOf(const json& value, const char* field) {
    // Every JSON number, whole or not, goes through double and comes out without an exponent: 1
    // gives "1" and 1e-7 gives "0.0000001".
    if (value.is_number()) return {coordinateWord(value.get<double>()), {}};
    if (value.is_string()) {
        const std::string& word = value.get_ref<const std::string&>();
        // The length is in bytes: 400 pass, 401 do not. The word's content is not looked at, so
        // "abc" passes here.
        if (word.size() > kMaxWordLength) return {{}, invalid(std::string(field) + ": coordinata troppo lunga")};
        return {word, {}};
    }
    return {{}, invalid(std::string(field) + ": ogni coordinata deve essere un numero o una parola")};
}

// A whole JSON number as the command line's word, a string as it is typed
// (for the command line's own check), or empty.
std::string integerWord(const json& value) {
    // Unsigned comes first because is_number_integer is also true of unsigned values. Read as long
    // long, 18446744073709551615 would turn into -1.
    if (value.is_number_unsigned()) return std::to_string(value.get<unsigned long long>());
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_string() && value.get_ref<const std::string&>().size() <= kMaxWordLength) {
        return value.get<std::string>();
    }
    // Empty stands for a wrong type and for an over-long string alike, so a caller that must tell
    // them apart checks the value itself.
    return {};
}

// A number written with a point, such as 3.0, is a float to the JSON library and is refused even
// though its value is whole.
bool isWord(const json& value) { return value.is_string() || (value.is_number_integer()); }

// Whether the code point is a control character, or one of the marks that
// turn the direction of the text around it (which show "tap.exe" for
// "exe.pat"): C0, DEL, C1, U+061C, U+200E/F, U+202A to U+202E, U+2066 to U+2069.
bool isControl(char32_t point) {
    return point < 0x20 || (point >= 0x7f && point <= 0x9f) || point == 0x61c || point == 0x200e || point == 0x200f ||
           (point >= 0x202a && point <= 0x202e) || (point >= 0x2066 && point <= 0x2069);
}

// Whether the code point is a blank as Unicode counts them (White_Space) or
// a mark of no width, which would make two names that look alike: a name
// with U+00A0 shows as "a b", the one the space rule refuses.
bool isBlank(char32_t point) {
    return point == ' ' || point == 0xa0 || point == 0x1680 || (point >= 0x2000 && point <= 0x200d) ||
           point == 0x2028 || point == 0x2029 || point == 0x202f || point == 0x205f || point == 0x2060 ||
           point == 0x3000 || point == 0xfeff;
}

// Whether the name holds a blank or a control character. The name is UTF-8:
// the JSON parser takes no other string.
bool holdsBlankOrControl(const std::string& name) {
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length && i + k < name.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3f);
        }
        if (isBlank(point) || isControl(point)) return true;
        i += static_cast<std::size_t>(length);
    }
    return false;
}

// The dialogue takes a name as one word; here it must also stay a base name
// in the chosen directory.
std::string nameRefusal(const std::string& spelling, const std::string& name) {
    const std::string shown = spelling + " '" + name + "': ";
    if (name.find('/') != std::string::npos) return shown + "il nome non puo' contenere '/'";
    if (!name.empty() && name[0] == '.') return shown + "il nome non puo' cominciare con '.'";
    if (name.size() > kMaxNameLength) {
        return spelling + ": il nome e' piu' lungo di " + std::to_string(kMaxNameLength) + " caratteri";
    }
    if (holdsBlankOrControl(name)) return shown + "il nome non puo' contenere spazi o caratteri di controllo";
    return {};
}

}  // namespace

std::string tooManyVertices(const char* field) {
    return invalid(std::string(field) + ": al piu' " + std::to_string(kMaxVertices) + " vertici in tutto");
}

Read<json> parseBody(const std::string& body) {
    if (nestingOf(body) > kMaxNesting) return {{}, invalid("JSON annidato troppo in profondita'")};
    // With exceptions off, a syntax error gives a discarded value instead of a throw, and that
    // must be tested before the value is used.
    json value = json::parse(body, nullptr, false);
    if (value.is_discarded()) return {{}, invalid("il corpo non e' JSON valido")};
    if (!value.is_object()) return {{}, invalid("il corpo deve essere un oggetto JSON")};
    return {std::move(value), {}};
}

Read<VertexWords> vertexOf(const json& value, const char* field) {
    // The size is settled first, so that value[0] and value[1] below exist. Only the first fault
    // is reported: a bad x hides a bad y.
    if (!value.is_array() || value.size() != 2) {
        return {{}, invalid(std::string(field) + ": ogni vertice deve essere una coppia [x, y]")};
    }
    Read<std::string> x = wordOf(value[0], field);
    if (!x.error.empty()) return {{}, x.error};
    Read<std::string> y = wordOf(value[1], field);
    if (!y.error.empty()) return {{}, y.error};
    return {{std::move(x.value), std::move(y.value)}, {}};
}

Read<PolygonWords> polygonOf(const json& value, const char* field) {
    // An empty list, or one of two vertices, is accepted here; whether the vertices make a polygon
    // is for the engine. One bad vertex refuses the whole list.
    if (!value.is_array()) return {{}, invalid(std::string(field) + ": un poligono e' un elenco di vertici [x, y]")};
    if (value.size() > kMaxVertices) {
        return {{}, invalid(std::string(field) + ": al piu' " + std::to_string(kMaxVertices) + " vertici")};
    }
    PolygonWords polygon;
    for (const json& vertex : value) {
        Read<VertexWords> read = vertexOf(vertex, field);
        if (!read.error.empty()) return {{}, read.error};
        polygon.push_back(std::move(read.value));
    }
    return {std::move(polygon), {}};
}

Read<std::vector<PolygonWords>> polygonsOf(const json& body, const char* field) {
    const auto found = body.find(field);
    if (found == body.end() || !found->is_array()) {
        return {{}, invalid(std::string("'") + field + "' deve essere un elenco di poligoni")};
    }
    std::vector<PolygonWords> polygons;
    std::size_t vertices = 0;
    for (const json& polygon : *found) {
        if (polygon.is_array()) vertices += polygon.size();
        if (vertices > kMaxVertices) return {{}, tooManyVertices(field)};
        Read<PolygonWords> read = polygonOf(polygon, field);
        if (!read.error.empty()) return {{}, read.error};
        polygons.push_back(std::move(read.value));
    }
    return {std::move(polygons), {}};
}

Read<std::vector<std::string>> passArguments(const json& body, const std::string& polygonFile) {
    std::vector<std::string> arguments = {"-p", polygonFile};
    const auto grid = body.find("grid");
    if (grid == body.end() || !grid->is_array() || grid->size() != 2 || !isWord((*grid)[0]) || !isWord((*grid)[1]) ||
        ((*grid)[0].is_string() && (*grid)[0].get_ref<const std::string&>().size() > kMaxWordLength) ||
        ((*grid)[1].is_string() && (*grid)[1].get_ref<const std::string&>().size() > kMaxWordLength)) {
        return {{}, invalid("'grid' deve essere una coppia di interi [nx, ny]")};
    }
    arguments.insert(arguments.end(), {"-g", integerWord((*grid)[0]) + "x" + integerWord((*grid)[1])});

    const auto format = body.find("format");
    if (format != body.end() && !format->is_null()) {
        if (!format->is_string()) {
            return {{}, invalid("'format' deve essere un testo: " + formatChoiceNames() + " o una lista")};
        }
        arguments.insert(arguments.end(), {"-f", format->get<std::string>()});
    }

    bool test = false;
    for (const auto& [field, spelling] : {std::pair{"train", "--train"}, std::pair{"test", "--test"}}) {
        const auto name = body.find(field);
        if (name == body.end() || name->is_null()) continue;
        if (!name->is_string()) return {{}, invalid(std::string("'") + field + "' deve essere un nome o null")};
        const std::string& text = name->get_ref<const std::string&>();
        if (const std::string refusal = nameRefusal(spelling, text); !refusal.empty()) return {{}, refusal};
        arguments.insert(arguments.end(), {spelling, text});
        test = test || std::string(field) == "test";
    }

    // The fraction belongs to the test set; without one it is not looked at.
    const auto fraction = body.find("fraction");
    if (test && fraction != body.end() && !fraction->is_null()) {
        if (fraction->is_string() && fraction->get_ref<const std::string&>().size() <= kMaxWordLength) {
            arguments.insert(arguments.end(), {"--fraction", fraction->get<std::string>()});
        } else if (fraction->is_number()) {
            arguments.insert(arguments.end(), {"--fraction", coordinateWord(fraction->get<double>())});
        } else {
            return {{}, invalid("'fraction' deve essere un numero")};
        }
    }

    const auto seed = body.find("seed");
    if (seed != body.end() && !seed->is_null()) {
        const std::string word = isWord(*seed) ? integerWord(*seed) : std::string();
        if (word.empty() && !seed->is_string()) return {{}, invalid("'seed' deve essere un intero o null")};
        arguments.insert(arguments.end(), {"--seed", word});
    }
    arguments.push_back("-v");
    return {std::move(arguments), {}};
}

}  // namespace web
