#pragma once
// Makes sure the three standard descriptors are open before anything else
// opens a file: a file opened while one of them is closed would take its
// number, and a library's message to standard error would land inside it.

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed: for
// reading on 0, for writing on 1 and 2. Call first thing in main.
void openClosedStandardDescriptors() noexcept;
