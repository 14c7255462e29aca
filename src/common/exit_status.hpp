#pragma once
// Every status that poligoni and poligoni-plot end with, named once. The
// values are those handed to exit(): a parent sees their low eight bits.

enum ExitStatus : int {
    kExitDone = 0,
    // poligoni: a file not created or not written; poligoni-plot: an input
    // refused or the picture not written.
    kExitNotWritten = 1,
    kExitUsage = 2,                     // a command line that cannot be carried out
    kExitAborted = -1,                  // 255: the run given up, polygons refused, memory run out
    kExitPolygonFileName = -20,         // 236: a polygon file name without ".pol"
    kExitPolygonFileUnreadable = -21,   // 235: a polygon file that cannot be opened or read
};
