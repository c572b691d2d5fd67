// The game on the board as a PDN record.
#include "record/live_game.h"

#include <cstring>

#include "record/fen.h"
#include "record/game_setup.h"
#include "record/replay.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/per_game.h"
#include "rules/pieces.h"
#include "rules/play_options.h"
#include "rules/record.h"
#include "rules/shadow.h"

namespace record {

using namespace rules;

namespace {

// Everything a replay of the record touches, put back when it is done.
class SavedRules {
public:
    SavedRules()
        : settings_(settings),
          side_(sideToMove),
          crowned_(justCrowned),
          list_(moveList),
          base_(moveWindowBase),
          scan_(piecesToScan),
          seconds_(computerSeconds),
          computerMoves_(computerMoveCount),
          autoPlay_(playOptions.autoPlay),
          shadow_(shadow) {
        std::memcpy(board_, board, sizeof board);
        std::memcpy(&record_, &gameRecord, sizeof gameRecord);
        std::memcpy(origins_, originStack, sizeof originStack);
        std::memcpy(offsets_, offsetStack, sizeof offsetStack);
        std::memcpy(scores_, scoreStack, sizeof scoreStack);
        std::memcpy(counts_, pieceCount, sizeof pieceCount);
    }
    ~SavedRules() {
        settings = settings_;
        sideToMove = side_;
        justCrowned = crowned_;
        moveList = list_;
        moveWindowBase = base_;
        piecesToScan = scan_;
        computerSeconds = seconds_;
        computerMoveCount = computerMoves_;
        playOptions.autoPlay = autoPlay_;
        shadow = shadow_;
        std::memcpy(board, board_, sizeof board);
        std::memcpy(&gameRecord, &record_, sizeof gameRecord);
        std::memcpy(originStack, origins_, sizeof originStack);
        std::memcpy(offsetStack, offsets_, sizeof offsetStack);
        std::memcpy(scoreStack, scores_, sizeof scoreStack);
        std::memcpy(pieceCount, counts_, sizeof pieceCount);
    }
    const GameRecord& record() const { return record_; }
    int16_t side() const { return side_; }

private:
    GameSettings settings_;
    int16_t side_, crowned_;
    MoveList list_;
    int16_t base_, scan_;
    int32_t seconds_;
    int16_t computerMoves_, autoPlay_;
    Shadow shadow_;
    int16_t board_[BOARD_CELLS];
    GameRecord record_;
    int16_t origins_[MOVE_STACK_SIZE + 1], offsets_[MOVE_STACK_SIZE + 1], scores_[MOVE_STACK_SIZE + 1];
    int16_t counts_[6];
};

struct Moves {
    std::vector<PdnMove> list;
    std::string startFen;    // where the moves start, when not at the set-up
    std::string earlier;     // the moves before that position
    bool endsAside = false;  // the record ends where PDN cannot go on: start from the board
};

// The moves so far become the comment; the game starts again from the board.
void setAside(Moves& out) {
    for (const PdnMove& m : out.list) out.earlier += (out.earlier.empty() ? "" : " ") + m.text;
    out.list.clear();
    out.startFen = boardToFen();
}

// The record's entries grouped into complete moves, replayed from the start position.
// Where PDN cannot go on (a capture stopped half-way, one side twice), the moves start
// again from the position there.
Moves groupedMoves(const GameRecord& record, const std::vector<Author>& authors, Author sides[2],
                   int16_t liveSide) {
    Moves out;
    setUpGame();
    int16_t due = sideToMove;
    Square capturing = 0;  // the piece that must jump on, or 0
    for (int16_t k = 1; k <= record.count; ++k) {
        const Square from = Square(record.moves[k] >> 8), to = Square(record.moves[k] & 0xFF);
        const int16_t side = int16_t(board[from] & 6);
        const bool continues = capturing != 0 && from == capturing && isJump(from, to);
        if (!continues) {
            if (capturing != 0 || side != due) {
                sideToMove = side;
                setAside(out);
            }
            PdnMove m;
            m.squares.push_back(squareNumber[from]);
            m.text = std::to_string(squareNumber[from]);
            out.list.push_back(m);
            due = int16_t(6 - side);
        }
        sideToMove = side;
        if (makeMove(from, to, 0) != 0) {  // cannot be: the game's own undo replays the same way
            if (out.list.back().squares.size() == 1) out.list.pop_back();
            out.endsAside = true;
            return out;
        }
        PdnMove& m = out.list.back();
        m.squares.push_back(squareNumber[to]);
        const bool jump = isJump(from, to);
        m.text += (jump ? "x" : "-") + std::to_string(squareNumber[to]);
        capturing = 0;
        if (jump && justCrowned == 0) {
            generatePieceMoves(to);
            if (moveList.capturesOnly == 1) capturing = to;
        }
        const Author a = size_t(k) < authors.size() ? authors[size_t(k)] : Author::Unknown;
        Author& s = sides[side == BLACK ? 0 : 1];
        if (a == Author::Player || (a == Author::Computer && s == Author::Unknown)) s = a;
    }
    out.endsAside = capturing != 0 || liveSide != due;
    return out;
}

}  // namespace

PdnGame liveGame(const std::vector<Author>& authors, Author sides[2]) {
    PdnGame game;
    sides[0] = sides[1] = Author::Unknown;
    GameSetup setup = currentSetup();
    Moves moves;
    {
        SavedRules saved;
        game.result = positionResult();
        moves = groupedMoves(saved.record(), authors, sides, saved.side());
    }
    if (moves.endsAside) setAside(moves);  // the board as it is again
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
