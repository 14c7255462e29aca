// The command line's request reader and scripted run, and the plot's palette,
// as the page's server and its write process call them.
#include "web/engine_calls.hpp"

#include <cstdio>
#include <sstream>
#include <string_view>

#include "command_line/request.hpp"
#include "command_line/scripted_run.hpp"
#include "common/exit_status.hpp"
#include "formats/format_table.hpp"
#include "plot/picture_style.hpp"
#include "polygons/polygon_input.hpp"

namespace web {
namespace {

Request requestOf(const std::vector<std::string>& arguments) {
    // The views borrow the characters of arguments, which both callers hold by reference until
    // they have finished with the request.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return readRequest(views);
}

}  // namespace

std::vector<std::string> polygonColours() {
    std::vector<std::string> colours;
    // Polygons count from 1 and the bound is included, so the colour of polygon n stands at index
    // n - 1.
    for (int polygon = 1; polygon <= kPaletteColours; ++polygon) {
        const Rgb rgb = rgbOf(polygonColour(polygon));
        // Room for '#', six hex digits and the closing null: 255, 127, 14 becomes "#ff7f0e".
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
        colours.emplace_back(text);
    }
    return colours;
}

PassValues passValuesOf(const std::vector<std::string>& arguments) {
    const Request request = requestOf(arguments);
    PassValues values;
    // Any other kind of request is refused too, with a general message, since only a scripted run
    // has the values read below.
    if (request.kind != RequestKind::ScriptedRun) {
        values.error = request.kind == RequestKind::UsageError ? request.error : "opzioni non valide";
        return values;
    }
    values.nx = request.run.nx;
    values.ny = request.run.ny;
    int kinds = 0;
    for (const FileFormat& format : fileFormats()) kinds += request.run.formats.has(format.kind) ? 1 : 0;
    // Each chosen format counts once for each set named: two formats with both names make 2 * (1 +
    // 1) = 4 files, with no name 0.
    values.files = kinds * ((request.run.trainingName ? 1 : 0) + (request.run.testName ? 1 : 0));
    if (request.run.testName) values.fraction = request.run.fraction;
    values.seed = request.run.seed;
    return values;
}

// Returns the exit code and replaces errors with the collected text, on success too. Unless the
// arguments ask for a scripted run, nothing runs and written is not called.
int runScriptedCommandLine(const std::vector<std::string>& arguments, const std::vector<std::string>& polygonWords,
                           const std::function<void(const std::string& fileName)>& written, std::string& errors) {
    const Request request = requestOf(arguments);
    std::ostringstream err;
    std::ostringstream dropped;
    ExitStatus status = ExitStatus::Usage;
    if (request.kind == RequestKind::ScriptedRun) {
        // The polygons come from polygonWords; the text sent to dropped is never read.
        status = runScripted(request.run, readPolygonWords(polygonWords),
                             [&written](const WriteOutcome& outcome) { written(outcome.fileName); }, dropped, err);
    } else {
        err << "poligoni: " << request.error << "\n";
    }
    errors = err.str();
    return exitCode(status);
}

}  // namespace web
