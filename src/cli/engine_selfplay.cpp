// zuvik-engine selfplay: the computer's turn against itself, checking after every search
// that the position is exactly as the search found it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_watcher.h"
#include "cli/move_text.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/position.h"
#include "engine/position_snapshot.h"
#include "engine/search.h"
#include "engine/turn.h"
#include "rules/board.h"
#include "rules/game_end.h"
#include "rules/game_moves.h"
#include "rules/per_game.h"
#include "rules/play_options.h"

namespace cli {
namespace {

using namespace rules;

int gameNumber = 0;
int searchesChecked = 0;
double searchSeconds = 0;

// The engine's watcher, checking after every search that the position is as it was.
class CheckedWatcher : public EngineWatcher {
public:
    void searchStarts() override {
        EngineWatcher::searchStarts();
        start_ = std::chrono::steady_clock::now();
        before_.take(engine::gameSearch);
    }
    void searchEnded(const engine::SearchProgress& progress) override {
        EngineWatcher::searchEnded(progress);
        searchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        ++searchesChecked;
        const char* what = before_.changed(engine::gameSearch);
        if (!what) return;
        std::fflush(stdout);
        std::fprintf(
            stderr,
            "zuvik-engine selfplay: MISMATCH: the search in game %d after %d recorded moves changed %s\n",
            gameNumber, gamePosition.gameRecord.count, what);
        std::exit(3);
    }

private:
    std::chrono::steady_clock::time_point start_;
    engine::PositionSnapshot before_;
};

int runSelfplay(std::vector<std::string>& args) {
    OptionReader options(args);
    int32_t games = 0, level = 0, iq = 20, maxMoves = 300;
    const bool haveGames = options.number("--games", 1, 100000, games);
    const bool haveLevel = options.number("--level", 0, 10, level);
    const bool haveIq = options.number("--iq", 0, 32767, iq);
    options.number("--max-moves", 1, 1990, maxMoves);
    if (!options.ok()) return refuse("selfplay", options.error());
    if (!haveGames) return refuse("selfplay", "--games N is required");
    if (haveLevel && haveIq) return refuse("selfplay", "give --level L or --iq N, not both");
    const std::vector<std::string> positionArgs = args;
    {
        std::vector<std::string> probe = positionArgs;
        int status = 0;
        if (!takePosition("selfplay", probe, status)) return status;
    }

    CheckedWatcher checked;
    checked.setProgress(engineWatcher().progress());
    engine::gameSearch.watchWith(&checked);
    double turnSeconds = 0;
    int32_t tickSeconds = 0;
    int turns = 0;
    int wins[3] = {0, 0, 0};
    for (gameNumber = 1; gameNumber <= games; ++gameNumber) {
        std::vector<std::string> position = positionArgs;
        std::string error;
        setUpPosition(position, error);
        playOptions.bookUse = positionIsSetUp() ? 1 : 0;  // the book starts from the set-up
        playOptions.level = level;
        if (!haveLevel) engine::gameSearch.IQ = int16_t(iq);
        std::string line;
        int moves = 0;
        int16_t result = 0;
        while ((result = checkGameEnd(gamePosition, gameLists)) == 0 && moves < maxMoves) {
            const MoveStart before = moveStart();
            const auto start = std::chrono::steady_clock::now();
            engine::computerTurn(engine::gameSearch);
            turnSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::string made = madeMoveText(before);
            if (made.empty()) break;  // nothing moved: the turn found the game over
            ++turns;
            ++moves;
            if (moves > 1) line += ' ';
            line += made;
            gamePosition.sideToMove = int16_t(6 - gamePosition.sideToMove);
        }
        tickSeconds += perGameState.computerSeconds;
        if (result == 0) result = checkGameEnd(gamePosition, gameLists);
        ++wins[result];
        std::printf("game %d: %s\n", gameNumber, line.c_str());
        if (result == 0)
            std::printf("result %d: unfinished after %d moves\n", gameNumber, moves);
        else
            std::printf("result %d: %s wins after %d moves\n", gameNumber, result == 2 ? "White" : "Black",
                        moves);
        if (!outputWritten()) {
            engine::gameSearch.watchWith(&engineWatcher());
            return outputFailed("selfplay");
        }
    }
    engine::gameSearch.watchWith(&engineWatcher());
    std::printf("games %d: Black %d, White %d, unfinished %d\n", games, wins[1], wins[2], wins[0]);
    std::printf("searches checked %d\n", searchesChecked);
    if (turns > 0)
        std::printf("mean seconds per move %.3f (wall), %.3f (the game's own count of whole seconds)\n",
                    turnSeconds / turns, double(tickSeconds) / turns);
    if (searchesChecked > 0)
        std::printf("mean seconds per search %.3f (wall)\n", searchSeconds / searchesChecked);
    return 0;
}

}  // namespace

const Command selfplayCommand = {
    "selfplay",
    "selfplay --games N [--level L | --iq N] [--max-moves M] [position options]",
    "the computer against itself, checked",
    "The computer plays both sides from the position, N games; prints each game's\n"
    "moves and its result, and stops with status 3 if a search leaves the board,\n"
    "the side to move, the piece counts or the positional sum changed. The opening\n"
    "book applies when the position is the standard game's set-up.\n"
    "  --games N       games to play (1 to 100000)\n"
    "  --level L       the computer's level, 0 to 10 (real thinking time; default 0)\n"
    "  --iq N          level 0 with effort limit N (default 20)\n"
    "  --max-moves M   moves after which a game counts as unfinished (default 300)\n",
    true,
    &runSelfplay,
};
}  // namespace cli
