// Starts poligoni-plot: runs it on the standard streams, and releases the
// drawing libraries' caches before the process ends.
#include <iostream>

#include "common/exit_status.hpp"
#include "common/standard_descriptors.hpp"
#include "plot/picture_output.hpp"
#include "plot/plot_run.hpp"

int main(int argc, char** argv) {
    openClosedStandardDescriptors();
    std::ios::sync_with_stdio(false);
    const ExitStatus exitStatus = runPlot(argc, argv, std::cout, std::cerr);
    releaseDrawingCaches();
    std::cout.flush();
    std::cerr.flush();
    return exitCode(exitStatus);
}
