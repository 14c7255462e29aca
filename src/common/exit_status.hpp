#pragma once
// Every status that poligoni, poligoni-plot and poligoni-web end with, named
// once. The values are those handed to exit(): a parent sees their low eight
// bits. A program ended by a signal dies of it: its parent sees 128 plus it.

enum ExitStatus : int {
    kExitDone = 0,
    // poligoni: a file (or the listing) not created or not written;
    // poligoni-plot: an input refused or the picture not written.
    kExitNotWritten = 1,
    // poligoni-web: no port to listen on, a directory that cannot be
    // entered, or no random source for the token.
    kExitNotServed = 1,
    kExitUsage = 2,                     // a command line that cannot be carried out
    kExitAborted = -1,                  // 255: the run given up, polygons refused, memory run out
    kExitPolygonFileName = -20,         // 236: a polygon file name without ".pol"
    kExitPolygonFileUnreadable = -21,   // 235: a polygon file that cannot be opened or read
};
