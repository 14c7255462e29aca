// Lays down lines of one length, as many as a reserve holds at a time; each
// store may reach past its piece into room that the next piece overwrites.
#include "writers/fast/segment_lines.hpp"

#include <algorithm>
#include <cstring>

void writeSegmentLines(TextSink& sink, std::string_view prefix, const AxisTexts& ys, int firstRow, int count,
                       const TextCell& suffix) {
    char head[kSegmentPrefixBytes] = {};
    std::memcpy(head, prefix.data(), prefix.size());
    const std::size_t yOffset = prefix.size();
    const std::size_t suffixOffset = yOffset + ys.sharedLength();
    const std::size_t lineLength = suffixOffset + suffix.size();
    const int linesPerReserve = static_cast<int>((TextSink::kMaxReserve - kSegmentPrefixBytes) / lineLength);
    for (int row = firstRow, end = firstRow + count; row < end;) {
        const int stop = std::min(end, row + linesPerReserve);
        char* out = sink.reserve(static_cast<std::size_t>(stop - row) * lineLength + kSegmentPrefixBytes);
        for (; row < stop; ++row, out += lineLength) {
            std::memcpy(out, head, sizeof head);
            std::memcpy(out + yOffset, ys.text(row).bytes, sizeof(TextCell::bytes));
            std::memcpy(out + suffixOffset, suffix.bytes, sizeof(TextCell::bytes));
        }
        sink.commit(out);
    }
}
