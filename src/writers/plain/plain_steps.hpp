#pragma once
// Declares the steps every plain writer is made of: one character, a "%lf"
// value, a "%d" number, and the walk that writes one line per point of a set.

#include <cstdio>
#include <string>
#include <variant>

#include "files/output_file.hpp"
#include "sets/pattern_sets.hpp"

namespace plain {

// Writes the one character c.
inline void put(TextSink& file, char c) {
    char* out = file.reserve(1);
    *out = c;
    file.commit(out + 1);
}

// Writes "%lf": fixed notation with six decimals. Any double's text fits the
// room.
inline void writeValue(TextSink& file, double value) {
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%lf", value);
    file.write({text, static_cast<std::size_t>(length)});
}

// Writes "%d": an output 0 or 1, a count, a block or group number.
inline void writeNumber(TextSink& file, int number) { file.printf("%d", number); }

// Writes the file fileName: writeHeader(file), then writeLine(file, x, y)
// for each point of the set in order.
template <class WriteHeader, class WriteLine>
WriteOutcome writeEachPoint(const std::string& fileName, const SetOfFile& set, WriteProgress* progress,
                            WriteHeader writeHeader, WriteLine writeLine) {
    OutputFile file(fileName, progress);
    if (!file.create()) return notCreated(file);
    writeHeader(file);
    std::visit(
        [&](const auto& points) {
            auto cursor = cursorOf(points);
            for (int k = 0; k < set.size; ++k, cursor.advance()) writeLine(file, cursor.x(), cursor.y());
        },
        set.points);
    return finishedOutcome(file);
}

}  // namespace plain
