// The engine and the picture code as poligoni-web calls them. The console,
// the C library's generator and the scratch directory are process-wide, so
// every call that touches them runs under one lock: one request's output never
// mixes with another's.
#include "web/engine_calls.hpp"

#include <cairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <streambuf>

#include "command_line/request.hpp"
#include "command_line/scripted_run.hpp"
#include "common/status.hpp"
#include "console/console.hpp"
#include "pattern_reading/pattern_set.hpp"
#include "plot/palette.hpp"
#include "plot/picture.hpp"
#include "plot/picture_layout.hpp"
#include "polygons/coordinate_reader.hpp"
#include "polygons/edge_lines.hpp"
#include "polygons/polygon_input.hpp"
#include "polygons/polygon_listing.hpp"
#include "polygons/polygon_reader.hpp"
#include "polygons/vertex_checks.hpp"
#include "sets/grid_walk.hpp"
#include "sets/pattern_sets.hpp"
#include "writers/set_files.hpp"

namespace web {
namespace {

std::mutex& engineLock() {
    static std::mutex lock;
    return lock;
}

// Where the console reads and prints while no call of ours listens: an
// empty input and an output that is emptied each time.
std::istringstream& idleInput() {
    static std::istringstream stream;
    return stream;
}
std::ostringstream& idleOutput() {
    static std::ostringstream stream;
    return stream;
}

// The console pointed at a string for one call. REQUIRES: the engine lock.
class CapturedConsole {
public:
    explicit CapturedConsole(const std::string& input = {}) : in_(input) { console::use(in_, out_); }
    ~CapturedConsole() {
        idleOutput().str({});
        console::use(idleInput(), idleOutput());
    }
    CapturedConsole(const CapturedConsole&) = delete;
    CapturedConsole& operator=(const CapturedConsole&) = delete;
    std::string text() const { return out_.str(); }

private:
    std::istringstream in_;
    std::ostringstream out_;
};

// A private directory for the polygon texts the reader reads, made on first
// use and removed with what it holds when the process ends normally.
class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/poligoni-web-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& scratchPath() {
    static ScratchDirectory directory;
    return directory.path();
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \n");
    return text.substr(first, last - first + 1);
}

// The name's last four characters decide the extension check; a '/' or NUL
// among them cannot make ".pol", so it is replaced by a character that does
// not either.
std::string scratchNameFor(const std::string& name) {
    std::string tail = name.size() > 4 ? name.substr(name.size() - 4) : name;
    for (char& c : tail) {
        if (c == '/' || c == '\0') c = '_';
    }
    return scratchPath() + "/in" + tail;
}

// The polygon file text read by readPolygonFile, with the console captured.
// REQUIRES: the engine lock.
struct LockedRead {
    PolygonInput input = PolygonInput::FileUnreadable;
    PolygonList polygons;
    std::string printed;  // what the reader printed
};
LockedRead readLocked(const std::string& text, const std::string& name) {
    LockedRead result;
    if (scratchPath().empty()) return result;  // no scratch directory: the file cannot be read
    const std::string path = scratchNameFor(name);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!file.flush()) {
            ::unlink(path.c_str());
            return result;
        }
    }
    CapturedConsole console;
    result.input = readPolygonFile(path, result.polygons);
    result.printed = console.text();
    ::unlink(path.c_str());
    return result;
}

// The reader's message for a vertex check's code, from a polygon file that
// provokes it; the console's message for a coordinate word's code, from the
// console's vertex question given such a word.
struct RefusalTexts {
    std::string repeated, concave, aligned, tooFew, badCharacter, aboveOne;
};

std::string consoleCoordinateMessage(const char* word) {
    CapturedConsole console(std::string(word) + "\n");
    Vertice vertex{};
    LeggiVert(&vertex, 1, kConsole, nullptr);
    // "\nX1 : " MESSAGE "X1 : ": the question, the refusal, the question again.
    std::string text = console.text();
    const std::string prompt = "X1 : ";
    const std::size_t first = text.find(prompt);
    const std::size_t again = text.rfind(prompt);
    if (first == std::string::npos || again <= first) return trimmed(text);
    return trimmed(text.substr(first + prompt.size(), again - first - prompt.size()));
}

const RefusalTexts& refusalTexts() {
    static const RefusalTexts texts = [] {
        std::lock_guard<std::mutex> hold(engineLock());
        RefusalTexts t;
        t.repeated = trimmed(readLocked("0 0\n0 0\n", "t.pol").printed);
        t.aligned = trimmed(readLocked("0 0\n0.5 0\n1 0\n", "t.pol").printed);
        t.concave = trimmed(readLocked("0 0\n1 0\n0 1\n1 1\n", "t.pol").printed);
        t.tooFew = trimmed(readLocked("0 0\n1 1\n", "t.pol").printed);
        t.badCharacter = consoleCoordinateMessage("-1");
        t.aboveOne = consoleCoordinateMessage("2");
        return t;
    }();
    return texts;
}

