// Hands the console's words and answers to the polygon reader: a word read or
// the dialogue given up, and the letter answered to a question.
#include "dialogue/console_polygons.hpp"

#include "common/status.hpp"
#include "console/console.hpp"

int ConsolePolygonSource::nextWord(std::string& word) {
    return LeggiParola(console_, word) ? status::kOk : status::kGivenUp;
}

char ConsolePolygonSource::ask(const char* prompt, const char* letters) {
    return LeggiRisposta(console_, prompt, letters);
}
