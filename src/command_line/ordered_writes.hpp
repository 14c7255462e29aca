#pragma once
// Writes the files of a scripted run two at a time where they are regular
// files, each taking its name only once every file before it is written, so
// that the run leaves the files that one write after another would leave.

#include <functional>
#include <string>
#include <vector>

#include "files/write_outcome.hpp"

// Names one file of the run, with its extension, and holds the engine call
// that writes it, reporting to the progress it is given.
struct FileWrite {
    std::string fileName;
    std::function<WriteOutcome(WriteProgress* progress)> write;
};

// Writes the files in order and returns the outcome of the first that is not
// written, or a Written outcome when all are.
//
// Where every name leads to a regular file (new or to be replaced), two files
// are written at once, on the calling thread and one more: two files' writes
// do not wait for each other in the kernel as one file's do. A file finished
// early waits before it takes its name until those before it are written,
// and gives up when one of them is not, as does any file still being written
// then; no file is begun once one before it is known not written. Names that
// lead to a device or a FIFO, or no second thread to be had, write one file
// after another.
//
// written(i, outcome) runs on the calling thread for each file i written, in
// their order, as soon as it and those before it are. progress shows one
// file at a time, the first of those not yet done; it is told of the file
// when the file comes first.
// REQUIRES: the writes may run on two threads at once (the engine's are, on
// different sets and names); progress outlives the call.
WriteOutcome writeInOrder(const std::vector<FileWrite>& files, WriteProgress& progress,
                          const std::function<void(int i, const WriteOutcome& outcome)>& written);
