#pragma once
// Space set aside for a file before it is written, where the system offers
// it: the file system then allocates in one step what it would otherwise
// allocate block by block as the writes arrive.

#include <cstdio>

// Sets aside bytes of file from offset on, extending the file. Where the
// system cannot, nothing changes; where it can only in part, the file may
// still have grown, which cutToLength mends.
void setAsideSpace(std::FILE* file, unsigned long long offset, unsigned long long bytes);

// Makes a regular file exactly length bytes long, cutting any space set
// aside beyond what was written; other kinds of file are left alone. False,
// with errno set, when the cut fails.
bool cutToLength(std::FILE* file, unsigned long long length);
