#pragma once
// One run of poligoni-plot, from its command line to its exit status: the
// help on the output stream, every refusal on the error stream, the polygon
// reader's messages included.

#include <iosfwd>

int runPlot(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
