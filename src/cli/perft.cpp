// zuvik-engine perft: positions after 1..DEPTH complete moves.
#include "rules/perft.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/position.h"
#include "common/shown_text.h"
#include "common/whole_number.h"
#include "rules/step_perft.h"

namespace cli {
namespace {

int runPerft(std::vector<std::string>& args) {
    OptionReader options(args);
    int32_t tableMegabytes = 0;
    options.number("--hash", 0, 65536, tableMegabytes);
    const bool throughSteps = options.flag("--steps");
    if (!options.ok()) return refuse("perft", options.error());
    if (throughSteps && tableMegabytes != 0) return refuse("perft", "--steps takes no --hash");
    std::string error;
    if (!setUpPosition(args, error)) return refuse("perft", error);
    if (args.empty()) return refuse("perft", "DEPTH is missing");
    const std::string depthText = args.front();
    args.erase(args.begin());
    if (!args.empty()) return refuse("perft", "unknown option " + common::shownText(args.front()));
    int depth = 0;
    if (!common::readWholeNumber(depthText, 1, rules::MAX_PERFT_DEPTH, depth))
        return refuse("perft", common::wholeNumberRange("DEPTH", 1, rules::MAX_PERFT_DEPTH) + ", not " +
                                   common::shownText(depthText));

    uint64_t counts[rules::MAX_PERFT_DEPTH + 1];
    if (throughSteps) {
        // The search's own step and lists, depth by depth: what certifies the code it plays with.
        for (int d = 1; d <= depth; ++d) {
            const int64_t n = rules::stepPerft(rules::gamePosition, int16_t(d));
            if (n < 0)
                return refuse("perft",
                              "the chains need more move stack than there is at depth " + std::to_string(d));
            counts[d] = uint64_t(n);
        }
    } else {
        rules::setPerftTable(uint32_t(tableMegabytes));
        rules::perftAllDepths(rules::gamePosition, int16_t(depth), counts);
        rules::setPerftTable(0);
    }
    for (int d = 1; d <= depth; ++d) std::printf("perft %d %" PRIu64 "\n", d, counts[d]);
    std::printf("%" PRIu64 "\n", counts[depth]);
    return 0;
}

}  // namespace

const Command perftCommand = {
    "perft",
    "perft DEPTH [--hash MB | --steps] [position options]",
    "count the positions after DEPTH moves",
    "Counts the positions after 1 to DEPTH complete moves (a multiple capture is one\n"
    "move per chain of jumps) and prints 'perft D N' for each depth, then the last\n"
    "count alone. --hash MB keeps a table of counts of that size (off by default):\n"
    "faster at depth, the same counts. --steps counts through the search's own\n"
    "make and take-back and its move lists instead of perft's bitboard walk: slower,\n"
    "and the check that the code the computer plays with follows the rules.\n",
    true,
    &runPerft,
};

}  // namespace cli
