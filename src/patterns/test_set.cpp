/*
 * Draws random points in the unit square and writes the same points as an SNNS file, a MATLAB
 * script or both. The arrays are allocated before any question is asked, and the first result
 * other than kOk ends the work, so a failed SNNS file leaves the MATLAB one unasked.
 */
#include "patterns/test_set.hpp"

#include <cstdlib>
#include <ctime>

#include "common/allocation.hpp"
#include "dialogue/answers.hpp"
#include "patterns/matlab_writer.hpp"
#include "patterns/named_file.hpp"
#include "patterns/snns_writer.hpp"
#include "patterns/training_set.hpp"

int testSetSize(int nx, int ny, double fraction) {
    // nx * ny is an int product, so it must fit an int before the fraction applies.
    const long double product = static_cast<long double>(nx * ny) * fraction;
    const int size = static_cast<int>(product);
    // A 3 by 3 grid with fraction 0.1 gives 0.9, truncated to 0, and so one point.
    return size == 0 ? 1 : size;
}

namespace {
// Reads words until one is not the training name of the same kind.
auto nameCheckAgainst(const std::string& trainingName) {
    // The training name is captured by reference and must outlive the returned check.
    return [&trainingName](std::string& name) {
        // Clearing forces at least one read, whatever the caller left in name.
        name.clear();
        int words = 0;
        while (name.empty() || name == trainingName) {
            if (words >= 1) console::print("\nNome file gia' usato per il train set. Inserirne un altro: ");
            if (!LeggiParola(name)) return false;
            ++words;
        }
        return true;
    };
}
}  // namespace

int Test(char kind, int nx, int ny, double fraction, const Poligono* head, int polygons,
         const std::string& snnsTrainingName, const std::string& matlabTrainingName) {
    const int n = testSetSize(nx, ny, fraction);
    const auto count = static_cast<std::size_t>(n);
    auto flags = allocation::zeroedArray<unsigned char>(count);
    if (!flags) return status::kGivenUp;
    auto xs = allocation::zeroedArray<double>(count);
    if (!xs) return status::kGivenUp;
    auto ys = allocation::zeroedArray<double>(count);
    if (!ys) return status::kGivenUp;

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (std::size_t i = 0; i < count; ++i) {
        // With RAND_MAX at 2147483647 the quotient stays below 1. The seed is in whole seconds, so
        // calls within one second repeat the same points.
        xs[i] = std::rand() / 2147483648.0;
        ys[i] = std::rand() / 2147483648.0;
    }
    // Only pointers are held, so xs and ys must live until both writers are done.
    const DrawnPoints points{xs.get(), ys.get()};

    if (wantsSnns(kind)) {
        const int result = writeUnderAskedName(
            "\nInserire il nome del file del test set per SNNS (senza estensione): ",
            nameCheckAgainst(snnsTrainingName),
            [&](const std::string& name) { return ScriviSNNS(name, n, head, polygons, points); }, nullptr);
        if (result != status::kOk) return result;
    }
    if (wantsMatlab(kind)) {
        const int result = writeUnderAskedName(
            "\nInserire il nome del file del test set per MATLAB (senza estensione): ",
            nameCheckAgainst(matlabTrainingName),
            [&](const std::string& name) { return ScriviMatlab(name, n, head, polygons, points, flags.get()); },
            nullptr);
        if (result != status::kOk) return result;
    }
    return status::kOk;
}
