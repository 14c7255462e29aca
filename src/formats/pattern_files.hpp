#pragma once
// Reads back any pattern file the program writes, telling its format by its
// first line through the table of formats.

#include <cstdio>
#include <string>

#include "pattern_reading/pattern_set.hpp"

// A file of any other make is refused with one line that names it and the
// line where it goes wrong.

struct PatternReadOutcome {
    bool read = false;
    std::string refusal;  // "NAME:LINE: what is wrong" (or "NAME: ..." when it cannot be opened)
};

// Reads the file `name` whole into set; on a refusal set is left empty.
PatternReadOutcome readPatternFile(const std::string& name, PatternSet& set);

// Does the same from an open stream, called `name` in the refusal. fileBytes is
// the stream's size, or negative when it is not known.
PatternReadOutcome readPatternStream(std::FILE* file, const std::string& name, long long fileBytes, PatternSet& set);
