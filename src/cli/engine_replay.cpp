// zuvik-engine replay: every game of a PDN file checked move by move with the game's rules.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/pdn_games.h"
#include "record/fen.h"
#include "record/game_setup.h"

namespace cli {
namespace {

const char COMMAND[] = "replay";

int runReplay(std::vector<std::string>& args) {
    if (args.size() != 1) return refuse("replay", "give one PDN file");
    const std::string path = args[0];
    int games = 0, refused = 0;
    const int status = forEachReplayedGame(
        COMMAND, path,
        [](record::PdnGame& game, record::GameSetup&) {
            const std::string* tagResult = game.tag("Result");
            const std::string result = !game.result.empty() ? game.result : tagResult ? *tagResult : "*";
            std::printf("game %d: %zu moves, result %s, final %s\n", game.number, game.moves.size(),
                        result.c_str(), record::boardToFen().c_str());
            for (const record::PdnTag& t : game.tags)
                std::printf("  [%s \"%s\"]\n", t.name.c_str(), t.value.c_str());
            return !std::ferror(stdout);  // a full disk stops the run, not the end
        },
        games, refused);
    std::printf("games %d: %d replayed, %d refused\n", games, games - refused, refused);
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
