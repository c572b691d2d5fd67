// zuvik-engine for Node: the commands of the native tool, compiled as the page compiles
// the program, so that the search's speed in WebAssembly can be measured the same way.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "pc/machine.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: node zuvik-engine.js COMMAND [options]\n");
        return 2;
    }
    const cli::Command* command = cli::findCommand(argv[1]);
    if (command == nullptr) {
        std::fprintf(stderr, "zuvik-engine: unknown command '%s'\n", argv[1]);
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    // A quiet virtual PC, as the native tool's script-less session: the animation
    // waits of game moves cost no time.
    pc::Machine machine(pc::ClockKind::Virtual);
    pc::attach(&machine);
    int status = 0;
    try {
        status = command->run(args);
    } catch (const pc::ProgramExit& e) {
        status = e.status;
    } catch (const pc::ProgramQuit&) {
    }
    std::fflush(stdout);
    return status;
}
