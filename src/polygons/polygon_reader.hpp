#pragma once
// Reads one polygon, vertex by vertex, from the console or the polygon file,
// each vertex admitted by the checks before it joins the ring.

#include <cstdio>

#include "polygons/polygon.hpp"

// One vertex numbered k into vertex: 0 read; -1 'q', a file error, or the end
// of standard input; -2 'p'; -100 no token left; -101 the file cannot be read.
int LeggiVert(Vertice* vertex, int k, int mode, std::FILE* file);

// One polygon numbered m: -2 closed by 'p', -100 closed by the end of the file
// (both with vertici and nVertici set); -1 given up; -101 the file cannot be
// read; -1000 out of memory. A polygon that is not complete keeps no vertex
// records: they are released before it returns.
int LeggiPol(Poligono* polygon, int m, int mode, std::FILE* file);
