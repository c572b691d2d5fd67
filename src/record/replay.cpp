// Playing recorded moves with the game's own rules.
#include "record/replay.h"

#include <memory>
#include <vector>

#include "record/fen.h"
#include "rules/board.h"
#include "rules/game_end.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/shadow.h"
#include "rules/step.h"

namespace record {

using namespace rules;

namespace {

// Turns recorded moves, given as square numbers, into steps and jumps on a Position, each checked
// by the rules' own move generator. replayGame and replayOnSettings run the same course: tags to
// set-up, set-up to start position, then playMove for the moves in order, stopping at the first
// failure. The lists argument is scratch that the next generator call overwrites, so what is
// needed longer is copied out. playMove works on the caller's position itself, so steps made
// before a failure stay on the board.
bool isStep(Square from, Square to) {
    const int d = to - from;
    const Geometry& g = geometry;
    return d == g.stepUpLeft || d == g.stepUpRight || d == g.stepDownLeft || d == g.stepDownRight;
}

// The ways the piece on from can jump, jump after jump, to land on to; two found are
// enough to know that the notation does not say which. Each jump is tried on a copy.
void jumpPaths(const Position& position, MoveLists& lists, Square from, Square to, std::vector<Square>& path,
               std::vector<std::vector<Square>>& found) {
    // One piece's list with capturesOnly 1 holds its jumps alone; a piece with nothing but steps
    // ends the search here.
    generatePieceMoves(position, lists, from);
    if (lists.moveList.capturesOnly != 1) return;
    std::vector<Square> landings;
    // Copied out first, because makeMove and the deeper calls rebuild lists while this loop still
    // runs.
    for (int16_t i = 1; i <= lists.moveList.count; ++i)
        landings.push_back(Square(from + lists.moveList.offsets[i]));
    for (const Square landing : landings) {
        if (found.size() > 1) return;
        Position trial = position;
        // makeMove leaves sideToMove alone, so the deeper call still generates for the capturing
        // side.
        if (makeMove(trial, lists, from, landing, 0) != 0) continue;
        path.push_back(landing);
        // Reaching to ends a path even when another jump is possible there; playMove then refuses
        // the move as unfinished. A man crowned on the way stops, so its path is dropped.
        if (landing == to)
            found.push_back(path);
        else if (trial.justCrowned == 0)
            jumpPaths(trial, lists, landing, to, path, found);
        // found keeps its own copy of the path; removing the landing gives the next one the same
        // beginning.
        path.pop_back();
    }
}

// Index 0 gives "1.", 1 gives "1..." and 2 gives "2.".
std::string moveNumberText(size_t index) {
    return std::to_string(index / 2 + 1) + (index % 2 == 0 ? "." : "...");
}

}  // namespace

bool playMove(Position& position, MoveLists& lists, const PdnMove& move, std::string& error) {
    const Geometry& g = geometry;
    // Both are references, so they show the state left by the latest makeMove or generator call,
    // not the one at entry.
    const int16_t& justCrowned = position.justCrowned;
    const MoveList& moveList = lists.moveList;
    // All numbers are checked before the first step, since they index numberedSquare below and a
    // bad one must leave the position untouched.
    for (int n : move.squares) {
        if (n < 1 || n > g.playableCount) {
            error = "there is no square " + std::to_string(n) + " on this board (1 to " +
                    std::to_string(g.playableCount) + ")";
            return false;
        }
    }
    const int16_t side = position.sideToMove;
    const std::string illegal = std::string("not a legal move for ") + (side == BLACK ? "Black" : "White");
    Square at = g.numberedSquare[move.squares[0]];
    size_t steps = 0;
    bool jumped = false;
    for (size_t i = 1; i < move.squares.size(); ++i) {
        const Square target = g.numberedSquare[move.squares[i]];
        std::vector<Square> landings{target};
        if (move.capture && isStep(at, target)) {
            error = move.text + " is a step, not a capture: it is written with '-'";
            return false;
        }
        if (!isStep(at, target) && !isJump(at, target)) {
            // A capture written by its ends only ("15x29"): its jumps are found on the board.
            std::vector<std::vector<Square>> found;
            std::vector<Square> path;
            jumpPaths(position, lists, at, target, path, found);
            if (found.empty()) {
                error = illegal;
                return false;
            }
            if (found.size() > 1) {
                error = "more than one capture goes there: give every square it lands on";
                return false;
            }
            // The single path found replaces the far end, and the loop below plays it jump by jump
            // as if every landing had been written.
            landings = found.front();
        }
        for (const Square to : landings) {
            // Each jump takes an entry of its own. makeMove would play on without recording once
            // the record is full, so the limit is tested before the board changes.
            if (position.gameRecord.count >= MAX_RECORDED_MOVES) {
                error = "the game is longer than the " + std::to_string(MAX_RECORDED_MOVES) +
                        " steps a game record holds";
                return false;
            }
            if (steps > 0 && !isJump(at, to)) {
                error = "only a capture goes on past its first landing";
                return false;
            }
            // The game's own rule: a jump goes on only while the piece, not just crowned, can jump.
            if (steps > 0 && !jumpGoesOn(position, lists, jumped, justCrowned == 1, at)) {
                error = "the move ends on " + std::to_string(g.squareNumber[at]) +
                        (justCrowned == 1 ? " (a man crowned by a jump stops there)" : "");
                return false;
            }
            if (makeMove(position, lists, at, to, 0) != 0) {
                // findMove must run first: it refreshes the list that capturesOnly is read from.
                // No move for this piece in a captures-only list means another piece has to jump.
                const bool mustJump = findMove(position, lists, at, -1) == 0 && moveList.capturesOnly == 1;
                error = illegal + (mustJump && steps == 0 ? " (a capture is due)" : "");
                return false;
            }
            ++steps;
            jumped = isJump(at, to);
            at = to;
        }
    }
    // This test comes before the side changes, because generatePieceMoves generates for
    // sideToMove.
    if (jumped && justCrowned == 0) {
        generatePieceMoves(position, lists, at);
        if (moveList.capturesOnly == 1) {
            error = "the capture must go on";
            return false;
        }
    }
    position.sideToMove = int16_t(6 - side);
    return true;
}

namespace {

// Every move of the game on position, set up at its start.
bool replayMoves(Position& position, MoveLists& lists, const PdnGame& game, std::string& error) {
    // With White to move first, index 0 is numbered as 1, "1...", and the next move becomes "2.".
    const size_t whiteFirst = position.sideToMove == WHITE ? 1 : 0;
    for (size_t i = 0; i < game.moves.size(); ++i) {
        const PdnMove& m = game.moves[i];
        std::string why;
        if (!playMove(position, lists, m, why)) {
            error = "move " + moveNumberText(i + whiteFirst) + " " + m.text + " at line " +
                    std::to_string(m.line) + ", column " + std::to_string(m.column) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

bool replayGame(Position& position, MoveLists& lists, const PdnGame& game, GameSetup& setup,
                std::string& error) {
    // An error already stored in the game is passed on before the set-up or the position is
    // touched.
    if (!game.error.empty()) {
        error = game.error;
        return false;
    }
    if (!setupFromTags(game, setup, error) || !startFrom(position, setup, error)) {
        error = "line " + std::to_string(game.line) + ": " + error;
        return false;
    }
    return replayMoves(position, lists, game, error);
}

bool replayOnSettings(Position& position, MoveLists& lists, const PdnGame& game, GameSetup& setup,
                      std::string& error) {
    if (!game.error.empty()) {
        error = game.error;
        return false;
    }
    if (!setupFromTags(game, setup, error) || !startOn(position, setup, error)) {
        error = "line " + std::to_string(game.line) + ": " + error;
        return false;
    }
    return replayMoves(position, lists, game, error);
}

bool startOn(Position& position, const GameSetup& setup, std::string& error) {
    // This runs even when there is a FEN: it empties the record and lays out the border cells
    // before applyFen gets the position.
    startPosition(position);
    return setup.fen.empty() || applyFen(position, setup.fen, error);
}

std::string positionResult(const Position& position) {
    const std::unique_ptr<MoveLists> lists = std::make_unique<MoveLists>();
    int16_t counts[6];
    const int16_t winner = gameWinner(position, *lists, counts);
    return winner == 1 ? "1-0" : winner == 2 ? "0-1" : "*";
}

}  // namespace record
