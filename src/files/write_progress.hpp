#pragma once
// What a front end is told while a pattern file is written, and how it may
// stop the write: the terminal's progress line, a page's progress bar and its
// cancel button all sit behind this.

#include <string>

class WriteProgress {
public:
    // The file fileName (with its extension) is created and about to be written.
    virtual void started(const std::string& fileName) = 0;

    // Once per block that reached the file, never per pattern, on the thread
    // that called the write: written bytes so far of expected (0 while the
    // writer has not announced its total). False asks the write to stop: the
    // file then fails as a write that failed with ECANCELED, and nothing of
    // it is left.
    virtual bool advanced(unsigned long long written, unsigned long long expected) = 0;

    // The file is finished or abandoned; after started, always called once.
    virtual void ended() = 0;

protected:
    ~WriteProgress() = default;
};
