// Each file's text made in memory first (a net's files are small: a few
// megabytes at the largest shape), then written through OutputFile.
#include "training/network_files.hpp"

#include "files/output_file.hpp"
#include "training/snns_network.hpp"

namespace {

WriteOutcome writeText(const std::string& name, const std::string& text) {
    OutputFile file(name);
    if (!file.create()) return notCreated(file);
    file.expect(text.size());
    file.write(text);
    return finishedOutcome(file);
}

// The name a net goes by inside its file: the file's own, without folders.
std::string networkNameOf(const std::string& baseName) {
    const std::string::size_type slash = baseName.rfind('/');
    return slash == std::string::npos ? baseName : baseName.substr(slash + 1);
}

}  // namespace

WriteOutcome writeFannFile(const std::string& baseName, const Network& network) {
    const std::string name = baseName + kFannExtension;
    const std::string text = network.fannText();
    if (text.empty()) return {WriteOutcome::Kind::WriteFailed, name, "FANN non ha scritto la rete per intero"};
    return writeText(name, text);
}

WriteOutcome writeSnnsNetworkFile(const std::string& baseName, const Network& network, TrainingAlgorithm algorithm) {
    std::string name = networkNameOf(baseName);
    // A line end would end the name's line early; SNNS reads the name to it.
    for (char& c : name) {
        if (c == '\n' || c == '\r') c = '_';
    }
    return writeText(baseName + kSnnsNetworkExtension, snnsNetworkText(network, name, algorithm));
}
