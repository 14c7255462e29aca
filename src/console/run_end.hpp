#pragma once
// Ends a console run that polygon input or memory stops: it frames the
// engine's bare words as the dialogue frames them and gives the status.

#include <string>
#include <string_view>

#include "common/exit_status.hpp"
#include "polygons/polygon_input.hpp"

// Holds what a run shows last, and the status it ends with.
struct RunEnd {
    std::string text;
    ExitStatus status;
};

// Returns "\nProgramma abortito!\n": the end of a run given up, by the user,
// by the end of the input or by polygons refused.
std::string_view abortedText();

// Returns "\nProgramma abortito! Memoria insufficiente\n": the end of a run
// that memory ran out for.
std::string outOfMemoryText();

// Returns what a run shows after the reader's messages and ends with when
// polygon input fails: a file's fault on a line of its own before the abort,
// memory on the abort's line, nothing more for a read given up.
// REQUIRES: input != PolygonInput::Complete.
RunEnd runEndOf(PolygonInput input);
