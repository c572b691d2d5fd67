// Small helpers shared by the rules' commands (perft, moves).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "cli/position.h"

namespace cli {

// Prints the command's help and returns true when args ask for it.
inline bool askedForHelp(const std::vector<std::string>& args, const char* usage, const char* text) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::printf("usage: zuvik-engine %s\n%s\nposition options:\n%s", usage, text,
                        POSITION_OPTIONS_HELP);
            return true;
        }
    }
    return false;
}

// One line on stderr naming the problem; the bad-usage status.
inline int refuse(const char* command, const std::string& message) {
    std::fprintf(stderr, "zuvik-engine %s: %s (see zuvik-engine %s --help)\n", command, message.c_str(),
                 command);
    return 2;
}

}  // namespace cli
