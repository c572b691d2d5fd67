// zuvik-engine search, eval and move: the computer player on one position.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_steps.h"
#include "cli/move_text.h"
#include "cli/options.h"
#include "cli/perfect_play.h"
#include "cli/position.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "engine/turn.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/play_options.h"

namespace cli {
namespace {

using namespace rules;

// Options are read first and the position second, because takePosition refuses every word still
// left in args.
int runSearch(std::vector<std::string>& args) {
    OptionReader options(args);
    int32_t iq = 0;
    const bool haveIq = options.number("--iq", 0, 32767, iq);
    if (!options.ok()) return refuse("search", options.error());
    // Whether --iq was given is tested by haveIq and not by the value, since 0 is a legal limit.
    if (!haveIq) return refuse("search", "--iq N is required");
    int status = 0;
    // takePosition has already printed the problem and set status when it returns false.
    if (!takePosition("search", args, status)) return status;

    // The cast loses nothing, as the option was held to 32767, the largest int16_t.
    searchStep(engine::gameSearch, int16_t(iq));
    // Origin 0 stands for no chosen move, so "best none" can appear even when count below is above
    // 0. The score and counts are printed in both cases.
    if (engine::gameSearch.moveList.count == 0 || engine::gameSearch.bestOrigin[1] == 0) {
        std::printf("best none\n");
    } else {
        // The search keeps a move as an origin and an offset, so the target is their sum. This is
        // one step or jump: for a capture 15x22x29 the line would read "best 15-22".
        const Square from = engine::gameSearch.bestOrigin[1],
                     to = Square(from + engine::gameSearch.bestOffset[1]);
        std::printf("best %d-%d\n", geometry.squareNumber[from], geometry.squareNumber[to]);
    }
    std::printf("score %d\nnodes %llu\nmaxply %d\ncount %d\n", engine::gameSearch.bestScore[1],
                (unsigned long long)engine::gameSearch.nodeCount, engine::gameSearch.maxPly,
                engine::gameSearch.moveList.count);
    return 0;
}

// There are no options of its own to take out, so args go straight to takePosition.
int runEval(std::vector<std::string>& args) {
    int status = 0;
    if (!takePosition("eval", args, status)) return status;
    std::printf("eval %d\n", rootEvaluation(engine::gameSearch));
    return 0;
}

// The solver's best move on the board, with its value.
int perfectMove() {
    PerfectPlay play;
    std::string error;
    // An unsolved position is a well-formed request beyond the solver's limits, hence status 1
    // instead of the bad-usage 2.
    if (!play.solveFromBoard(error)) {
        std::fprintf(stderr,
                     "zuvik-engine move: --perfect: this position is not solved within the limits: %s\n",
                     error.c_str());
        return 1;
    }
    // The move is an empty string when there is none to make; the value is still printed.
    const std::string best = play.bestMoveOnBoard();
    std::printf("move %s\nvalue %s\n", best.empty() ? "none" : best.c_str(),
                solve::valueText(play.valueOnBoard()).c_str());
    return 0;
}

// The order matters here: options, then position, then the book decision, then the given moves,
// and last the computer's turn on the resulting position.
int runMove(std::vector<std::string>& args) {
    OptionReader options(args);
    int32_t level = 0, iq = 0;
    const bool haveLevel = options.number("--level", 0, 10, level);
    const bool haveIq = options.number("--iq", 0, 32767, iq);
    std::string moves;
    options.text("--moves", moves);
    const bool perfect = options.flag("--perfect");
    if (!options.ok()) return refuse("move", options.error());
    // The three flags are added as 0 or 1, so giving none (0) is refused, and so is "--level 3
    // --perfect" (2). "--level 0" counts as given.
    if (int(haveLevel) + int(haveIq) + int(perfect) != 1)
        return refuse("move", "give one of --level L, --iq N and --perfect");
    int status = 0;
    if (!takePosition("move", args, status)) return status;
    // The book's lines start from the set-up; from any other position they mean nothing.
    playOptions.bookUse = positionIsSetUp() ? 1 : 0;
    std::string error;
    // Played after bookUse is set, because the book test must see the position before these moves.
    // A bad move is the user's input, so it is refused with status 2.
    if (!playMoves(moves, error)) return refuse("move", error);
    // The solver answers from the board, so it branches off before the level and effort limit are
    // set.
    if (perfect) return perfectMove();

    // With --iq the level must be 0, where the effort limit and not the clock ends the search.
    playOptions.level = haveLevel ? level : 0;
    // With --level the search's IQ is left as it was.
    if (haveIq) engine::gameSearch.IQ = int16_t(iq);
    // Taken before computerTurn changes the game, since madeMoveText needs this starting point to
    // tell which steps or jumps were made.
    const MoveStart start = moveStart();
    engine::computerTurn(engine::gameSearch);
    const std::string made = madeMoveText(start);
    // No move made is a valid answer, printed as "move none" with status 0.
    std::printf("move %s\n", made.empty() ? "none" : made.c_str());
    return 0;
}

}  // namespace

// takesPosition is true for this command and the two below, so runCommand adds the position
// options to their help.
const Command searchCommand = {
    "search",
    "search --iq N [position options]",
    "one search step at a fixed IQ",
    "One search step at level 0 (no time control) with effort limit N; prints the\n"
    "chosen move ('best none' when it chose none), its score, the positions evaluated,\n"
    "the deepest ply and the number of legal moves.\n"
    "  --iq N   the effort limit, 0 to 32767\n",
    true,
    &runSearch,
};

const Command evalCommand = {
    "eval",
    "eval [position options]",
    "the static evaluation of a position",
    "The static evaluation of the position, White-positive, with the position\n"
    "tables built from it as the root of a search.\n",
    true,
    &runEval,
};

const Command moveCommand = {
    "move",
    "move (--level L | --iq N | --perfect) [--moves \"11-15 22-18 ...\"] [position options]",
    "the computer's complete move",
    "The complete move the computer plays after the given moves, e.g. 'move 11-15'\n"
    "or 'move 15x22x29'; 'move none' when it has none. The opening book applies when\n"
    "the position before the moves is the standard game's set-up.\n"
    "  --level L   the computer's level, 0 to 10 (real thinking time)\n"
    "  --iq N      level 0 with effort limit N\n"
    "  --perfect   a best move with perfect play instead, and the position's value\n"
    "              (on boards the solver can finish: see solve)\n"
    "  --moves M   moves made first from the position, in display numbers\n",
    true,
    &runMove,
};

}  // namespace cli
