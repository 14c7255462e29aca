#pragma once
// Asks the dialogue's questions for its two sets and writes their files: the
// training grid of nx by ny points, and the test set, a fraction of nx*ny
// points drawn at random in the unit square; each goes to an SNNS file, a
// MATLAB script or both, and each name is asked again until its file is on
// disk.

#include <optional>
#include <string>

#include "console/console.hpp"
#include "polygons/polygon.hpp"

// How a set's questions end: every file asked for written, memory run out
// (before any prompt, or during a write), or the input ended at a prompt.
enum class SetFilesEnd { Written, OutOfMemory, InputEnded };

// Writes the training grid's files of kind, the output letter: s/S SNNS,
// m/M MATLAB, e/E both. The questions go to the console, with the progress
// line of each write. The base names written are stored in snnsName and
// matlabName, each only when a file of its kind is written.
// REQUIRES: the polygons carry their lines; nx, ny >= 2 with nx * ny in an int.
SetFilesEnd Train(Console& console, char kind, int nx, int ny, PolygonView polygons, std::string& snnsName,
                  std::string& matlabName);

// Draws the set and writes the files of kind (as for Train), asking on the
// console. The points come from seed, or without one from the clock's seconds
// when they are drawn. Each test file's name must differ from the training
// name of the same kind. Memory that runs out for the set's arrays ends it
// before any draw or prompt.
// REQUIRES: the polygons carry their lines; fraction in (0, 1].
SetFilesEnd Test(Console& console, char kind, int nx, int ny, double fraction, PolygonView polygons,
                 const std::string& snnsTrainingName, const std::string& matlabTrainingName,
                 std::optional<unsigned> seed);
