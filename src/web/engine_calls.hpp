#pragma once
// Every call poligoni-web makes into the engine and the picture code, in one
// place: vertex and polygon verdicts, polygon text read back, the listing, the
// preview picture and the scripted run that writes the files.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace web {

// The lock every call holds that touches the process-wide console, the C
// library's generator or the scratch directory.
std::mutex& engineLock();

// A vertex as the user gave it: two coordinate words, as the dialogue reads
// them ("0.25"), or the shortest decimal text of a number sent as JSON.
struct VertexWords {
    std::string x;
    std::string y;
};

// A polygon as the page holds it: its vertices in entry order.
using PolygonWords = std::vector<VertexWords>;

// The engine's verdict on something the page asks about: admitted, or the
// engine's own message (Italian, as the dialogue prints it, without the
// leading and trailing line ends).
struct Verdict {
    bool admitted = false;
    std::string message;
    double x = 0, y = 0;  // an admitted vertex's values, as the engine read them
};

// The shortest decimal text, without exponent, that reads back as value;
// "-..." for negatives and "inf"/"nan" for the rest, which the coordinate
// checks refuse as the dialogue refuses the same words.
std::string coordinateWord(double value);

// The vertex as the dialogue admits the next vertex of polygon (whose own
// vertices were admitted): each coordinate word checked as typed at the
// console, then Cont against the ring.
// REQUIRES: polygon's vertices are admitted, in order.
Verdict checkVertex(const PolygonWords& polygon, const VertexWords& candidate);

// A whole polygon as a polygon file holding it alone is read: every vertex
// admitted in order, at least three of them.
Verdict checkPolygon(const PolygonWords& polygon);

// The text of a polygon file holding the polygons, which the engine's reader
// reads back to the same numbers: "x y" lines, a "p" line between polygons.
std::string polygonFileText(const std::vector<PolygonWords>& polygons);

// A vertex with its values and the edge line that starts at it.
struct ListedVertex {
    double x, y;
    double a, b, c;
};

// Polygons read by the engine's own polygon file reader.
struct ReadPolygons {
    bool read = false;
    std::string message;  // what poligoni -p prints on standard error when not read
    std::vector<std::vector<ListedVertex>> polygons;
    std::string listing;  // VisPol's listing, when read
};

// Reads text as a polygon file named name would be read (name only decides
// the extension check; nothing is read from a file of that name).
ReadPolygons readPolygonText(const std::string& text, const std::string& name);

// The preview of a pass: the labelled training grid of nx by ny and, with a
// fraction, the test set drawn from seed (the clock's second without one),
// drawn as poligoni-plot draws them on a PNG of side pixels.
struct PreviewRequest {
    std::string polygonText;  // a polygon file's text
    int nx = 0, ny = 0;
    std::optional<double> fraction;
    std::optional<unsigned> seed;
    int side = 600;
};
struct Preview {
    bool drawn = false;
    std::string message;
    std::string png;
};
// REQUIRES: nx, ny admitted by the command line's grid check; fraction in (0, 1].
Preview drawPreview(const PreviewRequest& request);

// A polygon file in the private scratch directory, removed with the object.
// path() is empty when it could not be written.
class TemporaryPolygonFile {
public:
    explicit TemporaryPolygonFile(const std::string& text);
    ~TemporaryPolygonFile();
    TemporaryPolygonFile(const TemporaryPolygonFile&) = delete;
    TemporaryPolygonFile& operator=(const TemporaryPolygonFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// poligoni-plot's polygon colours, as "#rrggbb", polygon 1 first; polygon
// n takes colour (n - 1) % size.
std::vector<std::string> polygonColours();

// The command line's verdict on a run's options given as its words: the
// values it takes, or the message it prints after "poligoni: ".
struct PassValues {
    std::string error;  // empty when the command line takes the options
    int nx = 0, ny = 0;
    std::vector<std::string> extensions;  // of the formats asked for, in the order they are written
    std::optional<double> fraction;
    std::optional<unsigned> seed;
};
PassValues passValuesOf(const std::vector<std::string>& arguments);

// Runs `poligoni` arguments in this process, as the command line runs them,
// with its standard output going to out (a descriptor) unbuffered and its
// standard error collected; returns the exit status. Meant for a forked
// child that owns the working directory's files.
int runScriptedCommandLine(const std::vector<std::string>& arguments, int out, std::string& errors);

// The files a run of these values writes for baseName, in the order written:
// baseName with each extension asked for.
std::vector<std::string> fileNamesFor(const std::string& baseName, const PassValues& values);


}  // namespace web
