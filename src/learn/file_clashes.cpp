// Each output against each later output, then against each input, by what
// the names lead to (links followed), as poligoni holds its own outputs.
#include "learn/file_clashes.hpp"

#include <vector>

#include "files/file_target.hpp"
#include "training/network_files.hpp"

std::string fileClash(const LearnOptions& options) {
    std::vector<std::string> outputs{options.netName + kFannExtension, options.netName + kSnnsNetworkExtension};
    if (!options.picture.empty()) outputs.push_back(options.picture);
    std::vector<std::string> inputs = options.patternFiles;
    if (!options.polygonFile.empty()) inputs.push_back(options.polygonFile);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (leadToSameFile(outputs[i], outputs[j])) {
                return outputs[i] + " e " + outputs[j] + " portano allo stesso file";
            }
        }
        for (const std::string& input : inputs) {
            if (outputs[i] == input) return input + " e' da leggere e da scrivere";
            if (leadToSameFile(outputs[i], input)) {
                return outputs[i] + " e " + input + " portano allo stesso file, da leggere e da scrivere";
            }
        }
    }
    return {};
}
