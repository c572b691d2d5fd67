// One game: the game loop, the board cursor and the command keys.
#pragma once
#include <cstdint>

namespace play {

extern const char COMMAND_KEYS[];  // 52 characters, the last one RETURN
extern const int16_t CURSOR_DX[8];
extern const int16_t CURSOR_DY[8];

// The board cursor and its flashing.
struct PlayState {
    int16_t cursorColumn = 0;
    int16_t cursorRow = 0;
    int32_t flashPhase = 0;
};
extern PlayState playState;

// The information screens belong to the start-up layer above, which installs them; until
// it does, the game shows none.
class InfoScreens {
public:
    virtual ~InfoScreens() = default;
    virtual void showNotice(int16_t /*mode*/) {}
    virtual void showHelpPages() {}
    virtual void showAdvertPageOne(int16_t /*noWait*/) {}
    virtual int16_t showAdvertPageTwo(int16_t /*noWait*/) { return 0; }
    // 0 leaves the pages; anything else shows them again.
    virtual int16_t runOrderForm() { return 0; }
};
InfoScreens& infoScreens();
void installInfoScreens(InfoScreens& screens);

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

// The cursor, the mouse and the information screens (none) back to their start.
void resetPlayState();

}  // namespace play
