// How the arguments read into a request: the GNU spellings, values that
// begin with '-', the dialogue with or without a seed, and --help or
// --version as soon as read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "command_line/request.hpp"

namespace {

// The kinds of file asked for, in the order they are written.
std::string formatsOf(const FileKinds& kinds) {
    std::string text;
    for (const FileFormat& format : fileFormats()) {
        if (kinds.has(format.kind)) text += (text.empty() ? "" : ",") + std::string(format.extension.substr(1));
    }
    return text;
}

// The request in one line, every field that its kind uses.
std::string summary(const Request& request) {
    const auto optional = [](const auto& value) { return value ? std::string(*value) : std::string("-"); };
    switch (request.kind) {
    case RequestKind::Dialogue:
        return "dialogue seed=" + (request.seed ? std::to_string(*request.seed) : std::string("-"));
    case RequestKind::Help:
        return "help";
    case RequestKind::Version:
        return "version";
    case RequestKind::UsageError:
        return "error: " + request.error;
    case RequestKind::ScriptedRun:
        break;
    }
    const ScriptedRun& run = request.run;
    return "run p=" + run.polygonFile + " " + std::to_string(run.nx) + "x" + std::to_string(run.ny) +
           " f=" + formatsOf(run.formats) + " train=" + optional(run.trainingName) + " test=" + optional(run.testName) +
           " fraction=" + std::to_string(run.fraction) +
           " seed=" + (run.seed ? std::to_string(*run.seed) : std::string("-")) +
           (run.verbosity == Verbosity::Verbose ? " verbose" : "");
}

struct Line {
    std::vector<std::string_view> arguments;
    std::string request;
};

void PrintTo(const Line& c, std::ostream* os) {
    for (const std::string_view argument : c.arguments) *os << '"' << argument << "\" ";
}

const std::vector<Line> kLines = {
    {{}, "dialogue seed=-"},
    {{"--seed", "7"}, "dialogue seed=7"},
    {{"--seed=0"}, "dialogue seed=0"},
    {{"--seed", "4294967295", "--"}, "dialogue seed=4294967295"},
    {{"-p", "a.pol", "-g", "201x100", "--train", "tr"},
     "run p=a.pol 201x100 f=pat train=tr test=- fraction=0.000000 seed=-"},
    // A cluster of flags ends at the option that takes the rest as its value.
    {{"-vpa.pol", "-g201x100", "--train=tr"},
     "run p=a.pol 201x100 f=pat train=tr test=- fraction=0.000000 seed=- verbose"},
    {{"-vp", "a.pol", "--grid=3X4", "-f", "MATLAB", "--test", "te", "--fraction", "1e-1", "--seed", "9"},
     "run p=a.pol 3x4 f=m train=- test=te fraction=0.100000 seed=9 verbose"},
    {{"-p", "a.pol", "-g", "+3x004", "-f", "E", "--train", "tr", "--test", "te", "--fraction=1"},
     "run p=a.pol 3x4 f=pat,m train=tr test=te fraction=1.000000 seed=-"},
    {{"-p", "a.pol", "-g", "2x2", "-f", "Both", "--train", "x", "--test", "X", "--fraction", ".5"},
     "run p=a.pol 2x2 f=pat,m train=x test=X fraction=0.500000 seed=-"},
    // A value is the next argument whole, whatever it begins with.
    {{"-p", "-", "-g", "2x2", "--train", "-v", "--test", "--seed", "--fraction", "0.5"},
     "run p=- 2x2 f=pat train=-v test=--seed fraction=0.500000 seed=-"},
    {{"-p", "a.pol", "--grid", "1073741823x2", "--train", "tr"},
     "run p=a.pol 1073741823x2 f=pat train=tr test=- fraction=0.000000 seed=-"},
    {{"-p", "a.pol", "--grid", "46340x46341", "--train", "tr"},
     "run p=a.pol 46340x46341 f=pat train=tr test=- fraction=0.000000 seed=-"},
    // A long name may be cut short as long as it names one option.
    {{"--se", "7"}, "dialogue seed=7"},
    {{"--pol=a.pol", "--gr", "2x2", "--tes", "te", "--fr=1", "--verb"},
     "run p=a.pol 2x2 f=pat train=- test=te fraction=1.000000 seed=- verbose"},
    {{"--t", "x"}, "error: l'opzione '--t' e' ambigua: puo' essere '--train' o '--test'"},
    // A list of formats, each file written once, in the order SNNS, MATLAB, CSV, NumPy, svmlight.
    {{"-p", "a.pol", "-g", "2x2", "-f", "npy,snns", "--train", "tr"},
     "run p=a.pol 2x2 f=pat,npy train=tr test=- fraction=0.000000 seed=-"},
    {{"-p", "a.pol", "-g", "2x2", "-f", "SVMLIGHT,e,Csv", "--train", "tr"},
     "run p=a.pol 2x2 f=pat,m,csv,svm train=tr test=- fraction=0.000000 seed=-"},
    {{"-p", "a.pol", "-g", "2x2", "--format=csv", "--train", "tr"},
     "run p=a.pol 2x2 f=csv train=tr test=- fraction=0.000000 seed=-"},
    {{"-h", "--bogus"}, "help"},
    {{"--he"}, "help"},
    {{"--seed", "7", "--help"}, "help"},
    {{"-vV"}, "version"},
    {{"-g", "bad", "--version"}, "error: -g 'bad': la griglia va data come NXxNY, per esempio 201x100"},
    {{"-p", "a.pol", "--train", "tr", "--grid", "2x2", "--grid=3x3"}, "error: l'opzione '--grid' e' data piu' di una volta"},
    {{"--seed", "7", "--seed", "7"}, "error: l'opzione '--seed' e' data piu' di una volta"},
    {{""}, "error: argomento non previsto: ''"},
    {{"-"}, "error: argomento non previsto: '-'"},
    {{"-g"}, "error: l'opzione '-g' richiede un valore"},
    {{"--help=me"}, "error: l'opzione '--help' non accetta un valore"},
};

class ReadRequest : public testing::TestWithParam<Line> {};

TEST_P(ReadRequest, AsTheArgumentsSay) { EXPECT_EQ(summary(readRequest(GetParam().arguments)), GetParam().request); }

INSTANTIATE_TEST_SUITE_P(Lines, ReadRequest, testing::ValuesIn(kLines));

}  // namespace
