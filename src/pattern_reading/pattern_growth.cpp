// The arrays doubled, the patterns read so far copied into the new ones.
#include "pattern_reading/pattern_growth.hpp"

#include <climits>
#include <cstring>

namespace {
// Grows the three arrays of a set together, so that a reader can add patterns without knowing
// their number. Call it before storing each pattern, with outputUnits already set and unchanged
// since the first call, because the outputs are copied as one run of rows of that width.
constexpr int kFirstCapacity = 4096;
}  // namespace

bool roomForOneMore(PatternSet& set, int& capacity) {
    if (set.size < capacity) return true;
    if (capacity == INT_MAX) return false;
    const int grown = capacity == 0 ? kFirstCapacity : (capacity > INT_MAX / 2 ? INT_MAX : capacity * 2);
    const auto count = static_cast<std::size_t>(grown);
    const auto units = static_cast<std::size_t>(set.outputUnits);
    auto xs = allocation::zeroedArray<double>(count);
    auto ys = allocation::zeroedArray<double>(count);
    auto outputs = allocation::Array<unsigned char>(static_cast<unsigned char*>(allocation::zeroed(count, units)));
    // The old arrays are still in place here, so running out of memory loses no pattern.
    if (!xs || !ys || !outputs) return false;
    const auto kept = static_cast<std::size_t>(set.size);
    if (kept > 0) {
        std::memcpy(xs.get(), set.xs.get(), kept * sizeof(double));
        std::memcpy(ys.get(), set.ys.get(), kept * sizeof(double));
        std::memcpy(outputs.get(), set.outputs.get(), kept * units);
    }
    set.xs = std::move(xs);
    set.ys = std::move(ys);
    set.outputs = std::move(outputs);
    capacity = grown;
    return true;
}
