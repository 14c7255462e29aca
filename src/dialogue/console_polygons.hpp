#pragma once
// Lets the polygon reader take typed polygons from the console: its prompts
// and messages go to the dialogue's console, its words and keys come from it.

#include "console/console.hpp"
#include "polygons/polygon_source.hpp"

class ConsolePolygonSource final : public PolygonSource {
public:
    // REQUIRES: console outlives the source.
    explicit ConsolePolygonSource(Console& console) noexcept : console_(console) {}

    bool typed() const override { return true; }
    // Reads a word through LeggiParola; returns status::kGivenUp at the end of
    // the input, which gives the input up as 'q' does.
    int nextWord(std::string& word) override;
    int nextChar() override { return console_.readChar(); }
    char ask(const char* prompt, const char* letters) override;
    void tell(std::string_view text) override { console_.print(text); }

private:
    Console& console_;
};
