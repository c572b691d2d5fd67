// Game moves: checked against the legal list, shown, recorded; undo replays the record.
#include "rules/record.h"

#include "rules/movegen.h"
#include "rules/step.h"
#include "rules/view.h"

namespace rules {

RecordState recordState;

int16_t findMove(Square from, Square to) {
    generateRootMoves();
    for (int16_t i = 1; i <= moveList.count; ++i) {
        if (moveList.origins[i] == from && (to < 0 || moveList.offsets[i] == to - from)) return i;
    }
    return 0;
}

int16_t makeMove(Square from, Square to, int16_t animate) {
    // A negative destination is findMove's "any move of the square", not a square: a
    // direction tried twice from the top row gets here, and must be refused.
    if (to < 0 || findMove(from, to) == 0) return 1;
    const int16_t captured = moveList.capturesOnly;
    Step step;
    makeStep(step, from, int16_t(to - from), captured == 1, (board[from] & BLACK) != 0);
    const int16_t piece = step.piece;
    const Square mid = step.over;
    justCrowned = step.crowned() ? 1 : 0;
    if (animate == 1) view().animateMove(from, to, piece, captured, mid);
    if (gameRecord.count < MAX_RECORDED_MOVES) {
        ++gameRecord.count;
        gameRecord.moves[gameRecord.count] = uint16_t(from * 256 + to);
    }
    return 0;
}

void replayRecord() {
    const int16_t n = gameRecord.count;
    setUpGame();
    if (n == 0) return;
    for (int16_t k = 1; k <= n; ++k) {
        const uint16_t e = gameRecord.moves[k];
        const Square from = Square(e >> 8), to = Square(e & 0xFF);
        const int16_t due = k == 1 ? BLACK : int16_t(6 - sideToMove);
        sideToMove = int16_t(board[from] & 6);
        if (makeMove(from, to, 0) == 1) {
            // A bad entry naming an empty square must not leave a side code that is neither colour.
            if (sideToMove == 0) sideToMove = due;
            view().randomTones();
            return;
        }
    }
    sideToMove = int16_t(6 - sideToMove);
}

void undoMove() {
    if (gameRecord.count == 0) return;
    --gameRecord.count;
    replayRecord();
    view().redrawBoard();
}

}  // namespace rules
