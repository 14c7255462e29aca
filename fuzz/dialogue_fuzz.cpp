// The bytes as standard input of the whole dialogue, in a scratch directory
// that receives the pattern files.
#include "fuzz_entries.hpp"

namespace {
std::filesystem::path scratch;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratch = fuzzing::enterScratchDirectory();
    return 0;
}

// -1 keeps a skipped input out of the corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzing::dialogueSession(data, size, scratch) == 1 ? -1 : 0;
}
