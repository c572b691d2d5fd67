// zuvik-engine's commands: one table, each command's run function in its own file.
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
    const char* help;     // what it does and its own options, each line ended by '\n'
    bool takesPosition;   // the help lists the position options
    CommandFn run;
};

extern const Command analyseCommand, benchCommand, evalCommand, moveCommand, movesCommand, perftCommand,
    replayCommand, searchCommand, selfplayCommand, solveCommand;

// Every command, in name order; the one with this name, or nullptr.
const std::vector<const Command*>& commandTable();
const Command* findCommand(const std::string& name);

// Prints the command's help for --help or -h, else runs it.
int runCommand(const Command& command, std::vector<std::string>& args);

}  // namespace cli
