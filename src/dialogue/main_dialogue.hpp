#pragma once
// Runs the whole console dialogue, from the banner to the closing message,
// pass after pass.

#include <optional>

#include "common/exit_status.hpp"
#include "console/console.hpp"

// Runs passes on the console until the user declines another, and returns
// how the run ended: Done at the normal end, Aborted (by the user, by the end
// of the input, or for lack of memory), PolygonFileName for a polygon file
// name without ".pol", PolygonFileUnreadable for a polygon file that cannot
// be opened or read. Every test set is drawn from seed, or without one from
// the clock's seconds at its draw.
ExitStatus Dialogo(Console& console, std::optional<unsigned> seed = std::nullopt);
