#pragma once
// The whole console dialogue, from the banner to the closing message, pass
// after pass.

#include <optional>

// Runs passes until the user declines another; returns the exit status:
// 0 at the normal end, -1 aborted (by the user, by the end of standard input,
// or for lack of memory), -20 a polygon file name without ".pol", -21 a
// polygon file that cannot be opened or read. Every test set is drawn from
// seed, or without one from the clock's seconds at its draw.
int Dialogo(std::optional<unsigned> seed = std::nullopt);
