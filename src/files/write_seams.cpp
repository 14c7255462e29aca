// The seams' switches.
#include "files/write_seams.hpp"

namespace write_seams {
namespace {
bool unnamedRefused = false;
bool stopAfterFirst = false;
}  // namespace

void refuseUnnamedFiles(bool refuse) noexcept { unnamedRefused = refuse; }
bool unnamedFilesRefused() noexcept { return unnamedRefused; }
void stopAfterFirstBlock(bool stop) noexcept { stopAfterFirst = stop; }
bool stopsAfterFirstBlock() noexcept { return stopAfterFirst; }

}  // namespace write_seams
