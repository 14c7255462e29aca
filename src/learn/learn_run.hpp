#pragma once
// One run of poligoni-learn, from its command line to its exit status: the
// options, the sets (read from pattern files or made on the fly), the
// training with its progress line, then the network files, the picture and
// the summary. The help and the summary go to the output stream, every
// refusal to the error stream.

#include <iosfwd>

#include "common/exit_status.hpp"

// Returns Done when every file asked for is written; Usage for a wrong
// command line; NotWritten for a set or a setting refused, memory
// run out or a file not written; for a polygon file refused, the status
// poligoni ends with. Nothing is written before the sets are read and
// checked and each file is seen to be creatable; a training stopped by
// SIGINT, SIGTERM or SIGHUP writes nothing and the process then ends by
// that signal.
ExitStatus runLearn(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
