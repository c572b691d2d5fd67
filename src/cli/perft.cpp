// zuvik-engine perft: positions after 1..DEPTH complete moves.
#include "rules/perft.h"

#include <cinttypes>
#include <cstdio>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/position.h"
#include "common/shown_text.h"
#include "common/whole_number.h"

namespace cli {
namespace {

int runPerft(std::vector<std::string>& args) {
    std::string error;
    if (!setUpPosition(args, error)) return refuse("perft", error);
    if (args.empty()) return refuse("perft", "DEPTH is missing");
    const std::string depthText = args.front();
    args.erase(args.begin());
    if (!args.empty()) return refuse("perft", "unknown option " + common::shownText(args.front()));
    int depth = 0;
    if (!common::readWholeNumber(depthText, 1, 99, depth))
        return refuse("perft",
                      common::wholeNumberRange("DEPTH", 1, 99) + ", not " + common::shownText(depthText));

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

}  // namespace

const Command perftCommand = {
    "perft",
    "perft DEPTH [position options]",
    "count the positions after DEPTH moves",
    "Counts the positions after 1 to DEPTH complete moves (a multiple capture is one\n"
    "move per chain of jumps) and prints 'perft D N' for each depth, then the last\n"
    "count alone.\n",
    true,
    &runPerft,
};
}  // namespace cli
