/*
 * Reads a PDN file game by game and passes on those that replay, so the file is never held as a
 * whole list of games here; games and refused are reset first and count as it goes.
 */
#include "cli/pdn_games.h"

#include <cstdio>
#include <fstream>

#include "record/replay.h"

namespace cli {

int forEachReplayedGame(const char* command, const std::string& path,
                        const std::function<bool(record::PdnGame&, record::GameSetup&)>& onGame, int& games,
                        int& refused) {
    games = refused = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zuvik-engine %s: cannot read %s\n", command, path.c_str());
        return 1;
    }
    record::PdnReader reader(in);
    record::PdnGame game;
    while (reader.next(game)) {
        ++games;
        record::GameSetup setup;
        std::string error;
        if (!record::replayGame(game, setup, error)) {
            ++refused;
            // Flushing first keeps the message after the output of earlier games when both streams
            // go to one place.
            std::fflush(stdout);
            std::fprintf(stderr, "zuvik-engine %s: %s: game %d: %s\n", command, path.c_str(), game.number,
                         error.c_str());
            continue;
        }
        // A callback that stops the walk makes the status 1, even if every game so far replayed.
        if (!onGame(game, setup)) return 1;
    }
    if (games == 0) std::fprintf(stderr, "zuvik-engine %s: %s holds no game\n", command, path.c_str());
    // One refused game in ten gives 1, although the other nine reached the callback.
    return refused == 0 && games > 0 ? 0 : 1;
}

}  // namespace cli
