#pragma once
// Does one pass of the dialogue's work with every answer given on the command
// line: it reads the polygon file, makes the sets and writes their files
// through the same engine calls the dialogue makes, so that the files are the
// same.

#include <functional>
#include <iosfwd>

#include "command_line/request.hpp"
#include "common/exit_status.hpp"
#include "files/write_outcome.hpp"
#include "polygons/polygon_input.hpp"

// Reads the polygons (their faults, in the dialogue's words, on err), then
// writes the training set's files and the test set's (drawn from the seed, or
// from the clock once the polygons are read); each set SNNS first, as the
// dialogue does, two files at a time where they are regular files (see
// ordered_writes.hpp). With Verbose, the listing and a line for each file
// written go to out, in that order. Stops at the first file that is not
// written, with the dialogue's message on err; the files written before it
// stay, and none after it takes its name. Returns Done, NotWritten, or the
// dialogue's status for the polygon file or for memory that ran out. Shows the
// progress line of each long write on a terminal's standard error.
ExitStatus runScripted(const ScriptedRun& run, std::ostream& out, std::ostream& err);

// Does the same run with its polygons read already, from words a front end
// holds (the page's): polygons stands for run.polygonFile, which is not
// opened, and its text goes to err as a file's would. written, when given,
// hears of each file once it is complete in its place, in order, its outcome
// naming it.
ExitStatus runScripted(const ScriptedRun& run, PolygonFileRead polygons,
                       const std::function<void(const WriteOutcome& written)>& written, std::ostream& out,
                       std::ostream& err);
