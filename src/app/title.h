// The title and options screen.
#pragma once

namespace app {

void runTitleScreen();
void showOptionsLine();
void drawTitleBorder();
void animateTitleBorder();

}  // namespace app
