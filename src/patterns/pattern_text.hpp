#pragma once
// Pieces of text that both file formats share.

#include <string>

#include "polygons/polygon.hpp"

// The date and time of writing as ctime gives it, newline included.
std::string dateText();

// Room the outputs of one pattern take: a digit and a blank per polygon, then
// the no-polygon digit and one more character.
inline std::size_t outputsLength(int polygons) { return 2 * static_cast<std::size_t>(polygons) + 2; }
