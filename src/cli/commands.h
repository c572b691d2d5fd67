// zuvik-engine's commands. Each command file registers its commands at start-up.
#pragma once
#include <string>
#include <vector>

namespace cli {

// args: the words after the command name. Returns the exit status (2 for bad usage).
using CommandFn = int (*)(std::vector<std::string>& args);

struct Command {
    const char* name;
    const char* usage;    // one line: "perft DEPTH [position options]"
    const char* summary;  // one line for the command list
    CommandFn run;
};

// Use as: static const bool registered = cli::registerCommand({...});
bool registerCommand(const Command& command);

// Every registered command, in name order; the one with this name, or nullptr.
const std::vector<Command>& registeredCommands();
const Command* findCommand(const std::string& name);

}  // namespace cli
