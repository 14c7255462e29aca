// The net poligoni-learn writes, loaded by its users' own tools: FANN's
// Python bindings (python3-fann2) run NAME.fann, and the SNNS kernel runs
// NAME.net on the test file, to the outputs of the trainer's own net on the
// same points and to the accuracy its summary reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "formats/pattern_files.hpp"
#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "support/shell_command.hpp"
#include "training/learn_command.hpp"
#include "training/network_files.hpp"
#include "training/trainer.hpp"

namespace {

// Checks that other programs read a trained net file and compute the same outputs from it as the
// trainer's own network object. NetworkClients makes pattern sets, trains from them by command and
// again in the process, and keeps the in-process outputs as the reference for its two tests.
// SnnsShapes trains in the process alone and writes the net itself, once for each parameter. In
// both, row k of a client's output belongs to test pattern k, so the pattern order must be kept
// throughout. Tests whose client is not installed are skipped.
constexpr int kOutputs = 4;

// Rows of numbers, one a line, from a client's output.
std::vector<std::vector<double>> rowsOf(const std::string& text) {
    // Reading stops at the first token that is not a number, so "0.25 0.75 x 1" gives {0.25,
    // 0.75}. A line that does not begin with a number gives no row, and blank lines do not shift
    // the pattern index.
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream numbers(line);
        std::vector<double> row;
        for (double value; numbers >> value;) row.push_back(value);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

// The test count of the summary's "esatti:" line: "test 96.00 % (N di M)".
std::string testCountOf(const std::string& summary) {
    // Each search starts where the one before ended, so the training count on the same line is
    // passed over. From "test 96.00 % (48 di 50)" the parentheses stand at 13 and 22, and the 22 -
    // 13 - 1 = 8 characters between them are "48 di 50".
    const std::size_t line = summary.find("\nesatti: ");
    const std::size_t test = summary.find(", test ", line);
    const std::size_t open = summary.find('(', test);
    return summary.substr(open + 1, summary.find(')', open) - open - 1);
}

// Holds one training seen from two sides: the command's result in learned_, and the outputs and
// exact count of the same net made in this process.
class NetworkClients : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine writes the pattern files first, because the training command and the readers
        // below all take them as input. A failed ASSERT in SetUp keeps the test body from running
        // on half-made state.
        const learn_command::Result made = learn_command::runBinary(
            POLIGONI_BINARY, {"-p", std::string(POLIGONI_FIXTURES) + "/three_polygons.pol", "-g", "16x16", "-f",
                              "snns", "--train", "tr", "--test", "te", "--fraction", "0.5", "--seed", "3"});
        ASSERT_EQ(made.exitStatus, 0) << made.err;
        learned_ = learn_command::run({"tr.pat", "te.pat", "--hidden", "8,5", "--epochs", "80", "--net", "net"});
        ASSERT_EQ(learned_.exitStatus, 0) << learned_.err;
        // Both sets are read back from the files the command trained on, so the second training
        // sees the same numbers, after the same rounding in text.
        ASSERT_TRUE(readPatternFile("tr.pat", training_).read);
        ASSERT_TRUE(readPatternFile("te.pat", test_).read);
        // The same training in this process: the trainer's own net.
        TrainingSettings settings;
        // These must repeat the command's --hidden and --epochs. Seed and algorithm are given on
        // neither side, so the defaults of the two must agree as well.
        settings.hiddenUnits = {8, 5};
        settings.epochs = 80;
        TrainingOutcome outcome = train({&training_, &test_}, settings);
        ASSERT_TRUE(outcome.trained());
        // Ties the two trainings together: with equal text, outputs taken from this network are a
        // valid reference for the files the command wrote.
        ASSERT_EQ(outcome.network->fannText(), file_text::read("net.fann"));
        for (int k = 0; k < test_.size; ++k) {
            const double* got = outcome.network->run(test_.xs[k], test_.ys[k]);
            // The network is local to SetUp, so its outputs are copied out here instead of keeping
            // the pointer.
            expected_.emplace_back(got, got + kOutputs);
        }
        exactlyRight_ = outcome.test->exactlyRight;
    }

