#pragma once
// Names the ways poligoni, poligoni-plot, poligoni-learn and poligoni-web end,
// and declares the one table that turns each into the number a parent sees.

// Says why a program ends. The front ends return these; only exitCode()
// knows the numbers.
enum class ExitStatus {
    Done,
    // poligoni: a file (or the listing) not created or not written;
    // poligoni-plot: an input refused or the picture not written;
    // poligoni-learn: an input refused, a training that failed, or a file not
    // written.
    NotWritten,
    // poligoni-web: no port to listen on, a directory that cannot be entered,
    // or no random source for the token.
    NotServed,
    Usage,                  // a command line that cannot be carried out
    Aborted,                // the run given up, polygons refused, memory run out
    PolygonFileName,        // a polygon file name without ".pol"
    PolygonFileUnreadable,  // a polygon file that cannot be opened or read
};

// Returns the status handed to exit() for status: 0, 1, 2, 255, 236 or 235,
// the numbers the manual pages and --help list. A program ended by a signal
// dies of it instead, and its parent sees 128 plus the signal.
int exitCode(ExitStatus status);

// Returns the status poligoni-web hands to exit() when signal stops it: 128
// plus the signal, as a shell reports a program the signal ended.
int signalExitCode(int signal);
