#pragma once
// Declares the lines of a grid segment, the patterns of one column that share
// their outputs, each laid down with three stores of fixed size.

#include <cstddef>
#include <string_view>

#include "files/text_sink.hpp"
#include "text/axis_texts.hpp"

// Each line is a fixed prefix, its row's Y text and a fixed suffix, and all
// the segment's lines have one length.

// The longest prefix a segment's lines take.
inline constexpr std::size_t kSegmentPrefixBytes = 32;

// REQUIRES: prefix.size() <= kSegmentPrefixBytes; every text of ys has
// ys.sharedLength() != 0 characters; rows [firstRow, firstRow + count) of ys.
void writeSegmentLines(TextSink& sink, std::string_view prefix, const AxisTexts& ys, int firstRow, int count,
                       const TextCell& suffix);