    // Declared first, so it is built before the members below and destroyed after them.
    const ScratchDirectory scratch_;
    learn_command::Result learned_;
    PatternSet training_;
    PatternSet test_;
    std::vector<std::vector<double>> expected_;
    int exactlyRight_ = 0;
};

TEST_F(NetworkClients, FannsPythonBindingsRunTheFannFileToTheTrainersOutputs) {
    // The probe uses the same interpreter path as the real run, so a python3 found elsewhere on
    // the PATH cannot make the two disagree.
    if (shell::run("/usr/bin/python3 -c 'import fann2'").exitStatus != 0) {
        GTEST_SKIP() << "no /usr/bin/python3 with python3-fann2";
    }
    std::string points;
    for (int k = 0; k < test_.size; ++k) {
        char line[64];
        // Seventeen significant digits bring a double back exactly. One such number takes at most
        // 24 characters, so two with space, newline and terminator need 51 of the 64.
        std::snprintf(line, sizeof line, "%.17g %.17g\n", test_.xs[k], test_.ys[k]);
        points += line;
    }
    file_text::write("points.txt", points);
    // The assert turns a net that fails to load into a non-zero exit, caught below. Twelve printed
    // decimals round by at most 5e-13, well inside the 1e-9 tolerance.
    file_text::write("run.py",
                     "from fann2 import libfann\n"
                     "net = libfann.neural_net()\n"
                     "assert net.create_from_file('net.fann')\n"
                     "for line in open('points.txt'):\n"
                     "    print(' '.join('%.12f' % v for v in net.run([float(t) for t in line.split()])))\n");
    const shell::Outcome run = shell::run("/usr/bin/python3 run.py");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::vector<std::vector<double>> rows = rowsOf(run.output);
    ASSERT_EQ(rows.size(), expected_.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].size(), static_cast<std::size_t>(kOutputs));
        for (int o = 0; o < kOutputs; ++o) EXPECT_NEAR(rows[k][o], expected_[k][o], 1e-9) << k << " " << o;
    }
}

TEST_F(NetworkClients, TheSnnsKernelRunsTheNetFileToTheTrainersOutputs) {
    const std::string netcheck = std::string(POLIGONI_SNNS_TOOLS) + "/netcheck";
    if (access(netcheck.c_str(), X_OK) != 0) GTEST_SKIP() << "no SNNS kernel client at " << netcheck;
    const learn_command::Result checked = learn_command::runBinary(netcheck.c_str(), {"net.net", "te.pat"});
    ASSERT_EQ(checked.exitStatus, 0) << checked.err;
    const std::vector<std::vector<double>> rows = rowsOf(checked.out);
    ASSERT_EQ(rows.size(), expected_.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].size(), static_cast<std::size_t>(kOutputs));
        // The kernel computes in float and prints six decimals.
        for (int o = 0; o < kOutputs; ++o) EXPECT_NEAR(rows[k][o], expected_[k][o], 2e-6) << k << " " << o;
    }
    // The same count is sought in two places: the summary printed by the training command and the
    // message netcheck writes to its error stream.
    const std::string count = std::to_string(exactlyRight_) + " di " + std::to_string(test_.size);
    EXPECT_EQ(testCountOf(learned_.out), count);
    EXPECT_NE(checked.err.find(std::to_string(test_.size) + " patterns, " + std::to_string(exactlyRight_) +
                               " exactly right"),
              std::string::npos)
        << checked.err;
}

}  // namespace

