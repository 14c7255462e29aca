// The seams' switches.
#include "files/write_seams.hpp"

#include <atomic>

namespace write_seams {
namespace {
// Atomic: the writes of several threads read them.
std::atomic<bool> unnamedRefused = false;
std::atomic<bool> stopAfterFirst = false;
}  // namespace

void refuseUnnamedFiles(bool refuse) noexcept { unnamedRefused = refuse; }
bool unnamedFilesRefused() noexcept { return unnamedRefused; }
void stopAfterFirstBlock(bool stop) noexcept { stopAfterFirst = stop; }
bool stopsAfterFirstBlock() noexcept { return stopAfterFirst; }

}  // namespace write_seams
