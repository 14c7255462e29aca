#pragma once
// The command line as poligoni-web calls it: its verdict on a pass's options
// and the scripted run that writes the files, with the page's polygons given
// as words; and the picture code's polygon colours.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace web {

// poligoni-plot's polygon colours, as "#rrggbb", polygon 1 first; polygon
// n takes colour (n - 1) % size.
std::vector<std::string> polygonColours();

// The command line's verdict on a run's options given as its words: the
// values it takes, or the message it prints after "poligoni: ".
struct PassValues {
    std::string error;  // empty when the command line takes the options
    int nx = 0, ny = 0;
    int files = 0;      // the files the run writes, of both sets
    std::optional<double> fraction;  // with a test set
    std::optional<unsigned> seed;
};
PassValues passValuesOf(const std::vector<std::string>& arguments);

// Runs `poligoni` arguments in this process as the command line runs them,
// except that the polygons are read from polygonWords (a polygon file's
// words, readPolygonWords) and the file that -p names is not opened. Each
// file is told to written, by the name its writer gave it, once it is
// complete in its place; the standard output is dropped and the standard error
// collected in errors. Returns the exit status.
int runScriptedCommandLine(const std::vector<std::string>& arguments, const std::vector<std::string>& polygonWords,
                           const std::function<void(const std::string& fileName)>& written, std::string& errors);

}  // namespace web
