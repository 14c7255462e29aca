// The entry of poligoni-learn: the run on the standard streams, and the
// drawing libraries' caches released before the process ends.
#include <iostream>

#include "common/standard_descriptors.hpp"
#include "learn/learn_run.hpp"
#include "plot/picture_output.hpp"

int main(int argc, char** argv) {
    openClosedStandardDescriptors();
    std::ios::sync_with_stdio(false);
    const ExitStatus exitStatus = runLearn(argc, argv, std::cout, std::cerr);
    releaseDrawingCaches();
    std::cout.flush();
    std::cerr.flush();
    return exitCode(exitStatus);
}
