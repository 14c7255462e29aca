/*
 * Writes the full grid as an SNNS file, a MATLAB script or both, as the kind letter asks. Each
 * file is asked for and written in turn, SNNS first, and a result other than kOk stops before the
 * next.
 */
#include "patterns/training_set.hpp"

#include "common/allocation.hpp"
#include "dialogue/answers.hpp"
#include "patterns/matlab_writer.hpp"
#include "patterns/named_file.hpp"
#include "patterns/snns_writer.hpp"

// 'e' and 'E' pass both tests, which is how one letter selects both files.
bool wantsSnns(char kind) { return kind == 's' || kind == 'S' || kind == 'e' || kind == 'E'; }
bool wantsMatlab(char kind) { return kind == 'm' || kind == 'M' || kind == 'e' || kind == 'E'; }

int Train(char kind, int nx, int ny, const Poligono* head, int polygons, std::string& snnsName,
          std::string& matlabName) {
    const int n = nx * ny;
    // Only the MATLAB writer uses the flags, yet they are obtained first, so a failure comes
    // before any question.
    auto flags = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(n));
    if (!flags) return status::kGivenUp;
    const GridPoints grid{nx, ny};

    if (wantsSnns(kind)) {
        const int result = writeUnderAskedName(
            "\nInserire il nome del file del train set per SNNS (senza estensione): ", LeggiParola,
            [&](const std::string& name) { return ScriviSNNS(name, n, head, polygons, grid); }, &snnsName);
        if (result != status::kOk) return result;
    }
    if (wantsMatlab(kind)) {
        const int result = writeUnderAskedName(
            "\nInserire il nome del file del train set per MATLAB (senza estensione): ", LeggiParola,
            [&](const std::string& name) { return ScriviMatlab(name, n, head, polygons, grid, flags.get()); },
            &matlabName);
        if (result != status::kOk) return result;
    }
    return status::kOk;
}
