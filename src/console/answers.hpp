#pragma once
// The two console reads: one word, and a letter question asked until its
// first letter is accepted.

#include <string>

#include "console/console.hpp"

// Reads one word from the console (skipping white space, empty lines
// included) into `word`, then drops exactly one more character. False when
// the input ends before a word begins; a word that ends at the end of input
// still counts.
bool LeggiParola(Console& console, std::string& word);

// Asks `prompt` until the first letter of the answer is one of `letters`, and
// returns it in the case typed; "\nE' stato inserito un carattere non valido.\n"
// precedes every prompt but the first. Returns '\0' when the input ends.
char LeggiRisposta(Console& console, const char* prompt, const char* letters);
