// The bytes of a pattern file, read by the pattern reader: a set it hands
// over must be one the writers could have written, and a refusal one line
// that names the file.
#include <cstring>

#include "fuzz_entries.hpp"
#include "formats/pattern_files.hpp"

namespace {

// Every format but svmlight spells every output of every pattern; an svmlight
// line names only the outputs that are 1, so a short file may hold many
// polygons (a label of 300 in a line of 24 bytes), and only its patterns are
// bounded by its bytes.
void checkSet(const PatternSet& set, std::size_t size, bool svmlight) {
    fuzzing::require(set.size >= 1 && set.outputUnits >= 2, "a set without patterns or outputs");
    const std::size_t perPattern = svmlight ? 4 : 4 + 2 * static_cast<std::size_t>(set.outputUnits);
    fuzzing::require(static_cast<std::size_t>(set.size) * perPattern <= size, "more patterns than the bytes can hold");
    for (int i = 0; i < set.size; ++i) {
        fuzzing::require(set.xs[i] >= 0 && set.xs[i] <= 1.0000000001, "x outside the square");
        fuzzing::require(set.ys[i] >= 0 && set.ys[i] <= 1.0000000001, "y outside the square");
        const unsigned char* outputs = set.outputsOf(i);
        bool inside = false;
        for (int unit = 0; unit < set.outputUnits; ++unit) {
            fuzzing::require(outputs[unit] <= 1, "an output neither 0 nor 1");
        }
        for (int p = 0; p < set.polygons(); ++p) inside = inside || outputs[p] == 1;
        fuzzing::require(outputs[set.polygons()] == (inside ? 0 : 1), "a no-polygon output against the others");
        const PatternLabel label = labelOf(set, i);
        fuzzing::require((label.inside == Inside::NoPolygon) == !inside, "a label against the outputs");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = size == 0 ? std::tmpfile() : fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    fuzzing::require(file != nullptr, "fmemopen");
    PatternSet set;
    const PatternReadOutcome outcome = readPatternStream(file, "fuzz", static_cast<long long>(size), set);
    std::fclose(file);
    if (outcome.read) {
        checkSet(set, size, size > 0 && data[0] >= '0' && data[0] <= '9');
    } else {
        fuzzing::require(outcome.refusal.rfind("fuzz:", 0) == 0, "a refusal that does not name the file");
        fuzzing::require(std::strchr(outcome.refusal.c_str(), '\n') == nullptr, "a refusal of more than one line");
        fuzzing::require(set.size == 0, "a refused file handed over a set");
    }
    return 0;
}
