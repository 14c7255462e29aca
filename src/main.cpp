// Starts the program: the console dialogue when no argument asks otherwise,
// else the command line; the output is kept apart from C stdio's and flushed
// at the end.
#include <cstdio>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

#include "command_line/command_line.hpp"
#include "command_line/request.hpp"
#include "common/exit_status.hpp"
#include "common/standard_descriptors.hpp"
#include "console/console.hpp"
#include "console/run_end.hpp"
#include "dialogue/main_dialogue.hpp"

int main(int argc, char** argv) {
    openClosedStandardDescriptors();
    // The streams' own buffers are quicker than C stdio's; where even they
    // cannot be had, the streams stay on stdio's, which write the same bytes.
    try {
        std::ios::sync_with_stdio(false);
    } catch (const std::bad_alloc&) {
    }
    // Without arguments, or with only a seed, the run is the dialogue's.
    bool dialogue = argc <= 1;
    ExitStatus exitStatus;
    // A word, an answer or a token too long for the memory there is (the
    // standard containers' only way to say so is to throw) ends the run as
    // any memory that runs out does; files being written are abandoned whole
    // on the way out.
    try {
        const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        const Request request = readRequest(arguments);
        dialogue = request.kind == RequestKind::Dialogue;
        if (dialogue) {
            Console console(std::cin, std::cout);
            exitStatus = Dialogo(console, request.seed);
        } else {
            exitStatus = runCommandLine(request, std::cout, std::cerr);
        }
    } catch (const std::bad_alloc&) {
        (dialogue ? std::cout : std::cerr) << outOfMemoryText();
        exitStatus = ExitStatus::Aborted;
    }
    std::cout.flush();
    return exitCode(exitStatus);
}