namespace {

// Every shape and algorithm the trainer offers, handed to the SNNS kernel:
// no hidden layer, one, and the most layers, each with its learning function.
struct NetShape {
    std::vector<int> hidden;
    TrainingAlgorithm algorithm;
    // The name the .net file must give on its "learning function" line; it also begins the test's
    // name.
    const char* learningFunction;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NetShape. A failure then shows "BackpropBatch 6 4 3 2" instead of raw bytes.
void PrintTo(const NetShape& shape, std::ostream* out) {
    *out << shape.learningFunction;
    for (const int units : shape.hidden) *out << " " << units;
}

class SnnsShapes : public ::testing::TestWithParam<NetShape> {};

TEST_P(SnnsShapes, TheKernelRunsEachShapeToTheTrainersOutputs) {
    const std::string netcheck = std::string(POLIGONI_SNNS_TOOLS) + "/netcheck";
    if (access(netcheck.c_str(), X_OK) != 0) GTEST_SKIP() << "no SNNS kernel client at " << netcheck;
    const ScratchDirectory scratch;
    const learn_command::Result made = learn_command::runBinary(
        POLIGONI_BINARY, {"-p", std::string(POLIGONI_FIXTURES) + "/two_polygons.pol", "-g", "10x10", "-f", "snns",
                          "--train", "tr", "--test", "te", "--fraction", "0.4", "--seed", "9"});
    ASSERT_EQ(made.exitStatus, 0) << made.err;
    PatternSet training;
    PatternSet test;
    ASSERT_TRUE(readPatternFile("tr.pat", training).read);
    ASSERT_TRUE(readPatternFile("te.pat", test).read);
    TrainingSettings settings;
    settings.hiddenUnits = GetParam().hidden;
    settings.algorithm = GetParam().algorithm;
    settings.epochs = 20;
    TrainingOutcome outcome = train({&training, &test}, settings);
    ASSERT_TRUE(outcome.trained()) << outcome.message;
    // The algorithm is passed beside the network because the file has to name its learning
    // function.
    ASSERT_TRUE(writeSnnsNetworkFile("net", *outcome.network, settings.algorithm).written());
    // The newlines at both ends make the whole line match, so a longer name beginning the same way
    // would fail.
    EXPECT_NE(file_text::read("net.net").find(std::string("\nlearning function : ") + GetParam().learningFunction +
                                              "\n"),
              std::string::npos);
    const learn_command::Result checked = learn_command::runBinary(netcheck.c_str(), {"net.net", "te.pat"});
    ASSERT_EQ(checked.exitStatus, 0) << checked.err;
    const std::vector<std::vector<double>> rows = rowsOf(checked.out);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(test.size));
    for (int k = 0; k < test.size; ++k) {
        const double* expected = outcome.network->run(test.xs[k], test.ys[k]);
        // Two polygons and the output for no polygon make three.
        ASSERT_EQ(rows[k].size(), 3u);
        for (int o = 0; o < 3; ++o) EXPECT_NEAR(rows[k][o], expected[o], 2e-6) << k << " " << o;
    }
}

// Four layers and 256 units are the upper bounds the trainer accepts, so the largest permitted
// depth and width are both covered.
INSTANTIATE_TEST_SUITE_P(Shapes, SnnsShapes,
                         ::testing::Values(NetShape{{}, TrainingAlgorithm::Rprop, "Rprop"},
                                           NetShape{{5}, TrainingAlgorithm::Quickprop, "Quickprop"},
                                           NetShape{{6, 4, 3, 2}, TrainingAlgorithm::Batch, "BackpropBatch"},
                                           NetShape{{256}, TrainingAlgorithm::Incremental, "Std_Backpropagation"}),
                         [](const ::testing::TestParamInfo<NetShape>& info) {
                             // GoogleTest takes only letters, digits and underscores here, and
                             // names must be unique. The third shape becomes
                             // BackpropBatch_6_4_3_2.
                             std::string name = info.param.learningFunction;
                             for (const int units : info.param.hidden) name += "_" + std::to_string(units);
                             return name;
                         });

}  // namespace
