#pragma once
// Reads the whole polygon set of a pass into the polygon list, and tests
// polygon file names.

#include <string>

#include "polygons/polygon.hpp"
#include "polygons/polygon_source.hpp"

// status::kOk with the list and its count handed back; status::kGivenUp;
// status::kReadError the polygon file cannot be read; status::kOutOfMemory. On failure nothing is handed back and
// nothing is left allocated.
int InsDiretto(Poligono** head, int* count, PolygonSource& source);

// Called by InsDiretto, with *count 0 on entry.
int InsPol(Poligono** head, int* count, PolygonSource& source);

// status::kOk when the name is longer than three characters and ends in
// ".pol" in any case, else status::kGivenUp.
int verifica_ext(const std::string& name);
