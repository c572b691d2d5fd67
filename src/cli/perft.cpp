// zuvik-engine perft: positions after 1..DEPTH complete moves.
#include "rules/perft.h"

#include <cinttypes>
#include <cstdio>

#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/position.h"

namespace cli {
namespace {

const char PERFT_USAGE[] = "perft DEPTH [position options]";

int runPerft(std::vector<std::string>& args) {
    if (askedForHelp(args, PERFT_USAGE,
                     "Counts the positions after 1 to DEPTH complete moves (a multiple capture is one\n"
                     "move per chain of jumps) and prints 'perft D N' for each depth, then the last\n"
                     "count alone.\n"))
        return 0;
    std::string error;
    if (!setUpPosition(args, error)) return refuse("perft", error);
    if (args.empty()) return refuse("perft", "DEPTH is missing");
    const std::string depthText = args.front();
    args.erase(args.begin());
    if (!args.empty()) return refuse("perft", "unknown option '" + args.front() + "'");
    int depth = 0;
    for (char c : depthText) {
        if (c < '0' || c > '9' || depth > 99)
            return refuse("perft", "DEPTH is a number from 1 to 99, not '" + depthText + "'");
        depth = depth * 10 + (c - '0');
    }
    if (depthText.empty() || depth < 1 || depth > 99)
        return refuse("perft", "DEPTH is a number from 1 to 99, not '" + depthText + "'");

    uint64_t leaves = 0;
    for (int d = 1; d <= depth; ++d) {
        if (!rules::perft(int16_t(d), leaves)) {
            std::fprintf(stderr, "zuvik-engine perft: depth %d needs more move stack than the game has\n", d);
            return 1;
        }
        std::printf("perft %d %" PRIu64 "\n", d, leaves);
        std::fflush(stdout);
    }
    std::printf("%" PRIu64 "\n", leaves);
    return 0;
}

const bool registered =
    registerCommand({"perft", PERFT_USAGE, "count the positions after DEPTH moves", &runPerft});

}  // namespace
}  // namespace cli
