// The program with test seams armed from its command line, for transcript
// tests that must catch a write in the middle or take the named temporary
// file: the same dialogue and files as the real binary otherwise.
//   --stop-mid-write    every pattern file stops the process (SIGSTOP) once
//                       its first block is written
//   --named-temporary   files are written under a temporary name, as where
//                       the file system has no unnamed files
#include <cstring>
#include <iostream>

#include "common/exit_status.hpp"
#include "common/standard_descriptors.hpp"
#include "console/console.hpp"
#include "dialogue/main_dialogue.hpp"
#include "files/output_file.hpp"
#include "files/staged_file.hpp"

int main(int argc, char** argv) {
    openClosedStandardDescriptors();
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--stop-mid-write") == 0) write_seams::stopAfterFirstBlock(true);
        if (std::strcmp(argv[k], "--named-temporary") == 0) write_seams::refuseUnnamedFiles(true);
    }
    std::ios::sync_with_stdio(false);
    Console console(std::cin, std::cout);
    const ExitStatus exitStatus = Dialogo(console);
    std::cout.flush();
    return exitCode(exitStatus);
}
