// The bytes as standard input of the whole dialogue, in a scratch directory
// that receives the pattern files.
#include "fuzz_entries.hpp"

namespace {
ScratchDirectory* scratch = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratch = new ScratchDirectory();
    // The fuzzer may end by exit(); the directory must not outlive the run.
    std::atexit([] { delete scratch; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzing::dialogueSession(data, size, *scratch) == 1 ? -1 : 0;
}
