// poligoni-plot with the test seams of the file writing and of the drawing
// process armed by leading arguments, for the tests that signal a picture in
// the middle of its write or take its drawing's child away:
//   --stop-mid-write    the picture stops the process (SIGSTOP) once its
//                       first block is written
//   --no-child-process  no child process can be started to draw an SVG or PDF
//   --child-crashes     the child that draws an SVG or PDF dies of SIGSEGV
//   --named-temporary   the picture is written under a temporary name, as
//                       where the file system has no unnamed files
// The arguments after them are poligoni-plot's.
#include <cstring>
#include <iostream>
#include <vector>

#include "common/exit_status.hpp"
#include "common/standard_descriptors.hpp"
#include "files/output_file.hpp"
#include "files/staged_file.hpp"
#include "plot/drawing_process.hpp"
#include "plot/picture_output.hpp"
#include "plot/plot_run.hpp"

int main(int argc, char** argv) {
    openClosedStandardDescriptors();
    std::vector<const char*> arguments{argc > 0 ? argv[0] : "poligoni-plot"};
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--stop-mid-write") == 0) {
            write_seams::stopAfterFirstBlock(true);
        } else if (std::strcmp(argv[k], "--no-child-process") == 0) {
            drawing_seams::refuseChildren(true);
        } else if (std::strcmp(argv[k], "--child-crashes") == 0) {
            drawing_seams::crashChildren(true);
        } else if (std::strcmp(argv[k], "--named-temporary") == 0) {
            write_seams::refuseUnnamedFiles(true);
        } else {
            arguments.push_back(argv[k]);
        }
    }
    std::ios::sync_with_stdio(false);
    const ExitStatus exitStatus = runPlot(static_cast<int>(arguments.size()), arguments.data(), std::cout, std::cerr);
    releaseDrawingCaches();
    std::cout.flush();
    return exitCode(exitStatus);
}
