#pragma once
// Test seams of the file writing: a file system that refuses unnamed files,
// and a process that stops itself in the middle of a write so that a test can
// signal it there. Production code never arms them.

namespace write_seams {

// Files are then written under a temporary name, as where the file system
// offers no unnamed files.
void refuseUnnamedFiles(bool refuse) noexcept;
bool unnamedFilesRefused() noexcept;

// Each file then stops the process (SIGSTOP) once its first block is written.
void stopAfterFirstBlock(bool stop) noexcept;
bool stopsAfterFirstBlock() noexcept;

}  // namespace write_seams
