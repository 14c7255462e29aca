#pragma once
// Writes that go on until all of their bytes are in the file: a write of a
// regular file may take fewer bytes than offered, and a signal may interrupt
// it.

#include <cstddef>
#include <string>

// All of size bytes at the file's current offset. False, with errno set.
bool writeWhole(int descriptor, const char* bytes, std::size_t size);

// All of size bytes at offset, the file's current offset left as it was.
// False, with errno set.
bool writeWholeAt(int descriptor, const char* bytes, std::size_t size, unsigned long long offset);

// The system's words for errno value error, as strerror gives them, but safe
// to ask from several threads at once.
std::string errorText(int error);
