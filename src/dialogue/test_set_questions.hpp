#pragma once
// The dialogue's test set: a fraction of nx*ny points drawn at random in the
// unit square, and the name questions of its files.

#include <optional>
#include <string>

#include "console/console.hpp"
#include "polygons/polygon.hpp"

// Draws the set and writes the files of kind (as for Train), asking on the
// console. The points come from seed, or without one from the clock's seconds
// when they are drawn. Each test file's name must differ from the training
// name of the same kind. status::kOk, status::kOutOfMemory (when an array
// cannot be allocated, before any draw or prompt, or during a write), or
// status::kInputEnded.
// REQUIRES: the polygons carry their lines; fraction in (0, 1].
int Test(Console& console, char kind, int nx, int ny, double fraction, const Poligono* head, int polygons,
         const std::string& snnsTrainingName, const std::string& matlabTrainingName, std::optional<unsigned> seed);
