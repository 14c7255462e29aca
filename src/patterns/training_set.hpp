#pragma once
// The training set: the nx by ny grid, as an SNNS file, a MATLAB script or both.

#include <string>

#include "polygons/polygon.hpp"

// kind: s/S SNNS, m/M MATLAB, e/E both. The base names written are stored in
// snnsName and matlabName, each only when a file of its kind is written.
// 0, -1 when memory ran out, or status::kInputEnded.
int Train(char kind, int nx, int ny, const Poligono* head, int polygons, std::string& snnsName,
          std::string& matlabName);

bool wantsSnns(char kind);
bool wantsMatlab(char kind);
