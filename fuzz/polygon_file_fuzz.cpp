// The bytes of a .pol file, read by InsDiretto in file mode.
#include "fuzz_entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::polygonFile(data, size);
    return 0;
}
