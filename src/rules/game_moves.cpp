// Game moves: checked against the legal list, shown, recorded; undo replays the record.
#include "rules/game_moves.h"

#include "rules/step.h"
#include "rules/view.h"

namespace rules {

int16_t findMove(const Position& position, MoveLists& lists, Square from, Square to) {
    generateRootMoves(position, lists);
    const MoveList& moveList = lists.moveList;
    for (int16_t i = 1; i <= moveList.count; ++i) {
        if (moveList.origins[i] == from && (to < 0 || moveList.offsets[i] == to - from)) return i;
    }
    return 0;
}

int16_t makeMove(Position& position, MoveLists& lists, Square from, Square to, int16_t animate) {
    // A negative destination is findMove's "any move of the square", not a square: a
    // direction tried twice from the top row gets here, and must be refused.
    if (to < 0 || findMove(position, lists, from, to) == 0) return 1;
    const int16_t captured = lists.moveList.capturesOnly;
    Step step;
    makeStep(position, step, from, int16_t(to - from), captured == 1, (position.board[from] & BLACK) != 0);
    const int16_t piece = step.piece;
    const Square mid = step.over;
    position.justCrowned = step.crowned() ? 1 : 0;
    if (animate == 1) view().animateMove(from, to, piece, captured, mid);
    GameRecord& gameRecord = position.gameRecord;
    if (gameRecord.count < MAX_RECORDED_MOVES) {
        ++gameRecord.count;
        gameRecord.moves[gameRecord.count] = uint16_t(from * 256 + to);
    }
    return 0;
}

void replayRecord(Position& position, MoveLists& lists) {
    const int16_t n = position.gameRecord.count;
    // The set-up empties the record, leaving its moves, which each replayed move writes
    // again in its place.
    setUpGame(position);
    if (n == 0) return;
    int16_t& sideToMove = position.sideToMove;
    for (int16_t k = 1; k <= n; ++k) {
        const uint16_t e = position.gameRecord.moves[k];
        const Square from = Square(e >> 8), to = Square(e & 0xFF);
        const int16_t due = k == 1 ? BLACK : int16_t(6 - sideToMove);
        sideToMove = int16_t(position.board[from] & 6);
        if (makeMove(position, lists, from, to, 0) == 1) {
            // A bad entry naming an empty square must not leave a side code that is neither colour.
            if (sideToMove == 0) sideToMove = due;
            view().randomTones();
            return;
        }
    }
    sideToMove = int16_t(6 - sideToMove);
}

void undoMove(Position& position, MoveLists& lists) {
    if (position.gameRecord.count == 0) return;
    --position.gameRecord.count;
    replayRecord(position, lists);
    view().redrawBoard();
}

}  // namespace rules
