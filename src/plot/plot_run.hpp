#pragma once
// Makes one run of poligoni-plot, from its command line to its exit status: the
// options read through the program's one option reader, the inputs, the
// picture; the help on the output stream, every refusal on the error stream,
// the polygon reader's messages included.

#include <iosfwd>

#include "common/exit_status.hpp"

// Reads argv[1..argc-1]: pattern files as operands, anywhere among the
// options and after "--"; -o/--output the picture (without it the first
// pattern file's name, else the polygon file's, with its extension, if it has
// one, replaced by ".png"); -p/--polygons a polygon file; --size its side;
// -h/--help and -V/--version answered as soon as read. Returns Done when the
// picture is written; Usage for a wrong command line; NotWritten for an input
// refused, memory run out or a picture not written; for a polygon file
// refused, the status poligoni ends with.
// Nothing is written before every input is read and checked.
// Can be called any number of times in a process.
ExitStatus runPlot(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
