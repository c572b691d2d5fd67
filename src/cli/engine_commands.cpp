// zuvik-engine search, eval and move: the computer player on one position.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_options.h"
#include "cli/engine_steps.h"
#include "cli/position.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "engine/turn.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/play_options.h"
#include "rules/record.h"

namespace cli::enginecli {
namespace {

using namespace rules;

bool wantsHelp(std::vector<std::string>& args, const char* usage, const char* text) {
    OptionReader options(args);
    if (!options.flag("--help") && !options.flag("-h")) return false;
    std::printf("usage: zuvik-engine %s\n%s\nposition options:\n%s", usage, text, POSITION_OPTIONS_HELP);
    return true;
}

const char SEARCH_USAGE[] = "search --iq N [position options]";
const char EVAL_USAGE[] = "eval [position options]";
const char MOVE_USAGE[] = "move (--level L | --iq N) [--moves \"11-15 22-18 ...\"] [position options]";

int runSearch(std::vector<std::string>& args) {
    if (wantsHelp(args, SEARCH_USAGE,
                  "One search step at level 0 (no time control) with effort limit N; prints the\n"
                  "chosen move, its score, the positions evaluated, the deepest ply and the number\n"
                  "of legal moves.\n"
                  "  --iq N   the effort limit, 0 to 32767"))
        return 0;
    OptionReader options(args);
    int32_t iq = 0;
    const bool haveIq = options.number("--iq", 0, 32767, iq);
    if (!options.ok()) return usageError("search", options.error());
    if (!haveIq) return usageError("search", "--iq N is required");
    int status = 0;
    if (!takePosition("search", args, status)) return status;

    searchStep(int16_t(iq));
    if (moveList.count == 0) {
        std::printf("best none\n");
    } else {
        const Square from = engine::bestOrigin[1], to = Square(from + engine::bestOffset[1]);
        std::printf("best %d-%d\n", squareNumber[from], squareNumber[to]);
    }
    std::printf("score %d\nnodes %llu\nmaxply %d\ncount %d\n", engine::bestScore[1],
                (unsigned long long)engine::nodeCount, engine::maxPly, moveList.count);
    return 0;
}

int runEval(std::vector<std::string>& args) {
    if (wantsHelp(args, EVAL_USAGE,
                  "The static evaluation of the position, White-positive, with the position\n"
                  "tables built from it as the root of a search."))
        return 0;
    int status = 0;
    if (!takePosition("eval", args, status)) return status;
    std::printf("eval %d\n", rootEvaluation());
    return 0;
}

int runMove(std::vector<std::string>& args) {
    if (wantsHelp(args, MOVE_USAGE,
                  "The complete move the computer plays after the given moves (so the opening\n"
                  "book applies), e.g. 'move 11-15' or 'move 15x22x29'; 'move none' when it has\n"
                  "none.\n"
                  "  --level L   the computer's level, 0 to 10 (real thinking time)\n"
                  "  --iq N      level 0 with effort limit N\n"
                  "  --moves M   moves made first from the set-up, in display numbers"))
        return 0;
    OptionReader options(args);
    int32_t level = 0, iq = 0;
    const bool haveLevel = options.number("--level", 0, 10, level);
    const bool haveIq = options.number("--iq", 0, 32767, iq);
    std::string moves;
    options.text("--moves", moves);
    if (!options.ok()) return usageError("move", options.error());
    if (haveLevel == haveIq) return usageError("move", "give one of --level L and --iq N");
    int status = 0;
    if (!takePosition("move", args, status)) return status;
    std::string error;
    if (!playMoves(moves, error)) return usageError("move", error);

    playOptions.level = haveLevel ? level : 0;
    if (haveIq) engine::IQ = int16_t(iq);
    const int before = gameRecord.count;
    engine::computerTurn();
    if (gameRecord.count == before)
        std::printf("move none\n");
    else
        std::printf("move %s\n", recordedMoveText(before + 1, gameRecord.count).c_str());
    return 0;
}

const bool registered =
    registerCommand({"search", SEARCH_USAGE, "one search step at a fixed IQ", &runSearch}) &&
    registerCommand({"eval", EVAL_USAGE, "the static evaluation of a position", &runEval}) &&
    registerCommand({"move", MOVE_USAGE, "the computer's complete move", &runMove});

}  // namespace
}  // namespace cli::enginecli
