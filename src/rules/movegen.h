// Legal move generation into windows on three fixed stacks, with compulsory capture.
#pragma once
#include <cstdint>

#include "rules/position.h"

namespace rules {

// The longest list on any board we allow: a simple move joins a piece to an empty
// diagonal neighbour, and a W x H board has (W - 1) * (H - 1) such pairs of one colour,
// 81 on 10 x 10; a capture list holds at most 4 * 16 (piece, enemy and landing square
// are three distinct squares of the 50, each in at most four captures).
constexpr int MAX_LIST_MOVES = 81;
// Every ply's list lies above its parent's. The search enters plies 1 to 60 (1 is the
// root) and a capture at ply 60 writes its continuation list above that before the
// overflow test stops it: 61 lists of at most MAX_LIST_MOVES.
constexpr int MOVE_STACK_SIZE = 61 * MAX_LIST_MOVES;

// The current list: entries 1..count of the three windows (window[i] is the stack
// entry at base + i).
struct MoveList {
    int16_t* origins;
    int16_t* offsets;
    int16_t* scores;
    int16_t count;
    int16_t capturesOnly;
};

// The three stacks and the window on them. The game has one for its own moves, each
// search one of its own; its list points into it, so it is never copied.
struct MoveLists {
    int16_t originStack[MOVE_STACK_SIZE + 1] = {};
    int16_t offsetStack[MOVE_STACK_SIZE + 1] = {};
    int16_t scoreStack[MOVE_STACK_SIZE + 1] = {};
    MoveList moveList = {originStack, offsetStack, scoreStack, 0, 0};
    int16_t moveWindowBase = 0;
    int16_t piecesToScan = 0;

    MoveLists() = default;
    MoveLists(const MoveLists&) = delete;
    MoveLists& operator=(const MoveLists&) = delete;

    void resetMoveWindow() {  // window at the root
        moveWindowBase = 0;
        moveList.origins = originStack;
        moveList.offsets = offsetStack;
        moveList.scores = scoreStack;
    }
    // By +count before a child, -count after.
    void advanceMoveWindow(int16_t delta) {
        moveWindowBase = int16_t(moveWindowBase + delta);
        moveList.origins = originStack + moveWindowBase;
        moveList.offsets = offsetStack + moveWindowBase;
        moveList.scores = scoreStack + moveWindowBase;
    }
};

// The game's own lists: the player's moves, the game's end, the replays.
extern MoveLists gameLists;

// Stacks, list and window back to their start-of-program values.
void resetMoveLists(MoveLists& lists);

void generateBlackPiece(const Position& position, MoveLists& lists, Square s);
void generateWhitePiece(const Position& position, MoveLists& lists, Square s);
void generateBlackMoves(const Position& position, MoveLists& lists);
void generateWhiteMoves(const Position& position, MoveLists& lists);
void generatePieceMoves(const Position& position, MoveLists& lists, Square s);

// The whole list of the side to move.
inline void generateSideMoves(const Position& position, MoveLists& lists) {
    if (position.sideToMove == BLACK)
        generateBlackMoves(position, lists);
    else
        generateWhiteMoves(position, lists);
}

// The root list of the side to move, as every caller outside the search wants it: the
// windows at the root, no captures assumed, no limit on the scan.
inline void generateRootMoves(const Position& position, MoveLists& lists) {
    lists.resetMoveWindow();
    lists.moveList.capturesOnly = 0;
    lists.piecesToScan = -1;
    generateSideMoves(position, lists);
}

}  // namespace rules
