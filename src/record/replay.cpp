// Playing recorded moves with the game's own rules.
#include "record/replay.h"

#include "rules/board.h"
#include "rules/game_end.h"
#include "rules/movegen.h"
#include "rules/record.h"

namespace record {

using namespace rules;

namespace {

bool isJump(Square from, Square to) {
    const int d = to - from;
    return d == jumpUpLeft || d == jumpUpRight || d == jumpDownLeft || d == jumpDownRight;
}

std::string moveNumberText(size_t index) {
    return std::to_string(index / 2 + 1) + (index % 2 == 0 ? "." : "...");
}

}  // namespace

bool playMove(const PdnMove& move, std::string& error) {
    for (int n : move.squares) {
        if (n < 1 || n > playableCount) {
            error = "there is no square " + std::to_string(n) + " on this board (1 to " +
                    std::to_string(playableCount) + ")";
            return false;
        }
    }
    const int16_t side = sideToMove;
    for (size_t i = 0; i + 1 < move.squares.size(); ++i) {
        const Square from = numberedSquare[move.squares[i]], to = numberedSquare[move.squares[i + 1]];
        if (gameRecord.count >= MAX_RECORDED_MOVES) {
            error = "the game is longer than the " + std::to_string(MAX_RECORDED_MOVES) +
                    " steps a game record holds";
            return false;
        }
        if (i > 0 && !isJump(from, to)) {
            error = "only a capture goes on past its first landing";
            return false;
        }
        if (makeMove(from, to, 0) != 0) {
            const bool mustJump = findMove(from, -1) == 0 && moveList.capturesOnly == 1;
            error = std::string("not a legal move for ") + (side == BLACK ? "Black" : "White") +
                    (mustJump && i == 0 ? " (a capture is due)" : "");
            return false;
        }
        if (i + 2 == move.squares.size() && isJump(from, to) && justCrowned == 0) {
            generatePieceMoves(to);
            if (moveList.capturesOnly == 1) {
                error = "the capture must go on";
                return false;
            }
        }
    }
    sideToMove = int16_t(6 - side);
    return true;
}

bool replayGame(const PdnGame& game, GameSetup& setup, std::string& error) {
    if (!game.error.empty()) {
        error = game.error;
        return false;
    }
    if (!setupFromTags(game, setup, error) || !startFrom(setup, error)) {
        error = "line " + std::to_string(game.line) + ": " + error;
        return false;
    }
    const size_t whiteFirst = sideToMove == WHITE ? 1 : 0;
    for (size_t i = 0; i < game.moves.size(); ++i) {
        const PdnMove& m = game.moves[i];
        std::string why;
        if (!playMove(m, why)) {
            error = "move " + moveNumberText(i + whiteFirst) + " " + m.text + " at line " +
                    std::to_string(m.line) + ", column " + std::to_string(m.column) + ": " + why;
            return false;
        }
    }
    return true;
}

std::string positionResult() {
    const int16_t winner = gameWinner();
    return winner == 1 ? "1-0" : winner == 2 ? "0-1" : "*";
}

}  // namespace record
