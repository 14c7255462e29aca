#pragma once
// Space set aside for a file before it is written, where the system offers
// it: the file system then allocates in one step what it would otherwise
// allocate block by block as the writes arrive.

// Sets aside bytes of the open file from offset on, extending the file.
// Where the system cannot, nothing changes; where it can only in part, the
// file may still have grown, which cutToLength mends.
void setAsideSpace(int descriptor, unsigned long long offset, unsigned long long bytes);

// Makes a regular file exactly length bytes long, cutting any space set
// aside beyond what was written; other kinds of file are left alone. False,
// with errno set, when the cut fails.
bool cutToLength(int descriptor, unsigned long long length);
