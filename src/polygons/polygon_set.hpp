#pragma once
// Reads the whole polygon set of a pass into the polygon list, and tests
// polygon file names.

#include <cstdio>
#include <string>

#include "polygons/polygon.hpp"

// 0 with the list and its count handed back; -1 given up; -101 the polygon file
// cannot be read; -1000 out of memory. On failure nothing is handed back and
// nothing is left allocated.
int InsDiretto(Poligono** head, int* count, int mode, std::FILE* file);

// Called by InsDiretto, with *count 0 on entry.
int InsPol(Poligono** head, int* count, int mode, std::FILE* file);

// 0 when the name is longer than three characters and ends in ".pol" in any
// case, else -1.
int verifica_ext(const std::string& name);
