// Each figure printed with a fixed number of decimals, so that the summary
// reads the same however the values fall.
#include "training/training_summary.hpp"

#include <cstdio>

namespace {

// Multiplying by 100.0 first makes the arithmetic floating: 3555 of 3600 gives 98.75 %, where a
// division of the two ints would give 0. No patterns print as 0.00 %.
std::string percent(int right, int patterns) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", patterns > 0 ? 100.0 * right / patterns : 0.0);
    return text;
}

// The format must take exactly one double and may carry a unit, as "%.2f s" does; text past 63
// characters is cut.
std::string fixed(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string counted(const SetMeasure& measure) {
    return percent(measure.exactlyRight, measure.patterns) + " (" + std::to_string(measure.exactlyRight) + " di " +
           std::to_string(measure.patterns) + ")";
}

}  // namespace

std::string endWords(TrainingEnd end) {
    switch (end) {
    case TrainingEnd::Refused:
        return "rifiutato";
    case TrainingEnd::EpochLimit:
        return "raggiunto il limite di epoche";
    case TrainingEnd::TargetError:
        return "raggiunto l'errore obiettivo";
    case TrainingEnd::Stopped:
        return "interrotto";
    }
    return {};
}

// Takes every figure from the outcome and measures nothing. The test parts appear only if
// outcome.test was filled, which train does in the first epoch when given a test set.
std::string trainingSummary(const TrainingOutcome& outcome) {
    const bool test = outcome.test.has_value();
    std::string text = "addestramento: " + std::to_string(outcome.last.epoch) +
                       (outcome.last.epoch == 1 ? " epoca (" : " epoche (") + endWords(outcome.end) + "), " +
                       fixed(outcome.last.seconds, "%.2f s") + "\n";
    text += "errore quadratico medio: train " + fixed(outcome.training.meanSquaredError, "%.6f");
    if (test) text += ", test " + fixed(outcome.test->meanSquaredError, "%.6f");
    text += "\nesatti: train " + counted(outcome.training);
    if (test) text += ", test " + counted(*outcome.test);
    text += "\n";
    const int outputs = static_cast<int>(outcome.training.rightPerOutput.size());
    for (int o = 0; o < outputs; ++o) {
        // The last output stands for no polygon and the others for the polygons in order, counted
        // from 1.
        text += "uscita " + std::to_string(o + 1) +
                (o + 1 == outputs ? " (nessun poligono)" : " (poligono " + std::to_string(o + 1) + ")") + ": train " +
                percent(outcome.training.rightPerOutput[o], outcome.training.patterns);
        // Indexing the test counts by the training set's outputs holds because setsProblem refuses
        // sets whose outputs differ.
        if (test) text += ", test " + percent(outcome.test->rightPerOutput[o], outcome.test->patterns);
        text += "\n";
    }
    return text;
}
