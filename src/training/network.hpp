#pragma once
// A trained or training multilayer perceptron held by FANN: 2 inputs, the
// hidden layers, one output per output of the set; tanh hidden units and
// logistic outputs. Points of the unit square go in as they are: the net
// maps x and y from [0, 1] to [-1, 1] itself. Each object is used by one
// thread at a time; two objects on two threads are independent.

#include <doublefann.h>

#include <optional>
#include <string>
#include <vector>

class Network {
public:
    // A net of 2 inputs, hiddenUnits[i] units in hidden layer i and outputs
    // outputs, every weight and bias drawn from seed by the program's own
    // generator: the same arguments give the same net on any thread and in
    // any run. None when memory runs out.
    // REQUIRES: the units within training_settings.hpp's bounds; outputs >= 1.
    static std::optional<Network> create(const std::vector<int>& hiddenUnits, int outputs, unsigned seed);

    // FANN's own network file read back from its text (as fannText() makes
    // it, for raw inputs); none when FANN refuses it or it is not a net of 2
    // inputs.
    static std::optional<Network> fromFannText(const std::string& text);

    Network(Network&& other) noexcept;
    Network& operator=(Network&& other) noexcept;
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;
    ~Network();

    // An independent copy; none when memory runs out.
    std::optional<Network> copy() const;
    // Takes other's weights. REQUIRES: other has this net's shape.
    void takeWeights(const Network& other);

    int outputs() const;
    // The units of each layer, inputs first, outputs last (bias units not counted).
    std::vector<int> layerUnits() const;

    // The outputs for the point (x, y) of the unit square; valid until the
    // next call on this object.
    const double* run(double x, double y);

    // FANN's network file (fann_save's text), for the raw coordinates in
    // [0, 1] as the pattern files hold them: the net's map to [-1, 1] is
    // folded into the first layer above the inputs, so that fann_run on
    // (x, y) gives what run(x, y) gives. Empty when it cannot be made whole:
    // memory runs out, or FANN's writes are cut short.
    std::string fannText() const;

    // FANN's own structure, for the trainer and the file writers.
    struct fann* handle() const { return ann_; }

private:
    explicit Network(struct fann* ann) : ann_(ann) {}
    struct fann* ann_;
};

// The weights of one unit as the SNNS file holds them: its bias, then one
// weight for each unit of the layer below, the raw unit-square inputs for
// the first hidden layer (the net's map to [-1, 1] folded in).
struct UnitWeights {
    double bias;
    std::vector<double> weights;
};
// Per layer above the inputs, per unit.
using LayerWeights = std::vector<std::vector<UnitWeights>>;
LayerWeights unitWeightsOf(const Network& network);
