// The program's entry: start-up, then title screen and games until the user leaves.
#pragma once

namespace app {

// Runs the whole program; returns (or exits) when it ends.
void runProgram();

// Every module's state back to its start-of-program values (for tests).
void resetProgramState();

}  // namespace app
