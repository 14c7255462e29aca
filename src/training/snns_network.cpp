// Each section written as the grammar in the header states it; the values
// with nine decimals, more than the kernel's floats hold.
#include "training/snns_network.hpp"

#include <cstdio>
#include <vector>

namespace {

// Drawn once under the column titles and once after the last unit row; the dash groups follow the
// column widths in appendUnit's format, so a changed width has to be changed here as well.
constexpr const char* kUnitRule = "----|----------|----------|----------|----------|----|----------|--------------|----------|-------\n";
constexpr const char* kConnectionRule = "-------|------|---------------------------------------------------------------\n";

// The strings are the four learning function names listed in the header; the return after the
// switch is reached only by a value that is none of the enumerators.
std::string_view learningFunctionOf(TrainingAlgorithm algorithm) {
    switch (algorithm) {
    case TrainingAlgorithm::Rprop:
        return "Rprop";
    case TrainingAlgorithm::Quickprop:
        return "Quickprop";
    case TrainingAlgorithm::Batch:
        return "BackpropBatch";
    case TrainingAlgorithm::Incremental:
        return "Std_Backpropagation";
    }
    return "Rprop";
}

// Formats one piece into a 256-byte buffer and appends as many characters as snprintf reports, so
// each piece must fit in 255 characters. The network name, whose length the caller decides, is
// therefore joined to the text directly and not through here.
void append(std::string& text, const char* format, auto... values) {
    char line[256];
    const int length = std::snprintf(line, sizeof line, format, values...);
    text.append(line, static_cast<std::size_t>(length));
}

// A unit's row: number, name, activation 0, bias, kind, position, functions.
void appendUnit(std::string& text, int number, const std::string& name, double bias, char kind, int column, int row,
                const char* activation) {
    append(text, "%3d |          | %-8s | %8.5f | %12.9f | %c  | %2d,%2d, 0 | %-12s | Out_Identity | \n", number,
           name.c_str(), 0.0, bias, kind, column, row, activation);
}

}  // namespace

// The counts head the file, so the layers are walked once to total them, again for the unit rows
// and a third time for the connection rows. Hidden layers of 16 and 16 with 4 outputs give 2 + 16
// + 16 + 4 = 38 units and 2 * 16 + 16 * 16 + 16 * 4 = 352 connections.
std::string snnsNetworkText(const Network& network, std::string_view networkName, TrainingAlgorithm algorithm) {
    const LayerWeights layers = unitWeightsOf(network);
    int units = 2;
    int connections = 0;
    for (const auto& layer : layers) {
        units += static_cast<int>(layer.size());
        for (const UnitWeights& unit : layer) connections += static_cast<int>(unit.weights.size());
    }
    std::string text = "SNNS network definition file V1.4-3D\ngenerated at poligoni-learn\n\n";
    text += "network name : " + std::string(networkName) + "\n";
    text += "source files :\n";
    append(text, "no. of units : %d\nno. of connections : %d\n", units, connections);
    text += "no. of unit types : 0\nno. of site types : 0\n\n\n";
    text += "learning function : " + std::string(learningFunctionOf(algorithm)) + "\n";
    text += "update function   : Topological_Order\n\n\n";
    text += "unit default section :\n\n"
            "act      | bias     | st | subnet | layer | act func     | out func\n"
            "---------|----------|----|--------|-------|--------------|-------------\n"
            " 0.00000 |  0.00000 | h  |      0 |     1 | Act_Logistic | Out_Identity \n"
            "---------|----------|----|--------|-------|--------------|-------------\n\n\n";
    text += "unit definition section :\n\n"
            "no. | typeName | unitName | act      | bias     | st | position | act func     | out func | sites\n";
    text += kUnitRule;
    appendUnit(text, 1, "x", 0.0, 'i', 1, 1, "Act_Identity");
    appendUnit(text, 2, "y", 0.0, 'i', 1, 2, "Act_Identity");
    // The first unit number of each layer, inputs first.
    std::vector<int> first{1, 3};
    // Units 1 and 2 are the inputs, so the first layer above them starts at 3. With layers of 16,
    // 16 and 4 units, first ends as 1, 3, 19, 35, 39.
    int number = 3;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const bool output = l + 1 == layers.size();
        for (std::size_t u = 0; u < layers[l].size(); ++u, ++number) {
            // Gives h1_1, h1_2 and so on in the first hidden layer and out1, out2 in the last. A
            // net without hidden layers has only the out units.
            const std::string name = (output ? "out" : "h" + std::to_string(l + 1) + "_") + std::to_string(u + 1);
            appendUnit(text, number, name, layers[l][u].bias, output ? 'o' : 'h', static_cast<int>(l) + 2,
                       static_cast<int>(u) + 1, output ? "Act_Logistic" : "Act_TanH");
        }
        first.push_back(number);
    }
    text += kUnitRule;
    text += "\n\nconnection definition section :\n\n"
            "target | site | source:weight\n";
    text += kConnectionRule;
    // Numbering restarts at 3 and walks the layers in the same order as the unit rows, so each
    // target number names the unit that got it there.
    number = 3;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        for (const UnitWeights& unit : layers[l]) {
            append(text, "%6d |      |", number++);
            for (std::size_t s = 0; s < unit.weights.size(); ++s) {
                // first[l] is the layer below layers[l], because first begins with the inputs:
                // weight s of a unit in the second hidden layer comes from unit 3 + s.
                append(text, "%s%3d:%13.9f", s == 0 ? " " : ", ", first[l] + static_cast<int>(s), unit.weights[s]);
            }
            text += "\n";
        }
    }
    text += kConnectionRule;
    return text;
}
