// The net made by FANN under the C library's generator lock, its weights
// then drawn afresh from the program's own generator; FANN's file made and
// read through a file in memory, never one in a directory.
#include "training/network.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "files/write_signals.hpp"
#include "sets/random_sequence.hpp"

namespace {

// The initial weights lie in [-kInitialWeight, kInitialWeight): small enough
// that no tanh unit starts saturated for inputs in [-1, 1], large enough that
// RPROP's first steps tell the units apart (chosen by the bench).
constexpr double kInitialWeight = 0.3;

// FANN reports its errors on standard error unless told otherwise; the
// engine never prints. The setting is FANN's default for every net made
// after it, set once.
void silenceFann() {
    static std::once_flag once;
    std::call_once(once, [] { fann_set_error_log(nullptr, nullptr); });
}

// Sets the activations the SNNS file states exactly: FANN's symmetric
// sigmoid is tanh(s x) and its sigmoid 1 / (1 + exp(-2 s x)), so that
// steepness 1 gives SNNS's Act_TanH and 1/2 its Act_Logistic.
void setActivations(struct fann* ann) {
    fann_set_activation_function_hidden(ann, FANN_SIGMOID_SYMMETRIC);
    fann_set_activation_steepness_hidden(ann, 1.0);
    fann_set_activation_function_output(ann, FANN_SIGMOID);
    fann_set_activation_steepness_output(ann, 0.5);
}

// A file that lives in memory only, named for FANN's fopen through /proc.
class MemoryFile {
public:
    MemoryFile() : descriptor_(memfd_create("poligoni-fann", MFD_CLOEXEC)) {}
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    bool open() const { return descriptor_ >= 0; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

    bool read(std::string& text) const {
        text.clear();
        char chunk[65536];
        for (off_t offset = 0;;) {
            const ssize_t got = pread(descriptor_, chunk, sizeof chunk, offset);
            if (got < 0) return false;
            if (got == 0) return true;
            text.append(chunk, static_cast<std::size_t>(got));
            offset += got;
        }
    }
    bool write(const std::string& text) const {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t put = pwrite(descriptor_, text.data() + done, text.size() - done, static_cast<off_t>(done));
            if (put <= 0) return false;
            done += static_cast<std::size_t>(put);
        }
        return true;
    }

private:
    int descriptor_;
};

std::vector<fann_connection> connectionsOf(struct fann* ann) {
    std::vector<fann_connection> connections(fann_get_total_connections(ann));
    fann_get_connection_array(ann, connections.data());
    return connections;
}

struct DestroyFann {
    void operator()(struct fann* ann) const { fann_destroy(ann); }
};
using LoadedFann = std::unique_ptr<struct fann, DestroyFann>;

// FANN's net read from text as the file holds it, the inputs' map still
// folded in; null when FANN refuses it.
LoadedFann loadedFann(const std::string& text) {
    const MemoryFile file;
    if (!file.open() || !file.write(text)) return nullptr;
    return LoadedFann(fann_create_from_file(file.path().c_str()));
}

// Whether both nets hold the same connections with the very same weights.
bool sameConnections(struct fann* one, struct fann* other) {
    const std::vector<fann_connection> ones = connectionsOf(one);
    const std::vector<fann_connection> others = connectionsOf(other);
    return std::equal(ones.begin(), ones.end(), others.begin(), others.end(),
                      [](const fann_connection& a, const fann_connection& b) {
                          return a.from_neuron == b.from_neuron && a.to_neuron == b.to_neuron && a.weight == b.weight;
                      });
}

// FANN's file holds the net for the raw coordinates in [0, 1], as the
// pattern files give them: the map x -> 2x - 1 folded into the units above
// the inputs, sum w (2x - 1) + b = sum (2w) x + (b - sum w), and taken out
// again when the file is read. Neurons 0 and 1 are the inputs, 2 their bias.
enum class InputMap { Fold, Unfold };

void mapInputs(struct fann* ann, InputMap map) {
    const std::vector<fann_connection> connections = connectionsOf(ann);
    std::vector<double> inputSum(fann_get_total_neurons(ann), 0.0);
    for (const fann_connection& connection : connections) {
        if (connection.from_neuron < 2) inputSum[connection.to_neuron] += connection.weight;
    }
    for (std::size_t k = 0; k < connections.size(); ++k) {
        const fann_connection& connection = connections[k];
        if (connection.from_neuron < 2) {
            ann->weights[k] = map == InputMap::Fold ? 2 * connection.weight : connection.weight / 2;
        } else if (connection.from_neuron == 2) {
            // Unfolding, the sum is of the doubled weights: b = b' + sum w'/2.
            ann->weights[k] = map == InputMap::Fold ? connection.weight - inputSum[connection.to_neuron]
                                                    : connection.weight + inputSum[connection.to_neuron] / 2;
        }
    }
}

}  // namespace

