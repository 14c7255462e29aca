// The bytes as standard input of the console polygon input: coordinates,
// vertices, confirmations and the another-polygon question.
#include "fuzz_entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::polygonConsole(data, size);
    return 0;
}