const std::string& messageOf(int code) {
    const RefusalTexts& t = refusalTexts();
    switch (code) {
    case status::kRepeatedVertex:
        return t.repeated;
    case status::kConcave:
        return t.concave;
    case status::kAligned:
        return t.aligned;
    case status::kAboveOne:
        return t.aboveOne;
    default:
        return t.badCharacter;
    }
}

// A coordinate word's value, or its refusal code. A word the dialogue reads
// as "close" or "give up" is no coordinate here, and neither is an empty one.
double coordinateOf(const std::string& word) {
    if (word.empty()) return status::kBadCharacter;
    const double value = coordinateValue(word);
    if (value == status::kPolygonClosed || value == status::kGivenUp) return status::kBadCharacter;
    return value;
}

// The ring built vertex by vertex as the reader builds it; the first refusal
// stops it.
class Ring {
public:
    ~Ring() {
        if (first_ != nullptr) releaseRing(first_);
    }
    // 0 when admitted, else the refusal code.
    int admit(const VertexWords& words) {
        const double x = coordinateOf(words.x);
        if (x < 0) return static_cast<int>(x);
        const double y = coordinateOf(words.y);
        if (y < 0) return static_cast<int>(y);
        if (first_ == nullptr) {
            Vertice* vertex = allocation::zeroedRecord<Vertice>();
            if (vertex == nullptr) return status::kOutOfMemory;
            *vertex = Vertice{x, y, nullptr};
            vertex->next = vertex;
            first_ = last_ = vertex;
            count_ = 1;
            return status::kOk;
        }
        Vertice* vertex = allocation::zeroedRecord<Vertice>();
        if (vertex == nullptr) return status::kOutOfMemory;
        *vertex = Vertice{x, y, nullptr};
        const int check = Cont(count_ + 1, first_, vertex, last_);
        if (check != status::kOk) {
            allocation::release(vertex);
            return check;
        }
        if (count_ == 1) {  // from the third vertex on Cont links it in
            last_->next = vertex;
            vertex->next = first_;
        }
        last_ = vertex;
        ++count_;
        return status::kOk;
    }
    int count() const { return count_; }

private:
    Vertice* first_ = nullptr;
    Vertice* last_ = nullptr;
    int count_ = 0;
};

Verdict refused(int code) {
    if (code == status::kOutOfMemory) return {false, "Memoria insufficiente"};
    return {false, messageOf(code)};
}

// An output stream onto a descriptor, every write passed on at once.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        std::streamsize done = 0;
        while (done < count) {
            const ssize_t n = ::write(descriptor_, data + done, static_cast<std::size_t>(count - done));
            if (n <= 0) return done;
            done += n;
        }
        return done;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    int descriptor_;
};

Request requestOf(const std::vector<std::string>& arguments) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return readRequest(views);
}

// The labelled points of a set in poligoni-plot's record, from InternoPol.
bool labelPoints(PatternSet& set, const Poligono* head, int polygons) {
    set.outputUnits = polygons + 1;
    set.outputs = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(set.size) * set.outputUnits);
    if (!set.outputs) return false;
    for (int i = 0; i < set.size; ++i) {
        unsigned char* out = set.outputs.get() + static_cast<std::size_t>(i) * set.outputUnits;
        bool any = false;
        int p = 0;
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++p) {
            out[p] = static_cast<unsigned char>(InternoPol(polygon, set.xs[i], set.ys[i]));
            any = any || out[p] != 0;
        }
        out[polygons] = any ? 0 : 1;
    }
    return true;
}

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string coordinateWord(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : "inf";
    char text[400];
    const auto [end, fault] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (fault != std::errc()) return "inf";
    return std::string(text, end);
}

Verdict checkVertex(const PolygonWords& polygon, const VertexWords& candidate) {
    Ring ring;
    for (const VertexWords& vertex : polygon) {
        if (const int code = ring.admit(vertex); code != status::kOk) return refused(code);
    }
    if (const int code = ring.admit(candidate); code != status::kOk) return refused(code);
    return {true, {}, coordinateOf(candidate.x), coordinateOf(candidate.y)};
}

Verdict checkPolygon(const PolygonWords& polygon) {
    Ring ring;
    for (const VertexWords& vertex : polygon) {
        if (const int code = ring.admit(vertex); code != status::kOk) return refused(code);
    }
    if (ring.count() < 3) return {false, refusalTexts().tooFew};
    return {true, {}};
}

std::string polygonFileText(const std::vector<PolygonWords>& polygons) {
    std::string text;
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        if (p > 0) text += "p\n";
        for (const VertexWords& vertex : polygons[p]) text += vertex.x + " " + vertex.y + "\n";
    }
    return text;
}

ReadPolygons readPolygonText(const std::string& text, const std::string& name) {
    ReadPolygons result;
    std::lock_guard<std::mutex> hold(engineLock());
    LockedRead read = readLocked(text, name);
    if (read.input != PolygonInput::Complete) {
        result.message = trimmed(read.printed + std::string(failureOf(read.input).message));
        return result;
    }
    result.read = true;
    {
        CapturedConsole console;
        VisPol(read.polygons.head(), read.polygons.count());
        result.listing = console.text();
    }
    for (const Poligono* polygon = read.polygons.head(); polygon != nullptr; polygon = polygon->next) {
        std::vector<ListedVertex> vertices;
        const Retta* line = polygon->rette;
        walkRing(polygon->vertici, [&](const Vertice* vertex) {
            vertices.push_back({vertex->x, vertex->y, line->a, line->b, line->c});
            line = line->next;
        });
        result.polygons.push_back(std::move(vertices));
    }
    return result;
}