std::optional<Network> Network::create(const std::vector<int>& hiddenUnits, int outputs, unsigned seed) {
    silenceFann();
    std::vector<unsigned> layers{2};
    layers.insert(layers.end(), hiddenUnits.begin(), hiddenUnits.end());
    layers.push_back(static_cast<unsigned>(outputs));
    struct fann* ann = nullptr;
    {
        // FANN seeds the C library's generator and draws its own weights
        // from it: the draw of test points on another thread must not see it.
        std::lock_guard<std::mutex> hold(libraryRandLock());
        ann = fann_create_standard_array(static_cast<unsigned>(layers.size()), layers.data());
    }
    if (ann == nullptr) return std::nullopt;
    Network network(ann);
    setActivations(ann);
    // FANN keeps the weights in the order fann_get_connection_array lists
    // them, and fann_set_weight_array looks each one up among all of them
    // (quadratic in the weights): they are written in place, in that order.
    RandomSequence sequence(seed);
    const unsigned count = fann_get_total_connections(ann);
    for (unsigned k = 0; k < count; ++k) {
        std::int32_t value = 0;
        sequence.take(&value, 1);
        // value / 2^31 lies in [0, 1); the weight in [-1, 1) times the range.
        ann->weights[k] = (value / 1073741824.0 - 1.0) * kInitialWeight;
    }
    return network;
}

std::optional<Network> Network::fromFannText(const std::string& text) {
    silenceFann();
    // FANN loses the text of its error when it refuses a file before it has
    // a net to keep it in: a file of another make is refused here first.
    // fann_save writes this first line in the double-precision library.
    if (text.rfind("FANN_FLO_2.1\n", 0) != 0) return std::nullopt;
    LoadedFann loaded = loadedFann(text);
    if (!loaded) return std::nullopt;
    struct fann* ann = loaded.get();
    Network network(loaded.release());
    if (fann_get_num_input(ann) != 2 || fann_get_num_output(ann) < 1) return std::nullopt;
    mapInputs(ann, InputMap::Unfold);
    return network;
}

Network::Network(Network&& other) noexcept : ann_(std::exchange(other.ann_, nullptr)) {}

Network& Network::operator=(Network&& other) noexcept {
    std::swap(ann_, other.ann_);
    return *this;
}

Network::~Network() {
    if (ann_ != nullptr) fann_destroy(ann_);
}

std::optional<Network> Network::copy() const {
    struct fann* ann = fann_copy(ann_);
    if (ann == nullptr) return std::nullopt;
    return Network(ann);
}

void Network::takeWeights(const Network& other) {
    std::copy(other.ann_->weights, other.ann_->weights + other.ann_->total_connections, ann_->weights);
}

int Network::outputs() const { return static_cast<int>(fann_get_num_output(ann_)); }

std::vector<int> Network::layerUnits() const {
    std::vector<unsigned> layers(fann_get_num_layers(ann_));
    fann_get_layer_array(ann_, layers.data());
    return std::vector<int>(layers.begin(), layers.end());
}

const double* Network::run(double x, double y) {
    double inputs[2] = {2 * x - 1, 2 * y - 1};
    return fann_run(ann_, inputs);
}

std::string Network::fannText() const {
    const std::optional<Network> raw = copy();
    if (!raw) return {};
    mapInputs(raw->ann_, InputMap::Fold);
    const MemoryFile file;
    std::string text;
    {
        // A limit on the size of files holds for a file in memory as well:
        // its signal, left at its default, would end the program mid-write.
        const write_signals::DuringWrite signals;
        if (!file.open() || fann_save(raw->ann_, file.path().c_str()) != 0) return {};
    }
    if (!file.read(text)) return {};
    // fann_save does not check its writes: a text cut short (by a limit on
    // the size of files, which holds for a file in memory as well) shows only
    // when FANN reads it back, and may even read, cut in its last weight's
    // digits or before its last line end. The text must end its line and give
    // back every weight as it was.
    if (text.empty() || text.back() != '\n') return {};
    const LoadedFann back = loadedFann(text);
    if (!back || !sameConnections(back.get(), raw->ann_)) return {};
    return text;
}

LayerWeights unitWeightsOf(const Network& network) {
    struct fann* ann = network.handle();
    const unsigned layerCount = fann_get_num_layers(ann);
    std::vector<unsigned> units(layerCount);
    std::vector<unsigned> biases(layerCount);
    fann_get_layer_array(ann, units.data());
    fann_get_bias_array(ann, biases.data());
    // FANN numbers its neurons layer after layer, each layer's bias neuron
    // after its units.
    std::vector<unsigned> first(layerCount + 1, 0);
    for (unsigned l = 0; l < layerCount; ++l) first[l + 1] = first[l] + units[l] + biases[l];
    LayerWeights layers(layerCount - 1);
    for (unsigned l = 1; l < layerCount; ++l) {
        layers[l - 1].assign(units[l], UnitWeights{0, std::vector<double>(units[l - 1], 0.0)});
    }
    for (const fann_connection& connection : connectionsOf(ann)) {
        unsigned l = 1;
        while (connection.to_neuron >= first[l + 1]) ++l;
        UnitWeights& unit = layers[l - 1][connection.to_neuron - first[l]];
        const unsigned from = connection.from_neuron - first[l - 1];
        if (from == units[l - 1]) {
            unit.bias = connection.weight;
        } else {
            unit.weights[from] = connection.weight;
        }
    }
    // The first hidden layer sees 2x - 1 for each raw input x in [0, 1]:
    // sum w (2x - 1) + b = sum (2w) x + (b - sum w).
    for (UnitWeights& unit : layers.front()) {
        for (double& weight : unit.weights) {
            unit.bias -= weight;
            weight *= 2;
        }
    }
    return layers;
}
