// The trainer on three overlapping polygons, a 60 x 60 training grid and a
// 1,800-point test set, as a user makes them with poligoni: poligoni-learn's
// defaults and a few other shapes, beside scikit-learn's
// MLPClassifier((64, 64)) on the same .npy files in the same run, and the
// decision regions drawn at 200 x 200 pixels.
//
//   poligoni_learn_bench [path of poligoni] [path of poligoni-learn]
//
// The files go to a temporary directory under $TMPDIR or /tmp, removed at the end.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "learn/regions_drawing.hpp"
#include "formats/pattern_files.hpp"
#include "polygons/polygon_input.hpp"
#include "training/trainer.hpp"

namespace fs = std::filesystem;

namespace {

// A line holding "p" closes one polygon and starts the next, so the last needs none. The third is
// a regular hexagon of radius 0.3 about (0.5, 0.5): 0.5 + 0.3 * sin 60° gives 0.759808.
constexpr const char* kPolygons =
    "0.1 0.1  0.8 0.2  0.4 0.9\np\n0.3 0.3  0.9 0.35  0.85 0.85  0.35 0.8\np\n"
    "0.8 0.5  0.65 0.759808  0.35 0.759808  0.2 0.5  0.35 0.240192  0.65 0.240192\n";

// scikit-learn's classifier on the same arrays: the outputs as labels of
// several classes at once, scored by exact match, one thread.
constexpr const char* kScikitLearn =
    "import os, sys, time\n"
    "os.environ['OMP_NUM_THREADS'] = '1'\n"
    "import numpy as np\n"
    "from sklearn.neural_network import MLPClassifier\n"
    "tr = np.load('tr.npy'); te = np.load('te.npy')\n"
    "start = time.perf_counter()\n"
    "net = MLPClassifier((64, 64), random_state=1, max_iter=500).fit(tr[:, :2], tr[:, 2:].astype(int))\n"
    "seconds = time.perf_counter() - start\n"
    "print('%.4f %.6f' % (seconds, net.score(te[:, :2], te[:, 2:].astype(int))))\n";

// Seconds from an arbitrary origin, so only differences mean anything; the steady clock keeps a
// change of the system time out of them.
double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Runs command through the shell and gathers its standard output. The exit status is dropped, so a
// caller learns of a failure only from text that is empty or does not parse.
std::string output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    return text;
}

void trainingRow(const char* label, const TrainingSets& sets, std::vector<int> hidden, int epochs) {
    TrainingSettings settings;
    settings.hiddenUnits = std::move(hidden);
    settings.epochs = epochs;
    const double start = now();
    const TrainingOutcome outcome = train(sets, settings);
    const double seconds = now() - start;
    std::printf("  %-26s %6d epochs  %7.3f s  train %6.2f %%  test %6.2f %%\n", label, outcome.last.epoch, seconds,
                100 * outcome.training.exactMatch(), 100 * outcome.test->exactMatch());
}

}  // namespace

int main(int argc, char** argv) {
    // Both paths are made absolute before the change of directory below, after which a relative
    // one would be looked up in the temporary directory.
    const std::string poligoni = fs::absolute(argc > 1 ? argv[1] : "build/poligoni").string();
    const std::string learn = fs::absolute(argc > 2 ? argv[2] : "build/src/learn/poligoni-learn").string();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/poligoni-learn-bench-XXXXXX";
    // mkdtemp replaces the X's in pattern itself, so directory has to be taken from it afterwards.
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path directory = pattern;
    fs::current_path(directory);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // poligoni reads it.
    std::ofstream("bench.pol") << kPolygons;
    // Half of the 60 x 60 = 3,600 grid points make the 1,800 test points; the fixed seed repeats
    // the same choice.
    if (std::system((poligoni + " -p bench.pol -g 60x60 -f npy --train tr --test te --fraction 0.5 --seed 1").c_str()) !=
        0) {
        std::fprintf(stderr, "poligoni_learn_bench: poligoni did not write the sets\n");
        return 1;
    }

    std::printf("poligoni-learn on bench.pol, 60 x 60 grid, 1,800 test points (one run each)\n");
    double start = now();
    const std::string summary = output(learn + " tr.npy te.npy --net net");
    const double programSeconds = now() - start;
    const std::size_t exact = summary.find("\nesatti: ");
    const std::size_t line = summary.find('\n', exact + 1);
    std::printf("  %-26s %7.3f s, the whole program\n  %s\n", "defaults (16,16, 300)", programSeconds,
                summary.substr(exact + 1, line - exact - 1).c_str());

    PatternSet training;
    PatternSet test;
    if (!readPatternFile("tr.npy", training).read || !readPatternFile("te.npy", test).read) return 1;
    // sets holds only addresses, so both pattern sets must outlive it.
    const TrainingSets sets{&training, &test};
    std::printf("the trainer in process:\n");
    trainingRow("16,16", sets, {16, 16}, 300);
    trainingRow("16,16", sets, {16, 16}, 600);
    trainingRow("32,32", sets, {32, 32}, 300);
    trainingRow("64,64", sets, {64, 64}, 300);

    // The script travels inside the shell's double quotes, so it must hold no double quote, dollar
    // sign, backquote or backslash of its own.
    const std::string sklearn = output("/usr/bin/python3 -c \"" + std::string(kScikitLearn) + "\" 2>/dev/null");
    double sklearnSeconds = 0;
    double sklearnAccuracy = 0;
    if (std::sscanf(sklearn.c_str(), "%lf %lf", &sklearnSeconds, &sklearnAccuracy) == 2) {
        std::printf("  %-26s %7.3f s  test %6.2f %%  (its fit alone)\n", "scikit-learn MLP (64,64)", sklearnSeconds,
                    100 * sklearnAccuracy);
        std::printf("  poligoni-learn's whole run takes %.0f %% of scikit-learn's fit\n",
                    100 * programSeconds / sklearnSeconds);
    } else {
        std::printf("  scikit-learn: not run (/usr/bin/python3 with sklearn missing)\n");
    }

    TrainingSettings settings;
    const TrainingOutcome outcome = train(sets, settings);
    PolygonFileRead polygons = readPolygonFile("bench.pol");
    // The first pass draws without points, the second with them. The vector's type is spelled out
    // because nullptr and &test have no common type to deduce.
    for (const PatternSet* shown : std::vector<const PatternSet*>{nullptr, &test}) {
        const RegionsInputs regions{&*outcome.network, polygons.polygons.head(), shown, "bench"};
        // Larger than any real time, so the first drawing replaces it.
        double best = 1e300;
        for (int k = 0; k < 10; ++k) {
            start = now();
            const PictureOutcome written = writeRegionsPicture(regions, 200, PictureFormat::Png, "regions.png");
            best = std::min(best, now() - start);
            if (!written.written) return 1;
        }
        std::printf("decision regions, 200 x 200 PNG%s: %.1f ms (best of 10)\n",
                    shown != nullptr ? " with the test points" : ", the regions and outlines", 1000 * best);
    }
    // Step out of the directory before it is deleted, so that the process is not left in a removed
    // one.
    fs::current_path("/");
    fs::remove_all(directory);
    return 0;
}
