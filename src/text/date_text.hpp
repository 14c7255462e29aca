#pragma once
// The date line's text, which both file formats take from the clock when a
// file is created.

#include <string>

// The local date and time as ctime gives it, newline included. Safe to call
// from several threads at once.
std::string dateText();
