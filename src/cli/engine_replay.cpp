// zuvik-engine replay: every game of a PDN file checked move by move with the game's rules.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_view.h"
#include "cli/game_jobs.h"
#include "cli/options.h"
#include "cli/output.h"
#include "record/fen.h"
#include "record/game_setup.h"
#include "record/replay.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace cli {
namespace {

const char COMMAND[] = "replay";

// What replay prints for a game that replayed: its number, moves, result and final
// position, then its tags.
std::string replayed(const record::PdnGame& game) {
    const std::string* tagResult = game.tag("Result");
    const std::string result = !game.result.empty() ? game.result : tagResult ? *tagResult : "*";
    std::string out = "game " + std::to_string(game.number) + ": " + std::to_string(game.moves.size()) +
                      " moves, result " + result + ", final " + record::boardToFen(rules::gamePosition) +
                      "\n";
    for (const record::PdnTag& t : game.tags) out += "  [" + t.name + " \"" + t.value + "\"]\n";
    return out;
}

int runReplay(std::vector<std::string>& args) {
    if (args.size() != 1) return refuse("replay", "give one PDN file");
    const std::string path = args[0];
    catchInterrupts();
    GameRun run{COMMAND, "replayed", isatty(2) == 1, 1, {}, {}};
    run.work = [&](record::PdnGame& game, int, GameResult& result) {
        record::GameSetup setup;
        std::string error;
        result.finished = true;
        if (!record::replayGame(rules::gamePosition, rules::gameLists, game, setup, error)) {
            result.refused = true;
            result.err = "zuvik-engine replay: " + path + ": game " + std::to_string(game.number) + ": " +
                         error + "\n";
            return;
        }
        result.out = replayed(game);
    };
    run.applySettings = [](const record::GameSetup& setup) {
        std::string error;
        record::startFrom(rules::gamePosition, setup, error);
    };
    GameTotals totals;
    const int status = runGames(run, path, totals);
    if (totals.interrupted || totals.outputLost) return status;
    std::printf("games %d: %d replayed, %d refused\n", totals.games, totals.written, totals.refused);
    if (!outputWritten()) return outputFailed(COMMAND);
    return status;
}

}  // namespace

const Command replayCommand = {
    "replay",
    "replay FILE.pdn",
    "check every game of a PDN file move by move",
    "Plays every game of the file with the game's own rules and prints, per game, its\n"
    "number, tags, move count, result and final position (FEN). A game that cannot be\n"
    "read or has a move that is not legal gets one line on stderr naming the game and\n"
    "the place; the other games are still replayed, and the status is then 1.\n",
    false,
    &runReplay,
};
}  // namespace cli
