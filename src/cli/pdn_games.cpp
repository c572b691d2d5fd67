#include "cli/pdn_games.h"

#include <cstdio>
#include <istream>

#include "record/data_files.h"
#include "record/replay.h"

namespace cli {

int forEachReplayedGame(const char* command, const std::string& path,
                        const std::function<bool(record::PdnGame&, record::GameSetup&)>& onGame, int& games,
                        int& refused) {
    games = refused = 0;
    // A regular file only: a FIFO is never waited on, nor a device read without end.
    record::FileStream file;
    std::string problem;
    if (!file.open(path, true, problem)) {
        std::fprintf(stderr, "zuvik-engine %s: %s\n", command, problem.c_str());
        return 1;
    }
    std::istream in(&file);
    record::PdnReader reader(in);
    record::PdnGame game;
    while (reader.next(game)) {
        ++games;
        record::GameSetup setup;
        std::string error;
        if (!record::replayGame(game, setup, error)) {
            ++refused;
            std::fflush(stdout);
            std::fprintf(stderr, "zuvik-engine %s: %s: game %d: %s\n", command, path.c_str(), game.number,
                         error.c_str());
            continue;
        }
        if (!onGame(game, setup)) return 1;
    }
    if (games == 0) std::fprintf(stderr, "zuvik-engine %s: %s holds no game\n", command, path.c_str());
    return refused == 0 && games > 0 ? 0 : 1;
}

}  // namespace cli
