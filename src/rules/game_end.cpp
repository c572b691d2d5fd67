// The end of the game in the three variants, announced on the panel.
#include "rules/game_end.h"

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/pieces.h"
#include "rules/play_options.h"
#include "rules/view.h"

namespace rules {

int16_t gameWinner() {
    generateRootMoves();
    countPieces();

    bool whiteWins;
    if (settings.variant == KingRace && pieceCount[WHITE_KING] + pieceCount[BLACK_KING] != 0) {
        whiteWins = pieceCount[WHITE_KING] != 0;
    } else if (moveList.count != 0) {
        return 0;
    } else {
        whiteWins = sideToMove == BLACK;
    }
    if (settings.variant == Kamikazi) whiteWins = !whiteWins;
    return whiteWins ? 2 : 1;
}

int16_t checkGameEnd() {
    const int16_t winner = gameWinner();
    if (winner == 0) return 0;
    view().announceWinner(winner == 2);
    playOptions.autoPlay = 0;
    return winner;
}

}  // namespace rules
