#pragma once
// The page's polygons as the engine takes them: the coordinate words of each
// vertex, read by the engine's own polygon reader from memory as poligoni -p
// reads a polygon file; the same words packed for the write's process; the
// polygon file's text the page saves; and the polygons listed back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "polygons/polygon_input.hpp"

namespace web {

// A vertex as the user gave it: two coordinate words, as the dialogue reads
// them ("0.25"), or the shortest decimal text of a number sent as JSON.
struct VertexWords {
    std::string x;
    std::string y;
};

// A polygon as the page holds it: its vertices in entry order.
using PolygonWords = std::vector<VertexWords>;

// The words of a polygon file holding the polygons: the two words of each
// vertex in order, "p" between polygons.
std::vector<std::string> wordsOf(const std::vector<PolygonWords>& polygons);

// The words as bytes for a pipe, each as its length in decimal, a colon, then
// its bytes, so that a word may hold any byte; and back. None when text is
// not such words or holds more than maxWords.
std::string packedWords(const std::vector<std::string>& words);
std::optional<std::vector<std::string>> unpackedWords(std::string_view text, std::size_t maxWords);

// The text of a polygon file holding the polygons, which the engine's reader
// reads back to the same numbers: "x y" lines, a "p" line between polygons.
std::string polygonFileText(const std::vector<PolygonWords>& polygons);

// Returns the reader's message without the line breaks and blanks it is
// shown with at a console.
std::string bareMessage(std::string_view text);

// Returns the words the page shows for a read that failed: the engine's own
// for a file or memory fault, else the reader's message that a read given up
// ends with, bare; never the console's end of a run ("Programma abortito!"),
// since the page goes on.
// REQUIRES: read.input != PolygonInput::Complete.
std::string failureWords(const PolygonFileRead& read);

// A vertex with its values and the edge line that starts at it.
struct ListedVertex {
    double x, y;
    double a, b, c;
};

// Polygons read by the engine's own polygon reader.
struct ReadPolygons {
    bool read = false;
    std::string message;  // what poligoni -p prints on standard error when not read, bare
    std::vector<std::vector<ListedVertex>> polygons;
    std::string listing;  // VisPol's listing, when read
    std::size_t vertices = 0;  // of all the polygons, when read
};

// The polygons read as poligoni -p reads a polygon file of their words.
ReadPolygons readPolygons(const std::vector<PolygonWords>& polygons);

// Reads text as a polygon file named name would be read (name only decides
// the extension check; nothing is read from a file of that name).
ReadPolygons readPolygonText(const std::string& text, const std::string& name);

}  // namespace web
