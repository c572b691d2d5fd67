// A position: the cells, their shadow bitboard, the piece counts, the side to move and the
// game record, in one value. The game keeps one for the whole run; a replay or a tool
// works on a copy or a position of its own, all sharing the set-up's geometry.
#pragma once
#include <cstdint>

#include "rules/board.h"

namespace rules {

// The shadow bitboard: the playable squares of any board shape as bits of one word, kept
// in step with the cells by the one step (rules/step.h), so a side's moves are found with
// a few shifts.
struct Shadow {
    uint64_t black = 0, white = 0, kings = 0;
};

constexpr int16_t MAX_RECORDED_MOVES = 1997;

struct GameRecord {
    int16_t count = 0;
    uint16_t moves[MAX_RECORDED_MOVES + 1] = {};  // 1-based: origin << 8 | destination
};

struct Position {
    int16_t board[BOARD_CELLS] = {};
    Shadow shadow{};
    // Indexed by piece code 2..5 (BLACK_MAN, BLACK_KING, WHITE_MAN, WHITE_KING): the pieces
    // of each kind on the board, as last counted (the search keeps them up to date).
    int16_t pieceCount[6] = {};
    int16_t sideToMove{};
    // Whether the last game move crowned its piece.
    int16_t justCrowned{};
    GameRecord gameRecord{};
};

// The game's position: the one the screen shows and the player and the computer play on.
extern Position gamePosition;

// The pieces of each kind on the cells, into counts (indexed by piece code).
void countPieces(const int16_t (&board)[BOARD_CELLS], int16_t (&counts)[6]);
// pieceCount recounted from the cells.
inline void countPieces(Position& position) {
    countPieces(position.board, position.pieceCount);
}

}  // namespace rules
