// The board model: settings, cells, side codes, geometry and display numbering.
// This is the one rules header the screen layer reads.
#pragma once
#include <cstdint>

namespace rules {

using Square = int16_t;

// Cell values; bit 0 marks a king, bit 1 Black, bit 2 White.
constexpr int16_t OFF_BOARD = -8;
constexpr int16_t EMPTY = 0;
constexpr int16_t BLACK_MAN = 2;
constexpr int16_t BLACK_KING = 3;
constexpr int16_t WHITE_MAN = 4;
constexpr int16_t WHITE_KING = 5;

// Side codes; the opponent of s is 6 - s.
constexpr int16_t BLACK = 2;
constexpr int16_t WHITE = 4;

enum Variant : int16_t { Normal = 0, Kamikazi = 1, KingRace = 2 };

struct GameSettings {
    int16_t width = 8;
    int16_t height = 8;
    int16_t menPerSide = 12;
    int16_t cornerShape = 0;
    int16_t variant = Normal;
    int16_t stride = 10;        // derived: width + 2
    int16_t standardBoard = 1;  // derived: 8 x 8 with cornerShape 0
};

constexpr int BOARD_CELLS = 400;
constexpr int PLAYABLE_CAPACITY = 200;

struct Corner {
    Square anchor, along, inner, flank;
};
struct CornerSquares {
    Corner topLeft, topRight, bottomLeft, bottomRight;
    Square topDoubleCorner[2];  // anchor, flank; (0, 0) when there is none
    Square bottomDoubleCorner[2];
};

// The set-up's geometry: worked out from the settings by setUpGame, and only read while
// a game or a search runs, so any number of positions of the same settings share it.
struct Geometry {
    int16_t lastSquare{};
    int16_t stepUpLeft{};
    int16_t stepUpRight{};
    int16_t stepDownLeft{};
    int16_t stepDownRight{};
    int16_t jumpUpLeft{};
    int16_t jumpUpRight{};
    int16_t jumpDownLeft{};
    int16_t jumpDownRight{};
    int16_t crownRow[BOARD_CELLS] = {};
    int16_t squareNumber[BOARD_CELLS] = {};
    // 1-based, followed by 6 sentinel entries holding Square 1 (a border cell).
    Square playableSquares[1 + PLAYABLE_CAPACITY + 6] = {};
    int16_t playableCount{};
    Square numberedSquare[1 + PLAYABLE_CAPACITY] = {};
    CornerSquares corners{};
};
extern GameSettings settings;
extern Geometry geometry;

// A jump's offset on the current board, in any of the four directions.
inline bool isJumpOffset(int offset) {
    const Geometry& g = geometry;
    return offset == g.jumpUpLeft || offset == g.jumpUpRight || offset == g.jumpDownLeft ||
           offset == g.jumpDownRight;
}
inline bool isJump(Square from, Square to) {
    return isJumpOffset(to - from);
}

// A game that starts from a given position (a loaded record) instead of the men's set-up:
// while given, every set-up, and so every undo, puts these pieces and this side on the board.
struct GameStart {
    bool given = false;
    int16_t cells[BOARD_CELLS] = {};
    int16_t side = BLACK;
};
extern GameStart gameStart;

struct Position;

Square squareAt(int16_t column, int16_t row);
void defaultMen();
// The geometry for the current settings (the shadow's layout included).
void setUpGeometry();
// A new game's position on the current geometry: the men's set-up (or the given start),
// an empty record, Black to move unless the start says otherwise.
void startPosition(Position& position);
// A new game: the geometry, the computer's time accounting cleared, the play goes on by
// keys (autoPlay off), and position at the start.
void setUpGame(Position& position);

// Settings, play options, random source, board, record, move stacks and counters back to
// their start-of-program values, with the quiet view.
void resetRulesState();

}  // namespace rules
