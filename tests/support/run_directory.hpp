#pragma once
// The scratch directory of one transcript run: made with its input and
// fixtures before the program starts, read back and removed after it ends.

#include <filesystem>
#include <string>
#include <vector>

#include "support/transcript.hpp"

namespace transcript {

struct RunDirectory {
    std::filesystem::path scratch;  // holds the streams' files and workDir
    std::filesystem::path workDir;  // the program's current directory
    std::filesystem::path input;
    std::filesystem::path output;
    std::filesystem::path errors;
};

// Lets an unprivileged run write in workDir when the tests run as root.
RunDirectory makeRunDirectory(const std::string& input, const std::vector<Fixture>& fixtures, User user);

// Fills result's output, errors (from the file, unless already there), files
// and directory.
void collectRun(const RunDirectory& directory, const std::vector<Fixture>& fixtures, Dates dates, Result& result);

// libfaketime, when the Debian package is installed. It is preloaded itself
// rather than through the faketime wrapper, whose named semaphore, left
// behind by a run that was killed, fails a later run of the same pid.
inline constexpr const char* kFaketimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";

void removeRunDirectory(const RunDirectory& directory);

}  // namespace transcript
