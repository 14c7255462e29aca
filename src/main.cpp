// The program's entry: the console dialogue when no argument asks otherwise,
// else the command line; the output kept apart from C stdio's and flushed at
// the end.
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "command_line/command_line.hpp"
#include "command_line/request.hpp"
#include "console/console.hpp"
#include "dialogue/main_dialogue.hpp"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Request request = readRequest(arguments);
    int exitStatus;
    if (request.kind == RequestKind::Dialogue) {
        Console console(std::cin, std::cout);
        exitStatus = Dialogo(console, request.seed);
    } else {
        exitStatus = runCommandLine(request, std::cout, std::cerr);
    }
    std::cout.flush();
    return exitStatus;
}
