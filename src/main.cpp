// The program's entry: the console dialogue, its output kept apart from C
// stdio's and flushed at the end.
#include <cstdio>
#include <iostream>

#include "dialogue/main_dialogue.hpp"

int main() {
    std::ios::sync_with_stdio(false);
    const int exitStatus = Dialogo();
    std::cout.flush();
    return exitStatus;
}
