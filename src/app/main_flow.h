// The program's entry: start-up, then title screen and games until the user leaves.
#pragma once

namespace app {

// Runs the whole program; returns (or exits) when it ends.
void runProgram();
// The same, but the first game starts straight after the start-up, without the title
// screen (a kept or loaded game to play on from).
void runProgramIntoGame();

// Every module's state back to its start-of-program values (for tests).
void resetProgramState();

}  // namespace app
