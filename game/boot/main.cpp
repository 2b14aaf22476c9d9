// quarrow: the game.
#include <cstdio>

#include "game/boot/game_host.h"
#include "game/shell/command_line.h"

// Returns 2 for a command line that does not parse, distinct from the 1 Run gives when the run
// fails.
int main(int argc, char** argv) {
    quarrow::CommandLine commandLine;
    std::string error;
    if (!quarrow::ParseCommandLine(argc, argv, commandLine, error)) {
        std::fprintf(stderr, "quarrow: %s\n", error.c_str());
        return 2;
    }
    quarrow::GameHost host(std::move(commandLine));
    return host.Run();
}
