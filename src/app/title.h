// The title and options screen.
#pragma once

namespace app {

void runTitleScreen();
void showOptionsLine();
void drawTitleBorder();
void animateTitleBorder();

// The screen's texts, as written with putString.
extern const char TITLE_BANNER[];        // from (25, 3): banner, rights notice on row 5
extern const char TITLE_INTRODUCTION[];  // rows 7 to 16
extern const char TITLE_PROMPT[];        // row 18
extern const char TITLE_CREDIT[];        // the "!" line at (18, 4)

// The remembered tick phase of the border animation back to "none yet".
void resetTitleState();

}  // namespace app
