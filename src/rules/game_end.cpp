// The end of the game in the three variants, announced on the panel.
#include "rules/game_end.h"

#include "rules/board.h"
#include "rules/play_options.h"
#include "rules/view.h"

namespace rules {

// Decides whether the game is over and who has won. gameWinner lists the moves of the side to move
// and counts the pieces; checkGameEnd keeps those counts in the position and acts on a win.
int16_t gameWinner(const Position& position, MoveLists& lists, int16_t (&counts)[6]) {
    generateRootMoves(position, lists);
    countPieces(position.board, counts);

    bool whiteWins;
    if (settings.variant == KingRace && counts[WHITE_KING] + counts[BLACK_KING] != 0) {
        whiteWins = counts[WHITE_KING] != 0;
    } else if (lists.moveList.count != 0) {
        return 0;
    } else {
        whiteWins = position.sideToMove == BLACK;
    }
    // Kamikazi reverses the outcome: Black to move with no moves gives whiteWins true, turned to
    // false, so Black wins with 1.
    if (settings.variant == Kamikazi) whiteWins = !whiteWins;
    return whiteWins ? 2 : 1;
}

int16_t checkGameEnd(Position& position, MoveLists& lists, View& view, PlayOptions& options) {
    const int16_t winner = gameWinner(position, lists, position.pieceCount);
    if (winner == 0) return 0;
    view.announceWinner(winner == 2);
    options.autoPlay = 0;
    return winner;
}

int16_t checkGameEnd(Position& position, MoveLists& lists) {
    return checkGameEnd(position, lists, view(), playOptions);
}

}  // namespace rules
