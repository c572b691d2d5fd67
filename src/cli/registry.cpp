// The command table, filled by each command file while the program starts.
#include <algorithm>
#include <cstring>

#include "cli/commands.h"

namespace cli {

namespace {

// Built on first use, so registration from other files' initialisers is safe.
std::vector<Command>& table() {
    static std::vector<Command> commands;
    return commands;
}

}  // namespace

bool registerCommand(const Command& command) {
    std::vector<Command>& commands = table();
    const auto at =
        std::lower_bound(commands.begin(), commands.end(), command,
                         [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    commands.insert(at, command);
    return true;
}

const std::vector<Command>& registeredCommands() {
    return table();
}

const Command* findCommand(const std::string& name) {
    for (const Command& c : table())
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace cli
