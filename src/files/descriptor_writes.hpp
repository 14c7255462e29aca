#pragma once
// Acts on an open file by its descriptor: writes that go on until all of
// their bytes are in the file (a write of a regular file may take fewer bytes
// than offered, and a signal may interrupt it), space set aside before it is
// written and cut back after, and the system's words for a failure.

#include <cstddef>
#include <string>

// Writes all of size bytes at the file's current offset. Returns false, with
// errno set, when a write fails.
bool writeWhole(int descriptor, const char* bytes, std::size_t size);

// Writes all of size bytes at offset, the file's current offset left as it
// was. Returns false, with errno set, when a write fails.
bool writeWholeAt(int descriptor, const char* bytes, std::size_t size, unsigned long long offset);

// Returns the system's words for errno value error, as strerror gives them,
// but safe to ask from several threads at once.
std::string errorText(int error);

// Sets aside bytes of the open file from offset on, extending the file: the
// file system then allocates in one step what it would otherwise allocate
// block by block as the writes arrive.
// Where the system cannot, nothing changes; where it can only in part, the
// file may still have grown, which cutToLength mends.
void setAsideSpace(int descriptor, unsigned long long offset, unsigned long long bytes);

// Makes a regular file exactly length bytes long, cutting any space set
// aside beyond what was written; other kinds of file are left alone. False,
// with errno set, when the cut fails.
bool cutToLength(int descriptor, unsigned long long length);
