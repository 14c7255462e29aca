#pragma once
// The trained net handed over as files: FANN's own network file NAME.fann
// and the SNNS network definition file NAME.net, each written whole or not
// at all through OutputFile, so that a file it would replace stays as it was
// when the write fails.

#include <string>

#include "files/write_outcome.hpp"
#include "training/network.hpp"
#include "training/training_settings.hpp"

inline constexpr const char* kFannExtension = ".fann";
inline constexpr const char* kSnnsNetworkExtension = ".net";

// Writes baseName + ".fann", which FANN's fann_create_from_file reads back to
// the same net. WriteFailed, nothing written, when FANN's text cannot be
// made whole.
WriteOutcome writeFannFile(const std::string& baseName, const Network& network);

// Writes baseName + ".net", the net named after baseName's last component,
// its learning function the one algorithm names.
WriteOutcome writeSnnsNetworkFile(const std::string& baseName, const Network& network, TrainingAlgorithm algorithm);
