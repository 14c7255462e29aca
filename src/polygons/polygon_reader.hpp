#pragma once
// Reads one polygon, vertex by vertex, from a polygon source, each vertex
// admitted by the checks before it joins the ring.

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
