// The program's entry: start-up, then title screen and games until the user leaves.
#pragma once
#include "engine/search_watcher.h"
#include "rules/view.h"

namespace app {

// Runs the whole program with the game's view and watcher; returns (or exits) when it ends.
void runProgram();
// The same with another view of the board and another watcher of the game's search (e.g.
// one that also checks every search).
void runProgramWith(rules::View& view, engine::SearchWatcher& watcher);
// The same, but the first game starts straight after the start-up, without the title
// screen (a kept or loaded game to play on from).
void runProgramIntoGame();

// The start-up notice's display question answered for the player (from --adapter): 0
// leaves it to the player; 1, 2, 3 choose CGA, EGA, VGA, and the notice then waits for
// SPACE as it does when it asks nothing.
void answerNotice(int adapter);

// Every module's state back to its start-of-program values (for tests).
void resetProgramState();

}  // namespace app
