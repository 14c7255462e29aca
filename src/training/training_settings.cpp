// Names the training algorithms and holds the settings to their bounds, with
// the words that tell a user which bound a setting passes.
#include "training/training_settings.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "common/file_names.hpp"

namespace {

// Read in both directions, by algorithmNamed and by nameOf; an algorithm without an entry could
// not be chosen by name and would have an empty name.
constexpr std::array<std::pair<TrainingAlgorithm, std::string_view>, 4> kAlgorithmNames = {{
    {TrainingAlgorithm::Rprop, "rprop"},
    {TrainingAlgorithm::Quickprop, "quickprop"},
    {TrainingAlgorithm::Batch, "batch"},
    {TrainingAlgorithm::Incremental, "incremental"},
}};

}  // namespace

std::optional<TrainingAlgorithm> algorithmNamed(std::string_view name) {
    for (const auto& [algorithm, spelling] : kAlgorithmNames) {
        if (equalIgnoringCase(name, spelling)) return algorithm;
    }
    return std::nullopt;
}

std::string_view nameOf(TrainingAlgorithm algorithm) {
    for (const auto& [named, spelling] : kAlgorithmNames) {
        if (named == algorithm) return spelling;
    }
    return {};
}

// The closing line end lets train join the notices of the two sets. With 3 outputs a pattern takes
// 5 values, so 8000000 / 5 = 1600000 patterns are held and a larger set gets the notice.
std::string sampleNotice(std::string_view setName, int size, int outputs) {
    const int held = heldPatterns(size, outputs);
    if (held == size) return {};
    return std::string(setName) + " ha " + std::to_string(size) + " pattern: ne sono tenuti " + std::to_string(held) +
           ", presi a intervalli regolari\n";
}

std::string hiddenBoundsText() {
    return "da 0 a " + std::to_string(kMostHiddenLayers) + " strati nascosti, ciascuno da 1 a " +
           std::to_string(kMostUnitsPerLayer) + " unita'";
}

std::string epochBoundsText() { return "da 1 a " + std::to_string(kMostEpochs); }

// Reports only the first bound passed, in the order layers, units, epochs, target error. An empty
// list of hidden layers passes, as does a layer of 256 units; one of 0 or 257 is refused.
std::string settingsProblem(const TrainingSettings& settings) {
    const int layers = static_cast<int>(settings.hiddenUnits.size());
    if (layers > kMostHiddenLayers) {
        return std::to_string(layers) + " strati nascosti sono troppi: " + hiddenBoundsText();
    }
    for (const int units : settings.hiddenUnits) {
        if (units < 1 || units > kMostUnitsPerLayer) {
            return "uno strato nascosto di " + std::to_string(units) + " unita' non si puo' avere: " +
                   hiddenBoundsText();
        }
    }
    if (settings.epochs < 1 || settings.epochs > kMostEpochs) {
        return "le epoche devono essere " + epochBoundsText();
    }
    // A NaN answers false to both comparisons, so without isfinite it would be accepted, and the
    // training could then never meet its target.
    if (!std::isfinite(settings.targetError) || settings.targetError < 0 || settings.targetError >= 1) {
        return "l'errore obiettivo deve essere un numero in [0,1)";
    }
    return {};
}
