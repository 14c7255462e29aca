#pragma once
// The whole console dialogue, from the banner to the closing message, pass
// after pass.

#include <optional>

#include "console/console.hpp"

// Runs passes on the console until the user declines another; returns the exit
// status: status::kOk at the normal end, kExitAborted (by the user, by
// the end of the input, or for lack of memory), kExitPolygonFileName a
// polygon file name without ".pol", kExitPolygonFileUnreadable a polygon file
// that cannot be opened or read. Every test set is drawn from
// seed, or without one from the clock's seconds at its draw.
int Dialogo(Console& console, std::optional<unsigned> seed = std::nullopt);
