#pragma once
// The SNNS network definition file (V1.4-3D) of a net, which the SNNS kernel
// loads and runs to the trainer's outputs within float rounding:
//
//   SNNS network definition file V1.4-3D
//   generated at poligoni-learn        (no date: the same net, the same bytes)
//   network name : NAME
//   source files :
//   no. of units : U / no. of connections : C / no. of unit types : 0 / no. of site types : 0
//   learning function : Rprop | Quickprop | BackpropBatch | Std_Backpropagation
//   update function   : Topological_Order
//   unit default section      one row: act 0, bias 0, st h, subnet 0, layer 1, Act_Logistic, Out_Identity
//   unit definition section   one row a unit, numbered from 1 in topological order: the inputs
//                             x and y (st i, Act_Identity), the hidden units (st h, Act_TanH),
//                             the outputs (st o, Act_Logistic), each with its bias
//   connection definition section   one row a unit above the inputs: "source:weight" for each
//                             unit of the layer below
//
// The unit rows stand between separator lines of dashes and bars, as SNNS
// writes them. The inputs are the raw coordinates in [0, 1] of the pattern
// files: the net's map to [-1, 1] is folded into the first layer above them.

#include <string>
#include <string_view>

#include "training/network.hpp"
#include "training/training_settings.hpp"

// REQUIRES: networkName holds no line end.
std::string snnsNetworkText(const Network& network, std::string_view networkName, TrainingAlgorithm algorithm);
