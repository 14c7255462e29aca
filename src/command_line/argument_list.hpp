#pragma once
// The arguments cut into options and their values by the GNU rules: "--name
// value", "--name=value", "-x value", "-xvalue", flags bundled as in "-vh",
// and "--", after which nothing is an option.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/option_table.hpp"

struct GivenOption {
    const OptionSpec* option;
    std::string spelling;  // as typed, without its value: "-g" or "--grid"
    std::string value;     // empty for an option that takes none
};

struct ArgumentList {
    // In the order given, up to and including the first --help or --version:
    // what follows either is not read.
    std::vector<GivenOption> options;
    std::string error;  // the first fault met, as the one-line message; empty when none
};

// A value always takes the next argument whole, even one that begins with '-'.
// Long names are matched whole, never by a prefix.
ArgumentList splitArguments(std::span<const std::string_view> arguments);
