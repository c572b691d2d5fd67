// The games of a PDN file, each replayed with the game's rules before a command looks at it.
#pragma once
#include <functional>
#include <string>

#include "record/game_setup.h"
#include "record/pdn_reader.h"

namespace cli {

// Calls onGame for every game of the file that replays, until it returns false; a game that
// does not replay gets one line on stderr naming the file, the game and the place. Returns
// the status for the command: 0 when every game replayed and there was one, else 1 (a file
// that cannot be read too).
int forEachReplayedGame(const char* command, const std::string& path,
                        const std::function<bool(record::PdnGame&, record::GameSetup&)>& onGame, int& games,
                        int& refused);

}  // namespace cli
