// The engine and the picture code as poligoni-web calls them. The console,
// the C library's generator and the scratch directory are process-wide, so
// every call that touches them runs under one lock: one request's output never
// mixes with another's.
#include "web/engine_calls.hpp"

#include <cairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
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
#include "common/exit_status.hpp"
#include "common/status.hpp"
#include "console/run_end.hpp"
#include "pattern_reading/pattern_set.hpp"
#include "plot/picture_output.hpp"
#include "plot/picture_style.hpp"
#include "plot/png_writer.hpp"
#include "polygons/edge_lines.hpp"
#include "polygons/polygon_input.hpp"
#include "polygons/polygon_reader.hpp"
#include "polygons/polygon_source.hpp"
#include "polygons/ring_admission.hpp"
#include "polygons/vertex_checks.hpp"
#include "sets/grid_walk.hpp"
#include "sets/point_blocks.hpp"
#include "sets/pattern_sets.hpp"
#include "writers/set_files.hpp"

namespace web {
namespace {

std::mutex& engineLock() {
    static std::mutex lock;
    return lock;
}

// A private directory for the polygon files the scripted runs read, made on
// first use and removed with what it holds when the process ends normally.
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

// The polygon file text read by the engine's reader, as a file called name:
// the name's extension is checked first, as for a file given by its name.
struct LockedRead {
    PolygonInput input = PolygonInput::FileUnreadable;
    PolygonList polygons;
    std::string printed;  // what the reader shows, the end of the run's message included
};
LockedRead readLocked(const std::string& text, const std::string& name) {
    LockedRead result;
    if (verifica_ext(name) != status::kOk) {
        result.input = PolygonInput::BadExtension;
        result.printed = runEndOf(result.input).text;
        return result;
    }
    PolygonFileRead read = ::readPolygonText(text);
    result.input = read.input;
    result.printed = std::move(read.text);
    if (read.input != PolygonInput::Complete) result.printed += runEndOf(read.input).text;
    result.polygons = std::move(read.polygons);
    return result;
}

// The engine's own messages, with the line ends around them dropped: the
// reader's for a vertex check's code, the console's for a coordinate word's.
struct RefusalTexts {
    std::string repeated, concave, aligned, tooFew, badCharacter, aboveOne;
};

const RefusalTexts& refusalTexts() {
    static const RefusalTexts texts{trimmed(refusalText(status::kRepeatedVertex)),
                                    trimmed(refusalText(status::kConcave)),
                                    trimmed(refusalText(status::kAligned)),
                                    trimmed(kTooFewVerticesText),
                                    trimmed(coordinateRefusalText(status::kBadCharacter, true)),
                                    trimmed(coordinateRefusalText(status::kAboveOne, true))};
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
            if (const int check = admission_.admit(1, vertex, vertex, nullptr); check != status::kOk) {
                allocation::release(vertex);
                return check;
            }
            first_ = last_ = vertex;
            count_ = 1;
            return status::kOk;
        }
        Vertice* vertex = allocation::zeroedRecord<Vertice>();
        if (vertex == nullptr) return status::kOutOfMemory;
        *vertex = Vertice{x, y, nullptr};
        const int check = admission_.admit(count_ + 1, first_, vertex, last_);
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
    RingAdmission admission_;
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
        result.message = trimmed(read.printed);
        return result;
    }
    result.read = true;
    result.listing = VisPol(read.polygons.head(), read.polygons.count());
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
        preview.message = trimmed(read.printed);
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
        const TestSet drawn = makeTestSet(request.nx, request.ny, *request.fraction, seedOrClock(request.seed));
        NamedPatternSet test{"test " + std::to_string(drawn.size), {}};
        PatternSet& set = test.set;
        set.kind = SetKind::Test;
        set.size = drawn.size;
        set.xs = allocation::zeroedArray<double>(static_cast<std::size_t>(set.size));
        set.ys = allocation::zeroedArray<double>(static_cast<std::size_t>(set.size));
        if (!set.xs || !set.ys) return {false, "Memoria insufficiente", {}};
        PointBlocks points(drawn.points, 0);
        for (int start = 0; start < set.size; start += PointBlocks::kMaxBlock) {
            const PointBlock block = points.next(std::min(PointBlocks::kMaxBlock, set.size - start));
            std::copy(block.x, block.x + block.count, set.xs.get() + start);
            std::copy(block.y, block.y + block.count, set.ys.get() + start);
        }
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
        preview.drawn = writePng(surface, [&preview](std::string_view bytes) {
                            preview.png.append(bytes);
                            return true;
                        }).written;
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
    for (const FileKind kind : kFileKinds) {
        if (request.run.formats.has(kind)) values.extensions.emplace_back(extensionOf(kind));
    }
    if (request.run.testName) values.fraction = request.run.fraction;
    values.seed = request.run.seed;
    return values;
}

int runScriptedCommandLine(const std::vector<std::string>& arguments, int out, std::string& errors) {
    const Request request = requestOf(arguments);
    std::ostringstream err;
    DescriptorBuffer buffer(out);
    std::ostream output(&buffer);
    ExitStatus status = ExitStatus::Usage;
    if (request.kind == RequestKind::ScriptedRun) {
        status = runScripted(request.run, output, err);
    } else {
        err << "poligoni: " << request.error << "\n";
    }
    errors = err.str();
    return exitCode(status);
}

std::vector<std::string> fileNamesFor(const std::string& baseName, const PassValues& values) {
    std::vector<std::string> names;
    for (const std::string& extension : values.extensions) names.push_back(baseName + extension);
    return names;
}


}  // namespace web
