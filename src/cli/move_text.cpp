// Moves in display numbers.
#include "cli/move_text.h"

#include <cstring>
#include <vector>

#include "common/shown_text.h"
#include "engine/search.h"
#include "record/pdn_reader.h"
#include "record/replay.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"

namespace cli {

using namespace rules;

namespace {}  // namespace

std::string recordedMoveText(int first, int last) {
    return recordedMoveText(gamePosition, first, last);
}

// A record entry packs the origin cell in its high byte and the landing cell in its low byte:
// 0x2A33 is from cell 0x2A to cell 0x33. Cells become display numbers through geometry. The first
// entry gives both its squares, each later one only its landing square, so three squares such as
// 15x22x29 come from two entries. When first is greater than last the text is empty.
std::string recordedMoveText(const Position& position, int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k) {
        const Square from = Square(position.gameRecord.moves[k] >> 8),
                     to = Square(position.gameRecord.moves[k] & 0xFF);
        if (k == first) text = std::to_string(geometry.squareNumber[from]);
        text += isJump(from, to) ? "x" : "-";
        text += std::to_string(geometry.squareNumber[to]);
    }
    return text;
}

MoveStart moveStart() {
    return moveStart(gamePosition);
}

// The cells are copied, so the start survives the moves played afterwards. The count is kept as it
// is, which makes recorded + 1 the first entry of the next move.
MoveStart moveStart(const Position& position) {
    MoveStart start;
    std::memcpy(start.cells, position.board, sizeof position.board);
    start.recorded = position.gameRecord.count;
    return start;
}

std::string madeMoveText(const MoveStart& start) {
    return madeMoveText(start, gamePosition, engine::gameSearch);
}

std::string madeMoveText(const MoveStart& start, const Position& position, const engine::Search& search) {
    if (std::memcmp(start.cells, position.board, sizeof position.board) == 0) return "";
    // A count at the limit cannot show whether steps of this move were left out, so even a move
    // that exactly fills the record takes the two-ended form below.
    if (position.gameRecord.count < MAX_RECORDED_MOVES)
        return recordedMoveText(position, start.recorded + 1, position.gameRecord.count);
    // The last step of the turn ends the move; its start is the mover's square left empty
    // (none when a king's captures bring it back where it began).
    const Square to = Square(search.bestOrigin[1] + search.bestOffset[1]);
    // Only the bits under mask 6 are compared to tell the mover's pieces from the others; the
    // remaining bits of a cell are left out of the comparison.
    const int16_t side = int16_t(position.board[to] & 6);
    // Starting from the landing square covers the round trip: that square is not empty now, so the
    // loop skips it and the text becomes, for example, 15x15.
    Square from = to;
    bool captured = false;
    for (int n = 1; n <= geometry.playableCount; ++n) {
        const Square s = geometry.numberedSquare[n];
        // Only squares that held a piece and are empty now matter: the mover's own one is the
        // origin, one of the other side is a capture.
        if (start.cells[s] == EMPTY || position.board[s] != EMPTY) continue;
        if ((start.cells[s] & 6) == side)
            from = s;
        else
            captured = true;
    }
    return std::to_string(geometry.squareNumber[from]) + (captured ? "x" : "-") +
           std::to_string(geometry.squareNumber[to]);
}

bool playMoves(const std::string& moves, std::string& error) {
    // PDN movetext: move numbers, comments, variations and a result may stand among the moves.
    const std::vector<record::PdnGame> games = record::readPdn(moves, false);
    // Text in which the reader finds no game plays nothing and counts as success.
    if (games.empty()) return true;
    const record::PdnGame& game = games.front();
    // This must come before the next test, which would also refuse the text but blame tags or a
    // second game instead of the result.
    if (games.size() > 1 && game.tags.empty() && !game.result.empty()) {
        // A result ends a game: moves after it would be another one.
        error = "--moves: the result " + game.result + " comes before " +
                common::escapedText(games[1].moves.empty() ? "after it" : games[1].moves.front().text) +
                "; a result ends the moves";
        return false;
    }
    if (games.size() > 1 || !game.tags.empty()) {
        error = "--moves takes the moves of one game, without tags";
        return false;
    }
    // A reading error is refused before the first move, so the position is still untouched.
    if (!game.error.empty()) {
        error = "--moves: " + common::escapedText(game.error);
        return false;
    }
    for (const record::PdnMove& m : game.moves) {
        std::string why;
        // Moves are played one by one on the game's own position. When one fails, those before it
        // stay played; nothing is taken back.
        if (!record::playMove(rules::gamePosition, rules::gameLists, m, why)) {
            error = "move " + common::escapedText(m.text) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace cli
