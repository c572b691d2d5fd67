// Legal move generation into windows on three fixed stacks, with compulsory capture.
#pragma once
#include <cstdint>
#include "rules/board.h"

namespace rules {

// Every ply's list lies above its parent's; see movegen.cpp for why this size is enough.
constexpr int MOVE_STACK_SIZE = 6600;

extern int16_t originStack[MOVE_STACK_SIZE + 1];
extern int16_t offsetStack[MOVE_STACK_SIZE + 1];
extern int16_t scoreStack[MOVE_STACK_SIZE + 1];

// The current list: entries 1..count of the three windows (window[i] is the stack
// entry at base + i).
struct MoveList {
    int16_t* origins;
    int16_t* offsets;
    int16_t* scores;
    int16_t count;
    int16_t capturesOnly;
};
extern MoveList moveList;
extern int16_t moveWindowBase;
extern int16_t piecesToScan;

void resetMoveWindow();                 // window at the root
void advanceMoveWindow(int16_t delta);  // by +count before a child, -count after

void generateBlackPiece(Square s);
void generateWhitePiece(Square s);
void generateBlackMoves();
void generateWhiteMoves();
void generatePieceMoves(Square s);

}  // namespace rules
