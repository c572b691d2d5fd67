// The game loop's commands that take more than a line.
#pragma once
#include "screen/input.h"

namespace play {

void showMovablePieces();
void stepLevel(common::KeyCode key);
void showInformationPages();
void showHelp();

}  // namespace play
