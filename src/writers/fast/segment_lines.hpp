#pragma once
// The lines of a grid segment, patterns of one column that share their
// outputs: each a fixed prefix, its row's Y text and a fixed suffix, all of
// one length, laid down with three stores of fixed size.

#include <cstddef>
#include <string_view>

#include "files/text_sink.hpp"
#include "text/axis_texts.hpp"

// The longest prefix a segment's lines take.
inline constexpr std::size_t kSegmentPrefixBytes = 32;

// REQUIRES: prefix.size() <= kSegmentPrefixBytes; every text of ys has
// ys.sharedLength() != 0 characters; rows [firstRow, firstRow + count) of ys.
void writeSegmentLines(TextSink& sink, std::string_view prefix, const AxisTexts& ys, int firstRow, int count,
                       const TextCell& suffix);
