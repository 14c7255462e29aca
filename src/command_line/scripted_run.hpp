#pragma once
// Does one pass of the dialogue's work with every answer given on the command
// line: it reads the polygon file, makes the sets and writes their files
// through the same engine calls the dialogue makes, so that the files are the
// same.

#include <iosfwd>

#include "command_line/request.hpp"
#include "common/exit_status.hpp"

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