Preview drawPreview(const PreviewRequest& request) {
    Preview preview;
    std::lock_guard<std::mutex> hold(engineLock());
    // No polygons: every point lies in none; the reader takes no empty file.
    LockedRead read;
    read.input = PolygonInput::Complete;
    if (!request.polygonText.empty()) read = readLocked(request.polygonText, "anteprima.pol");
    if (read.input != PolygonInput::Complete) {
        preview.message = trimmed(read.printed + std::string(failureOf(read.input).message));
        return preview;
    }
    PlotInputs inputs;
    const int polygons = read.polygons.count();
    {
        NamedPatternSet training{"train " + std::to_string(request.nx) + "x" + std::to_string(request.ny), {}};
        PatternSet& set = training.set;
        set.kind = SetKind::Training;
        set.size = request.nx * request.ny;
        set.xs = allocation::zeroedArray<double>(static_cast<std::size_t>(set.size));
        set.ys = allocation::zeroedArray<double>(static_cast<std::size_t>(set.size));
        if (!set.xs || !set.ys) return {false, "Memoria insufficiente", {}};
        GridCursor cursor(request.nx, request.ny);
        for (int i = 0; i < set.size; ++i, cursor.advance()) {
            set.xs[i] = cursor.x();
            set.ys[i] = cursor.y();
        }
        if (!labelPoints(set, read.polygons.head(), polygons)) return {false, "Memoria insufficiente", {}};
        inputs.sets.push_back(std::move(training));
    }
    if (request.fraction) {
        std::optional<TestSet> drawn = makeTestSet(request.nx, request.ny, *request.fraction);
        if (!drawn) return {false, "Memoria insufficiente", {}};
        drawTestPoints(*drawn, seedOrClock(request.seed));
        NamedPatternSet test{"test " + std::to_string(drawn->size), {}};
        PatternSet& set = test.set;
        set.kind = SetKind::Test;
        set.size = drawn->size;
        set.xs = std::move(drawn->xs);
        set.ys = std::move(drawn->ys);
        if (!labelPoints(set, read.polygons.head(), polygons)) return {false, "Memoria insufficiente", {}};
        inputs.sets.push_back(std::move(test));
    }
    inputs.polygons = std::move(read.polygons);

    const int side = request.side;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    cairo_t* cr = cairo_create(surface);
    const bool drawn = drawPicture(cr, layoutFor(side), inputs);
    cairo_surface_flush(surface);
    if (drawn && cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
        preview.drawn = cairo_surface_write_to_png_stream(surface, appendPng, &preview.png) == CAIRO_STATUS_SUCCESS;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (!preview.drawn) preview.message = "Memoria insufficiente";
    return preview;
}

TemporaryPolygonFile::TemporaryPolygonFile(const std::string& text) {
    static std::atomic<unsigned> count{0};
    if (scratchPath().empty()) return;
    const std::string path = scratchPath() + "/files-" + std::to_string(++count) + ".pol";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.flush()) {
        path_ = path;
    } else {
        ::unlink(path.c_str());
    }
}

TemporaryPolygonFile::~TemporaryPolygonFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

std::vector<std::string> polygonColours() {
    std::vector<std::string> colours;
    for (int polygon = 1; polygon <= kPaletteColours; ++polygon) {
        const Rgb rgb = rgbOf(polygonColour(polygon));
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
        colours.emplace_back(text);
    }
    return colours;
}

PassValues passValuesOf(const std::vector<std::string>& arguments) {
    const Request request = requestOf(arguments);
    PassValues values;
    if (request.kind != RequestKind::ScriptedRun) {
        values.error = request.kind == RequestKind::UsageError ? request.error : "opzioni non valide";
        return values;
    }
    values.nx = request.run.nx;
    values.ny = request.run.ny;
    values.format = request.run.format;
    if (request.run.testName) values.fraction = request.run.fraction;
    values.seed = request.run.seed;
    return values;
}

int runScriptedCommandLine(const std::vector<std::string>& arguments, int out, std::string& errors) {
    const Request request = requestOf(arguments);
    std::ostringstream err;
    DescriptorBuffer buffer(out);
    std::ostream output(&buffer);
    int status = 2;
    if (request.kind == RequestKind::ScriptedRun) {
        status = runScripted(request.run, output, err);
    } else {
        err << "poligoni: " << request.error << "\n";
    }
    errors = err.str();
    return status;
}

std::vector<std::string> fileNamesFor(const std::string& baseName, char formatLetter) {
    const FileKinds kinds = fileKindsOf(formatLetter);
    std::vector<std::string> names;
    if (kinds.snns) names.push_back(baseName + extensionOf(FileKind::Snns));
    if (kinds.matlab) names.push_back(baseName + extensionOf(FileKind::Matlab));
    return names;
}


}  // namespace web
