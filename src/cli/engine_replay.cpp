// zuvik-engine replay: every game of a PDN file checked move by move with the game's rules.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_watcher.h"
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

// Hands runGames a callback that plays one PDN game through the rules and leaves its text in a
// GameResult instead of printing it. Each call picks its Worker by the worker number it is given,
// so no two workers share a position or move lists. A game ends either as text in out or as a
// refusal in err. The totals filled by the run then decide whether the closing line is printed,
// and the run's status becomes the command's.
const char COMMAND[] = "replay";

// What replay prints for a game that replayed: its number, moves, result and final
// position, then its tags.
std::string replayed(const record::PdnGame& game, const rules::Position& position) {
    const std::string* tagResult = game.tag("Result");
    // The result recorded with the moves comes first, then the Result tag, then "*", PDN's mark
    // for no known result. A game with an empty result and the tag "1-1" therefore prints 1-1.
    const std::string result = !game.result.empty() ? game.result : tagResult ? *tagResult : "*";
    std::string out = "game " + std::to_string(game.number) + ": " + std::to_string(game.moves.size()) +
                      " moves, result " + result + ", final " + record::boardToFen(position) + "\n";
    for (const record::PdnTag& t : game.tags) out += "  [" + t.name + " \"" + t.value + "\"]\n";
    return out;
}

// A worker's own position and lists.
struct Worker {
    rules::Position position;
    rules::MoveLists lists;
};

int runReplay(std::vector<std::string>& args) {
    OptionReader options(args);
    int32_t jobs = defaultJobs();
    options.number("--jobs", 1, MAX_JOBS, jobs);
    if (!options.ok()) return refuse("replay", options.error());
    if (args.size() != 1) return refuse("replay", "give one PDN file");
    const std::string path = args[0];
    catchInterrupts();
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < jobs; ++i) workers.push_back(std::make_unique<Worker>());
    GameRun run{COMMAND, "replayed", isatty(2) == 1, jobs, {}, {}};
    run.work = [&](record::PdnGame& game, int worker, GameResult& result) {
        Worker& w = *workers[size_t(worker)];
        record::GameSetup setup;
        std::string error;
        // Set before the replay, so that a refused game counts as finished too and is not taken
        // for one cut short.
        result.finished = true;
        if (!record::replayOnSettings(w.position, w.lists, game, setup, error)) {
            result.refused = true;
            result.err = "zuvik-engine replay: " + path + ": game " + std::to_string(game.number) + ": " +
                         error + "\n";
            // out stays empty here, so a refused game leaves only its error line.
            return;
        }
        result.out = replayed(game, w.position);
    };
    run.applySettings = applySettings;
    GameTotals totals;
    const int status = runGames(run, path, totals);
    // The totals of a run cut short would pass for those of the whole file, so no closing line is
    // printed.
    if (totals.interrupted || totals.outputLost) return status;
    std::printf("games %d: %d replayed, %d refused\n", totals.games, totals.written, totals.refused);
    if (!outputWritten()) return outputFailed(COMMAND);
    return status;
}

}  // namespace

const Command replayCommand = {
    "replay",
    "replay FILE.pdn [--jobs N]",
    "check every game of a PDN file move by move",
    "Plays every game of the file with the game's own rules and prints, per game, its\n"
    "number, tags, move count, result and final position (FEN). A game that cannot be\n"
    "read or has a move that is not legal gets one line on stderr naming the game and\n"
    "the place; the other games are still replayed, and the status is then 1.\n"
    "  --jobs N   replay N games at once on N threads (default: the machine's cores);\n"
    "             the output is the same whatever N\n",
    false,
    &runReplay,
};
}  // namespace cli
