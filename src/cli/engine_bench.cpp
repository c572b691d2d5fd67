// zuvik-engine bench: a fixed list of positions searched at fixed IQ values. The node
// total is the search's signature: a change that alters the tree changes it.
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_steps.h"
#include "cli/move_text.h"
#include "cli/options.h"
#include "cli/position.h"
#include "common/shown_text.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "engine/turn.h"
#include "rules/random.h"

namespace cli {
namespace {

// One search of the benchmark. The options and then the moves build the position, so the moves
// must be legal from whatever set-up the options give. Changing an entry, or adding one, changes
// the node total and makes it incomparable with earlier totals.
struct BenchPosition {
    const char* label;
    std::initializer_list<const char*> options;  // position options
    const char* moves;                           // played first from the set-up
    int16_t iq;
    int16_t quickIq;  // 0: left out of the quick list
};

// Line 11 and line 13 of the book lead into two ordinary middle games.
const BenchPosition BENCH[] = {
    {"start", {}, "", 120, 80},
    {"middle game 1", {}, "11-15 22-18 15-22 25-18 12-16 29-25 10-14 24-19 16-20 28-24 8-12 26-22", 110, 80},
    {"middle game 2", {}, "11-16 24-20 16-19 23-16 12-19 22-18 10-14 18-15 7-10 25-22 14-18 29-25", 110, 0},
    {"kings endgame", {"--fen", "B:WK22,K27,19:BK10,K14,5,6"}, "", 120, 80},
    {"men endgame", {"--fen", "W:W21,22,24,26:B5,6,9,13"}, "", 115, 0},
    {"kamikazi", {"--variant", "kamikazi"}, "", 120, 70},
    {"kingrace", {"--variant", "kingrace"}, "", 115, 0},
    {"10x10", {"--board", "10x10"}, "", 110, 60},
    {"4x4", {"--board", "4x4"}, "", 160, 120},
    {"6x7 corner 1", {"--board", "6x7", "--corner", "1"}, "", 105, 0},
    {"4x8 king shuffle", {"--board", "4x8", "--corner", "1", "--fen", "W:W2,12,14:B3"}, "", 140, 90},
};

// Each position is set up, searched once with the shared gameSearch, and its nodes added to the
// total. Any word left after --quick is refused, so a mistyped option cannot silently run the full
// list.
int runBench(std::vector<std::string>& args) {
    OptionReader options(args);
    const bool quick = options.flag("--quick");
    if (!options.ok()) return refuse("bench", options.error());
    if (!args.empty()) return refuse("bench", "unknown option " + common::shownText(args.front()));

    // The signature must not depend on what ran before in this process.
    rules::resetRandom();
    // Both resets come once, before the first position, not between positions.
    engine::resetEngineState();
    uint64_t totalNodes = 0;
    // movesMade runs on through the whole process, so it is read before and after and the two are
    // subtracted.
    const uint64_t movesBefore = engine::gameSearch.movesMade;
    const auto start = std::chrono::steady_clock::now();
    for (const BenchPosition& p : BENCH) {
        // With --quick, "start" is searched at 80 instead of 120, and "middle game 2" has a
        // quickIq of 0 and is skipped. No entry has an iq of 0, so the full list skips nothing.
        const int16_t iq = quick ? p.quickIq : p.iq;
        if (iq == 0) continue;
        // setUpPosition takes a vector it may change, so it gets a fresh copy and the table stays
        // constant.
        std::vector<std::string> position(p.options.begin(), p.options.end());
        std::string error;
        // The moves are tried only when the set-up succeeded. A failure here lies in the table and
        // not in the user's words, hence status 1 and not the bad-usage 2.
        if (!setUpPosition(position, error) || !playMoves(p.moves, error)) {
            std::fprintf(stderr, "zuvik-engine bench: position '%s': %s\n", p.label, error.c_str());
            return 1;
        }
        // Read after the set-up and the opening moves, so the position's own count covers the
        // search alone.
        const uint64_t movesAtStart = engine::gameSearch.movesMade;
        searchStep(engine::gameSearch, iq);
        // nodeCount is added after each search, which relies on it counting that one search and
        // not a running total.
        totalNodes += engine::gameSearch.nodeCount;
        std::printf("%-18s iq %3d  nodes %10llu  positions %10llu  maxply %2d\n", p.label, iq,
                    (unsigned long long)engine::gameSearch.nodeCount,
                    (unsigned long long)(engine::gameSearch.movesMade - movesAtStart),
                    engine::gameSearch.maxPly);
    }
    // The time spans the whole loop, set-up, moves and printing included, so the rate is slightly
    // below that of the search alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint64_t positions = engine::gameSearch.movesMade - movesBefore;
    // The rate is printed as 0 when the clock shows no time passed, which avoids a division by
    // zero.
    std::printf("nodes %llu\npositions %llu\nseconds %.3f\npositions/s %.0f\n",
                (unsigned long long)totalNodes, (unsigned long long)positions, seconds,
                seconds > 0 ? double(positions) / seconds : 0.0);
    return 0;
}

}  // namespace

// takesPosition is false because the positions come from the table, so the help leaves out the
// position options.
const Command benchCommand = {
    "bench",
    "bench [--quick]",
    "the search's node signature and speed",
    "Searches a fixed list of positions (every board shape and variant) at fixed\n"
    "IQ values at level 0 and prints each position's nodes, then the total nodes\n"
    "(the search's signature), the positions visited, the seconds and the rate.\n"
    "  --quick   a shorter list at lower IQ values\n",
    false,
    &runBench,
};
}  // namespace cli
