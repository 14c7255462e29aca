#pragma once
// The options of the command line, in the order --help lists them: what the
// parser accepts and what the help says come from this one table.

#include <span>
#include <string_view>

enum class OptionName { Polygons, Grid, Format, Train, Test, Fraction, Seed, Verbose, Help, Version };

struct OptionSpec {
    OptionName name;
    char shortName;             // '\0' when the option has only its long name
    std::string_view longName;  // without the leading "--"
    std::string_view valueName; // empty for an option that takes no value
    std::string_view help;      // the description --help gives it
};

std::span<const OptionSpec> optionTable();

// The option spelled "--" + longName, or "-" + shortName; null when none is.
const OptionSpec* findLongOption(std::string_view longName);
const OptionSpec* findShortOption(char shortName);

// The option's long spelling, "--polygons".
std::string longSpelling(OptionName name);
