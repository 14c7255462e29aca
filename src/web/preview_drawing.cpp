// The preview's points stored as poligoni-plot reads them back, labelled a
// block at a time through Membership, the engine's one way to learn which
// polygons hold a point (for a polygon of many edges its edge cells), then
// drawn with the plot's own picture code into a PNG in memory.
#include "web/preview_drawing.hpp"

#include <cairo.h>

#include <algorithm>
#include <memory>

#include "common/allocation.hpp"
#include "membership/membership.hpp"
#include "pattern_reading/pattern_set.hpp"
#include "plot/picture_output.hpp"
#include "plot/picture_style.hpp"
#include "plot/png_writer.hpp"
#include "polygons/polygon_input.hpp"
#include "sets/pattern_sets.hpp"
#include "sets/point_blocks.hpp"

namespace web {
namespace {

// Makes a preview's point sets in memory, labels them and draws them into a PNG held in a string.
// The training set comes first, then the test set if a fraction is given; each joins the plot's
// inputs only once wholly labelled. The ticket is checked before each block and once more before
// drawing, so a superseded preview ends early. Each way out is told by the kind of the returned
// Preview.
const std::string kOutOfMemory(kOutOfMemoryMessage);

// Whether the preview goes on: false once a newer one was asked for.
struct Going {
    const PreviewTickets& tickets;
    unsigned long long ticket;
    bool operator()() const { return !tickets.superseded(ticket); }
};

// Only Done means a wholly labelled set; after the other two the arrays may be missing or partly
// filled.
enum class Labelled { Done, OutOfMemory, Stopped };

// The set's points taken from points a block at a time, each labelled as
// poligoni-plot reads the outputs of a written file: one output per polygon,
// then the no-polygon output.
Labelled storeAndLabel(PatternSet& set, PointBlocks& points, const Membership* membership, int polygons,
                       const Going& going) {
    const std::size_t size = static_cast<std::size_t>(set.size);
    set.outputUnits = polygons + 1;
    set.xs = allocation::zeroedArray<double>(size);
    set.ys = allocation::zeroedArray<double>(size);
    // One row of polygons + 1 bytes per point, the product taken in size_t rather than int. The
    // labelling relies on the zeros, since it writes a polygon's output only for points inside it.
    set.outputs = allocation::zeroedArray<unsigned char>(size * static_cast<std::size_t>(set.outputUnits));
    if (!set.xs || !set.ys || !set.outputs) return Labelled::OutOfMemory;
    unsigned char inside[PointBlocks::kMaxBlock];
    for (int start = 0; start < set.size; start += PointBlocks::kMaxBlock) {
        if (!going()) return Labelled::Stopped;
        const PointBlock block = points.next(std::min(PointBlocks::kMaxBlock, set.size - start));
        std::copy(block.x, block.x + block.count, set.xs.get() + start);
        std::copy(block.y, block.y + block.count, set.ys.get() + start);
        unsigned char* outputs = set.outputs.get() + static_cast<std::size_t>(start) * set.outputUnits;
        // Each point starts as lying in no polygon, and the first hit clears that. With two
        // polygons a row begins 0 0 1; a point in the second alone ends as 0 1 0, one in both as 1
        // 1 0.
        for (int k = 0; k < block.count; ++k) outputs[k * set.outputUnits + polygons] = 1;
        // With no polygons this loop does not run, so membership may then be null.
        for (int p = 0; p < polygons; ++p) {
            membership->row(p, block, inside);
            for (int k = 0; k < block.count; ++k) {
                if (inside[k] == 0) continue;
                outputs[k * set.outputUnits + p] = 1;
                outputs[k * set.outputUnits + polygons] = 0;
            }
        }
    }
    return Labelled::Done;
}

// Owns the cairo surface and its context. surface must stay declared before cr, whose initializer
// uses it, and copying is deleted because two copies would release the same handles twice.
struct Surface {
    cairo_surface_t* surface;
    cairo_t* cr;
    explicit Surface(int side)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side)), cr(cairo_create(surface)) {}
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

Preview ended(Preview::Kind kind, std::string message = {}) { return {kind, std::move(message), {}}; }

}  // namespace

Preview drawPreview(const PreviewRequest& request, const PreviewTickets& tickets, unsigned long long ticket) {
    const Going going{tickets, ticket};
    PlotInputs inputs;
    if (!request.polygons.empty()) {
        PolygonFileRead read = readPolygonWords(wordsOf(request.polygons));
        if (read.input != PolygonInput::Complete) return ended(Preview::Kind::Refused, failureWords(read));
        inputs.polygons = std::move(read.polygons);
    }
    const int polygons = inputs.polygons.count();
    // Built after the polygons have moved into inputs, because the view is taken from there.
    std::optional<Membership> membership;
    if (polygons > 0) membership.emplace(inputs.polygons.view(), Membership::Cells::NoTable);
    const Membership* labels = membership ? &*membership : nullptr;

    // Labels a set and keeps it only when Done; any other outcome drops it and is handed back for
    // the caller to act on.
    const auto add = [&](std::string name, SetKind kind, int size, PointBlocks& points) {
        NamedPatternSet named{std::move(name), {}};
        named.set.kind = kind;
        named.set.size = size;
        const Labelled labelled = storeAndLabel(named.set, points, labels, polygons, going);
        if (labelled == Labelled::Done) inputs.sets.push_back(std::move(named));
        return labelled;
    };
    const TrainingSet training = makeTrainingSet(request.nx, request.ny);
    PointBlocks gridPoints(training.grid);
    Labelled labelled =
        add("train " + std::to_string(request.nx) + "x" + std::to_string(request.ny), SetKind::Training,
            training.size, gridPoints);
    // Skipped when the training set did not finish, so that labelled still holds its outcome for
    // the checks below.
    if (labelled == Labelled::Done && request.fraction) {
        const TestSet test = makeTestSet(request.nx, request.ny, *request.fraction, seedOrClock(request.seed));
        PointBlocks drawnPoints(test.points, 0);
        labelled = add("test " + std::to_string(test.size), SetKind::Test, test.size, drawnPoints);
    }
    if (labelled == Labelled::OutOfMemory) return ended(Preview::Kind::Refused, kOutOfMemory);
    // Asked again because a newer ticket may have come after the last block's check; past this
    // point the drawing runs to its end.
    if (labelled == Labelled::Stopped || !going()) return ended(Preview::Kind::Superseded);

    // Starts as a refusal and turns to Drawn only once both the drawing and the PNG writing have
    // succeeded.
    Preview preview = ended(Preview::Kind::Refused, kOutOfMemory);
    const Surface surface(request.side);
    const bool drawn = drawPicture(surface.cr, layoutFor(request.side), inputs);
    cairo_surface_flush(surface.surface);
    // An error in a cairo context stays set, so one check after the drawing also catches a surface
    // that could not be created.
    if (!drawn || cairo_status(surface.cr) != CAIRO_STATUS_SUCCESS) return preview;
    const bool written = writePng(surface.surface, [&preview](std::string_view bytes) {
                             preview.png.append(bytes);
                             return true;
                         }).written;
    // A new result is returned here, so the bytes already appended to preview.png are not passed
    // on.
    if (!written) return ended(Preview::Kind::Refused, kOutOfMemory);
    preview.kind = Preview::Kind::Drawn;
    preview.message.clear();
    return preview;
}

}  // namespace web
