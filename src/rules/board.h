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
extern GameSettings settings;

constexpr int BOARD_CELLS = 400;
constexpr int PLAYABLE_CAPACITY = 200;

extern int16_t board[BOARD_CELLS];
extern int16_t sideToMove;

extern int16_t lastSquare;
extern int16_t stepUpLeft, stepUpRight, stepDownLeft, stepDownRight;
extern int16_t jumpUpLeft, jumpUpRight, jumpDownLeft, jumpDownRight;
extern int16_t crownRow[BOARD_CELLS];
extern int16_t squareNumber[BOARD_CELLS];
// 1-based, followed by 6 sentinel entries holding Square 1 (a border cell).
extern Square playableSquares[1 + PLAYABLE_CAPACITY + 6];
extern int16_t playableCount;
extern Square numberedSquare[1 + PLAYABLE_CAPACITY];

struct Corner {
    Square anchor, along, inner, flank;
};
struct CornerSquares {
    Corner topLeft, topRight, bottomLeft, bottomRight;
    Square topDoubleCorner[2];  // anchor, flank; (0, 0) when there is none
    Square bottomDoubleCorner[2];
};
extern CornerSquares corners;

// A game that starts from a given position (a loaded record) instead of the men's set-up:
// while given, every set-up, and so every undo, puts these pieces and this side on the board.
struct GameStart {
    bool given = false;
    int16_t cells[BOARD_CELLS] = {};
    int16_t side = BLACK;
};
extern GameStart gameStart;

Square squareAt(int16_t column, int16_t row);
void defaultMen();
void setUpGame();

// Settings, board, record, move stacks and counters back to their start-of-program values.
void resetRulesState();

}  // namespace rules
