// zuvik-engine perft: positions after 1..DEPTH complete moves.
#include "verify/perft.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/position.h"
#include "common/shown_text.h"
#include "common/whole_number.h"
#include "verify/step_perft.h"

namespace cli {
namespace {

// Options are taken out of args in two rounds, perft's own and then the position's, so that DEPTH
// should be the one word left wherever it stood on the command line. Counting starts only when
// every word has been accepted, and printing only when all the counts are there.
int runPerft(std::vector<std::string>& args) {
    OptionReader options(args);
    int32_t tableMegabytes = 0, threads = 1;
    // Zero, the starting value, means no table, so --hash 0 is the same as leaving the option out.
    options.number("--hash", 0, 65536, tableMegabytes);
    // The value alone cannot show whether the option was given, since 1 is also the default. With
    // --steps, an explicit --threads 1 is refused while --hash 0 passes.
    const bool haveThreads = options.number("--threads", 1, 256, threads);
    const bool divide = options.flag("--divide");
    const bool throughSteps = options.flag("--steps");
    if (!options.ok()) return refuse("perft", options.error());
    if (throughSteps && tableMegabytes != 0) return refuse("perft", "--steps takes no --hash");
    if (throughSteps && (haveThreads || divide))
        return refuse("perft", "--steps takes no --threads or --divide");
    std::string error;
    if (!setUpPosition(args, error)) return refuse("perft", error);
    if (args.empty()) return refuse("perft", "DEPTH is missing");
    // Copied before the erase, which destroys the element; the text is needed again for parsing
    // and for the error message.
    const std::string depthText = args.front();
    args.erase(args.begin());
    if (!args.empty()) return refuse("perft", "unknown option " + common::shownText(args.front()));
    int depth = 0;
    // The upper bound also protects counts, which has MAX_PERFT_DEPTH + 1 places.
    if (!common::readWholeNumber(depthText, 1, rules::MAX_PERFT_DEPTH, depth))
        return refuse("perft", common::wholeNumberRange("DEPTH", 1, rules::MAX_PERFT_DEPTH) + ", not " +
                                   common::shownText(depthText));

    // Indexed by depth, so place 0 stays unset and must not be read. Either branch below fills 1
    // to depth.
    uint64_t counts[rules::MAX_PERFT_DEPTH + 1];
    std::vector<rules::PerftFirstMove> firstMoves;
    if (throughSteps) {
        // The search's own step and lists, depth by depth: what certifies the code it plays with.
        for (int d = 1; d <= depth; ++d) {
            // Each depth is a separate call from the same position, so the shallow levels are
            // walked again: depth 3 costs the walks for 1, 2 and 3. A negative result means there
            // is no count, and the command stops before printing any line.
            const int64_t n = rules::stepPerft(rules::gamePosition, int16_t(d));
            if (n < 0)
                return refuse("perft",
                              "the chains need more move stack than there is at depth " + std::to_string(d));
            counts[d] = uint64_t(n);
        }
    } else {
        // The table has to be in place before the walk starts. Failing here is status 1, not 2,
        // because the command line itself was well formed.
        if (!rules::setPerftTable(uint32_t(tableMegabytes), threads)) {
            std::fprintf(stderr, "zuvik-engine perft: no memory for a table of %d MB\n", int(tableMegabytes));
            return 1;
        }
        // One call fills all depths. Without --divide the pointer is null and firstMoves stays
        // empty, so the loop that prints the first moves prints nothing.
        rules::perftAllDepths(rules::gamePosition, int16_t(depth), counts, threads,
                              divide ? &firstMoves : nullptr);
        // Goes back to size 0, the same as without --hash, once the counts are in the local array.
        rules::setPerftTable(0);
    }
    for (const rules::PerftFirstMove& m : firstMoves)
        std::printf("%s %" PRIu64 "\n", m.move.c_str(), m.count);
    for (int d = 1; d <= depth; ++d) std::printf("perft %d %" PRIu64 "\n", d, counts[d]);
    // The deepest count is repeated without a label, so a script can take it from the last line.
    std::printf("%" PRIu64 "\n", counts[depth]);
    return 0;
}

}  // namespace

const Command perftCommand = {
    "perft",
    "perft DEPTH [--threads N] [--hash MB] [--divide] [--steps] [position options]",
    "count the positions after DEPTH moves",
    "Counts the positions after 1 to DEPTH complete moves (a multiple capture is one\n"
    "move per chain of jumps) and prints 'perft D N' for each depth, then the last\n"
    "count alone.\n"
    "  --threads N  share the walk out to N threads (1 to 256; default 1)\n"
    "  --hash MB    a table of counts of that size, shared by the threads (off by\n"
    "               default): faster at depth, the same counts\n"
    "  --divide     first the count under each first move ('11-15 N'): what to\n"
    "               compare when two programs' counts differ\n"
    "  --steps      count through the search's own make and take-back and its move\n"
    "               lists instead of perft's bitboard walk (one thread): slower, and\n"
    "               the check that the code the computer plays with follows the rules\n",
    true,
    &runPerft,
};

}  // namespace cli
