#pragma once
// The files a run of poligoni-learn writes held against each other and
// against the files it reads, before anything is read or trained.

#include <string>

#include "learn/learn_options.hpp"

// Returns why the run's outputs (NAME.fann, NAME.net, the picture) cannot be
// written as asked: two of them lead to one file, or one leads to a file the
// run reads (a pattern file or the polygon file), which the write would
// replace. Empty when none does.
std::string fileClash(const LearnOptions& options);
