#pragma once
// Reads the polygon set of a pass from a polygon source: polygon after
// polygon, each vertex by vertex, every vertex admitted by the checks before
// it joins the ring; and the polygon file's extension check.

#include <string>

#include "polygons/polygon.hpp"
#include "polygons/polygon_source.hpp"

// One vertex numbered k into vertex: status::kOk read; status::kGivenUp 'q', a
// file error, or the end of typed input; status::kPolygonClosed 'p';
// status::kNoMoreTokens no token left; status::kReadError the file cannot be
// read.
int LeggiVert(Vertice* vertex, int k, PolygonSource& source);

// One polygon numbered m: status::kPolygonClosed closed by 'p',
// status::kNoMoreTokens closed by the end of the file (both with vertici and
// nVertici set); status::kGivenUp given up; status::kReadError the file cannot
// be read; status::kOutOfMemory. A polygon that is not complete keeps no
// vertex records: they are released before it returns.
int LeggiPol(Poligono* polygon, int m, PolygonSource& source);

// The whole set: status::kOk with the list and its count handed back;
// status::kGivenUp; status::kReadError the polygon file cannot be read;
// status::kOutOfMemory. On failure nothing is handed back and nothing is left
// allocated.
int InsDiretto(Poligono** head, int* count, PolygonSource& source);

// Called by InsDiretto, with *count 0 on entry.
int InsPol(Poligono** head, int* count, PolygonSource& source);

// status::kOk when the name is longer than three characters and ends in
// ".pol" in any case, else status::kGivenUp.
int verifica_ext(const std::string& name);
