// Reading zuvik-engine's command lines.
#include "cli/options.h"

#include <cstdio>

#include "cli/position.h"
#include "common/shown_text.h"
#include "common/whole_number.h"

namespace cli {

// Returning the status lets a caller report and leave in one statement.
int refuse(const char* command, const std::string& message) {
    std::fprintf(stderr, "zuvik-engine %s: %s (see zuvik-engine %s --help)\n", command, message.c_str(),
                 command);
    return 2;
}

// setUpPosition removes the options it knows, so a word still in args is unknown, and the first
// such word is named. status is written only on failure.
bool takePosition(const char* command, std::vector<std::string>& args, int& status) {
    std::string error;
    if (!setUpPosition(args, error)) {
        status = refuse(command, error);
        return false;
    }
    if (!args.empty()) {
        status = refuse(command, "unknown option " + common::shownText(args.front()));
        return false;
    }
    return true;
}

}  // namespace cli
