// One game: the game loop, the board cursor and the command keys.
#pragma once
#include <cstdint>

namespace play {

extern const char COMMAND_KEYS[];  // 52 characters, the last one RETURN
extern const int16_t CURSOR_DX[8];
extern const int16_t CURSOR_DY[8];

extern int16_t cursorColumn;
extern int16_t cursorRow;
extern int32_t flashPhase;

// The information screens belong to the start-up layer above; it wires them in.
// A null entry is skipped.
struct InfoScreens {
    void (*showNotice)(int16_t mode) = nullptr;
    void (*showHelpPages)() = nullptr;
    void (*showAdvertPageOne)(int16_t noWait) = nullptr;
    int16_t (*showAdvertPageTwo)(int16_t noWait) = nullptr;
    int16_t (*runOrderForm)() = nullptr;
};
extern InfoScreens infoScreens;

// Whoever keeps the games (main wires the record keeper in); a null entry is skipped.
struct GameHooks {
    void (*started)() = nullptr;      // after the set-up, before the cursor and the screen
    void (*passed)() = nullptr;       // at the start of every pass
    void (*playerMoved)() = nullptr;  // after the player's complete move
    void (*left)() = nullptr;         // the game is left, however (closing the window too)
};
extern GameHooks gameHooks;

// Returns with lastKey 27 (ESC), 3 (Ctrl-C) or 'q' (the menu's QUIT).
void runGame();

void resetPlayState();

}  // namespace play
