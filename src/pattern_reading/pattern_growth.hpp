#pragma once
// Room for the patterns of a file that does not announce how many it holds
// (CSV, svmlight): the set's arrays grown as patterns arrive.

#include "pattern_reading/pattern_set.hpp"

// Makes room in set for at least one pattern more than set.size, of
// set.outputUnits outputs each, keeping those read so far; capacity is the
// room there is and is updated. False when memory runs out.
bool roomForOneMore(PatternSet& set, int& capacity);
