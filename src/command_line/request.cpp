// Reading the options into a request: each value checked as it comes, then
// what the options ask for together.
#include "command_line/request.hpp"

#include <set>

#include "command_line/argument_list.hpp"
#include "command_line/option_values.hpp"

namespace {

Request usageError(std::string message) {
    Request request;
    request.kind = RequestKind::UsageError;
    request.error = std::move(message);
    return request;
}

// Takes the value into target; false, with the message in error, when it is refused.
template <class T, class Target>
bool take(const Checked<T>& checked, Target& target, std::string& error) {
    if (!checked.error.empty()) {
        error = checked.error;
        return false;
    }
    target = checked.value;
    return true;
}

bool takeValue(const GivenOption& given, ScriptedRun& run, std::string& error) {
    switch (given.option->name) {
    case OptionName::Polygons:
        run.polygonFile = given.value;
        return true;
    case OptionName::Grid: {
        GridSize grid{};
        if (!take(gridOf(given), grid, error)) return false;
        run.nx = grid.nx;
        run.ny = grid.ny;
        return true;
    }
    case OptionName::Format:
        return take(formatOf(given), run.formats, error);
    case OptionName::Train:
        return take(baseNameOf(given), run.trainingName, error);
    case OptionName::Test:
        return take(baseNameOf(given), run.testName, error);
    case OptionName::Fraction:
        return take(fractionOf(given), run.fraction, error);
    case OptionName::Seed:
        return take(seedOf(given), run.seed, error);
    case OptionName::Verbose:
        run.verbosity = Verbosity::Verbose;
        return true;
    case OptionName::Help:
    case OptionName::Version:
        break;
    }
    return true;
}

using Given = std::set<OptionName>;

// What the options of a scripted run must be together; empty when they are.
std::string missingFrom(const ScriptedRun& run, const Given& given) {
    const bool fractionGiven = given.contains(OptionName::Fraction);
    if (!given.contains(OptionName::Polygons)) return "manca l'opzione --polygons (-p FILE.pol)";
    if (!given.contains(OptionName::Grid)) return "manca l'opzione --grid (-g NXxNY)";
    if (!run.trainingName && !run.testName) return "nessun set richiesto: indicare --train, --test o entrambi";
    if (run.testName && !fractionGiven) return "l'opzione --test richiede anche --fraction";
    if (!run.testName && fractionGiven) return "l'opzione --fraction vale solo con --test";
    if (run.testName && run.trainingName && *run.testName == *run.trainingName) {
        return "--test '" + *run.testName + "': nome file gia' usato per il train set";
    }
    return {};
}

}  // namespace

Request readRequest(const std::vector<std::string_view>& arguments) {
    const ArgumentList list = splitArguments(arguments);
    if (!list.error.empty()) return usageError(list.error);

    Request request;
    ScriptedRun& run = request.run;
    Given given;
    bool scripted = false;
    for (const GivenOption& option : list.options) {
        const OptionName name = option.option->name;
        if (name == OptionName::Help) return Request{RequestKind::Help, {}, {}, {}};
        if (name == OptionName::Version) return Request{RequestKind::Version, {}, {}, {}};
        if (!given.insert(name).second) {
            return usageError("l'opzione '" + longSpelling(name) + "' e' data piu' di una volta");
        }
        std::string error;
        if (!takeValue(option, run, error)) return usageError(error);
        scripted = scripted || name != OptionName::Seed;
    }
    if (!scripted) {
        request.seed = run.seed;
        return request;
    }
    const std::string missing = missingFrom(run, given);
    if (!missing.empty()) return usageError(missing);
    request.kind = RequestKind::ScriptedRun;
    return request;
}
