// The game on the board as a PDN record.
#include "record/live_game.h"

#include <memory>

#include "record/fen.h"
#include "record/game_setup.h"
#include "record/replay.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/per_game.h"
#include "rules/play_options.h"
#include "rules/position.h"
#include "rules/shadow.h"

namespace record {

using namespace rules;

namespace {

struct Moves {
    std::vector<PdnMove> list;
    std::string startFen;    // where the moves start, when not at the set-up
    std::string earlier;     // the moves before that position
    bool endsAside = false;  // the record ends where PDN cannot go on: start from the board
};

// The moves so far become the comment; the game starts again from position.
void setAside(Moves& out, const Position& position) {
    for (const PdnMove& m : out.list) out.earlier += (out.earlier.empty() ? "" : " ") + m.text;
    out.list.clear();
    out.startFen = boardToFen(position);
}

// The record's entries grouped into complete moves, replayed from the start position on a
// position of its own. Where PDN cannot go on (a capture stopped half-way, one side
// twice), the moves start again from the position there.
Moves groupedMoves(const GameRecord& record, const std::vector<Author>& authors, Author sides[2],
                   int16_t liveSide) {
    Moves out;
    Position position;
    const std::unique_ptr<MoveLists> listsHeld = std::make_unique<MoveLists>();
    MoveLists& lists = *listsHeld;
    int16_t& sideToMove = position.sideToMove;
    const Geometry& g = geometry;
    startPosition(position);
    int16_t due = sideToMove;
    Square capturing = 0;  // the piece that must jump on, or 0
    for (int16_t k = 1; k <= record.count; ++k) {
        const Square from = Square(record.moves[k] >> 8), to = Square(record.moves[k] & 0xFF);
        const int16_t side = int16_t(position.board[from] & 6);
        const bool continues = capturing != 0 && from == capturing && isJump(from, to);
        if (!continues) {
            if (capturing != 0 || side != due) {
                sideToMove = side;
                setAside(out, position);
            }
            PdnMove m;
            m.squares.push_back(g.squareNumber[from]);
            m.text = std::to_string(g.squareNumber[from]);
            out.list.push_back(m);
            due = int16_t(6 - side);
        }
        sideToMove = side;
        if (makeMove(position, lists, from, to, 0) !=
            0) {  // cannot be: the game's own undo replays the same way
            if (out.list.back().squares.size() == 1) out.list.pop_back();
            out.endsAside = true;
            return out;
        }
        PdnMove& m = out.list.back();
        m.squares.push_back(g.squareNumber[to]);
        const bool jump = isJump(from, to);
        // Appended in two steps: GCC 12 with LTO takes the joined temporary for an overflow.
        m.text += jump ? 'x' : '-';
        m.text += std::to_string(g.squareNumber[to]);
        capturing = 0;
        if (jump && position.justCrowned == 0) {
            generatePieceMoves(position, lists, to);
            if (lists.moveList.capturesOnly == 1) capturing = to;
        }
        const Author a = size_t(k) < authors.size() ? authors[size_t(k)] : Author::Unknown;
        Author& s = sides[side == BLACK ? 0 : 1];
        if (a == Author::Player || (a == Author::Computer && s == Author::Unknown)) s = a;
    }
    out.endsAside = capturing != 0 || liveSide != due;
    return out;
}

}  // namespace

PdnGame liveGame(const Position& live, const std::vector<Author>& authors, Author sides[2]) {
    PdnGame game;
    sides[0] = sides[1] = Author::Unknown;
    GameSetup setup = currentSetup();
    game.result = positionResult(live);
    Moves moves = groupedMoves(live.gameRecord, authors, sides, live.sideToMove);
    if (moves.endsAside) setAside(moves, live);  // the board as it is
    game.moves = moves.list;
    if (!moves.startFen.empty()) {
        setup.fen = moves.startFen;
        game.comment = "earlier moves: " + moves.earlier;
    }
    game.tags.push_back({"Result", game.result});
    for (const PdnTag& t : setupTags(setup)) game.tags.push_back(t);
    return game;
}

}  // namespace record
