// The command table and what every command shares: its help.
#include "cli/commands.h"

#include <cstdio>

#include "cli/position.h"

namespace cli {

// The table is built on the first call and holds only addresses, so the commands themselves may be
// defined in other files in any initialisation order.
const std::vector<const Command*>& commandTable() {
    static const std::vector<const Command*> table = {
        &analyseCommand, &benchCommand,  &evalCommand,   &moveCommand,     &movesCommand,
        &perftCommand,   &replayCommand, &searchCommand, &selfplayCommand, &solveCommand,
    };
    return table;
}

const Command* findCommand(const std::string& name) {
    for (const Command* c : commandTable())
        if (name == c->name) return c;
    return nullptr;
}

// Help is looked for among all the words before run sees any of them, so "perft 5 --help" prints
// the help and returns 0 without reading the 5.
int runCommand(const Command& command, std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::printf("usage: zuvik-engine %s\n%s", command.usage, command.help);
            if (command.takesPosition) std::printf("position options:\n%s", POSITION_OPTIONS_HELP);
            return 0;
        }
    }
    return command.run(args);
}

}  // namespace cli
