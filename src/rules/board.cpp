// The board model: geometry, numbering, corner squares and the set-up of a new game.
#include "rules/board.h"

#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/per_game.h"
#include "rules/play_options.h"
#include "rules/position.h"
#include "rules/random.h"
#include "rules/shadow.h"
#include "rules/view.h"

namespace rules {

// Holds the settings, geometry and start shared by the rules, and builds a new game from them. The
// board is a flat array with a border one cell wide, so a move is one added offset and a step over
// the edge meets OFF_BOARD. setUpGeometry derives the geometry from settings and has to run again
// when they change, before startPosition, which reads it. setUpGame does both in that order.
GameSettings settings;
Geometry geometry;
GameStart gameStart;

// With stride 10, column 2 of row 1 is cell 12. The stride must already match the width.
Square squareAt(int16_t column, int16_t row) {
    return int16_t(row * settings.stride + column);
}

// Fills all rows but two, half the cells of each: 8 x 8 gives 6 / 2 * 8 / 2 = 12.
void defaultMen() {
    settings.menPerSide = int16_t((settings.height - 2) / 2 * settings.width / 2);
}

namespace {

void setGeometry(Geometry& g) {
    // The border adds two columns. A width of 8 gives stride 10, steps of -11, -9, 9 and 11, and
    // lastSquare 99.
    const int16_t stride = int16_t(settings.width + 2);
    settings.stride = stride;
    g.lastSquare = int16_t((settings.height + 2) * stride - 1);
    g.stepUpLeft = int16_t(-(stride + 1));
    g.stepUpRight = int16_t(1 - stride);
    g.stepDownLeft = int16_t(stride - 1);
    g.stepDownRight = int16_t(stride + 1);
    g.jumpUpLeft = int16_t(2 * g.stepUpLeft);
    g.jumpUpRight = int16_t(2 * g.stepUpRight);
    g.jumpDownLeft = int16_t(2 * g.stepDownLeft);
    g.jumpDownRight = int16_t(2 * g.stepDownRight);
}

// The cells of an empty board, border included: every cell up to lastSquare.
void markCells(int16_t* board) {
    const int16_t w = settings.width, h = settings.height;
    for (int16_t c = 1; c <= w; ++c) {
        board[squareAt(c, 0)] = OFF_BOARD;
        board[squareAt(c, int16_t(h + 1))] = OFF_BOARD;
        // With cornerShape 0, cell (1, 1) has an even sum and is off the board, while row 1,
        // column 2 is playable.
        for (int16_t r = 1; r <= h; ++r)
            board[squareAt(c, r)] = ((r + c) & 1) == settings.cornerShape ? OFF_BOARD : EMPTY;
    }
    for (int16_t r = 0; r <= h + 1; ++r) {
        board[squareAt(0, r)] = OFF_BOARD;
        board[squareAt(int16_t(w + 1), r)] = OFF_BOARD;
    }
}

void markRows(Geometry& g) {
    const int16_t w = settings.width, h = settings.height;
    for (int16_t c = 1; c <= w; ++c) {
        for (int16_t r = 1; r <= h; ++r) {
            const Square s = squareAt(c, r);
            g.crownRow[s] = (r == 1 || r == h) ? 1 : 0;
            // Cleared for every inner cell, so this must run before numberSquares fills in the
            // playable ones.
            g.squareNumber[s] = 0;
        }
    }
}

void numberSquares(Geometry& g, const int16_t* board) {
    int16_t n = 0;
    // Numbers run from the last cell backwards: on the standard board cell 87 is square 1 and cell
    // 12 is square 32.
    for (Square s = g.lastSquare; s >= 1; --s) {
        if (board[s] != EMPTY) continue;
        ++n;
        g.playableSquares[n] = s;
        g.squareNumber[s] = n;
        g.numberedSquare[n] = s;
    }
    g.playableCount = n;
    // scanPlayable reads in fours and can pass the last square; cell 1 is OFF_BOARD, which has
    // neither colour bit, so these entries yield no piece.
    for (int i = 1; i <= 6; ++i) g.playableSquares[n + i] = 1;
}

void placeMen(const Geometry& g, Position& position) {
    int16_t* const board = position.board;
    // Keeps the two sides in separate halves however many men the settings ask for.
    const int16_t half = int16_t(g.lastSquare / 2);
    int16_t k = settings.menPerSide;
    for (Square s = 1; s < half && k > 0; ++s) {
        if (board[s] == EMPTY) {
            board[s] = WHITE_MAN;
            --k;
        }
    }
    k = settings.menPerSide;
    for (Square s = squareAt(settings.width, settings.height); s > half && k > 0; --s) {
        if (board[s] == EMPTY) {
            board[s] = BLACK_MAN;
            --k;
        }
    }
    position.sideToMove = BLACK;
}

// One corner, from its corner cell (edgeRow, cornerColumn): towardsInside is +1 for a left
// corner and -1 for a right one, intoBoard +1 at the top and -1 at the bottom.
void setCorner(const int16_t* board, Corner& corner, Square* doublePair, int16_t edgeRow,
               int16_t cornerColumn, int16_t towardsInside, int16_t intoBoard) {
    auto at = [&](int16_t rowsIn, int16_t columnsIn) {
        return squareAt(int16_t(cornerColumn + columnsIn * towardsInside),
                        int16_t(edgeRow + rowsIn * intoBoard));
    };
    // On the standard board the top left gives anchor 12, along 14, inner 23 and flank 21.
    if (board[at(0, 1)] != OFF_BOARD) {  // double corner
        corner = {at(0, 1), at(0, 3), at(1, 2), at(1, 0)};
        doublePair[0] = corner.anchor;
        doublePair[1] = corner.flank;
    } else {
        corner = {at(0, 2), at(0, 4), at(1, 3), at(2, 0)};
    }
}

void findCorners(CornerSquares& corners, const int16_t* board) {
    const int16_t w = settings.width, h = settings.height;
    // setCorner writes a pair only for a double corner, so zeros remain when an edge has none. If
    // both ends are double, the right one, set last, stays.
    corners.topDoubleCorner[0] = corners.topDoubleCorner[1] = 0;
    corners.bottomDoubleCorner[0] = corners.bottomDoubleCorner[1] = 0;
    setCorner(board, corners.topLeft, corners.topDoubleCorner, 1, 1, 1, 1);
    setCorner(board, corners.topRight, corners.topDoubleCorner, 1, w, -1, 1);
    setCorner(board, corners.bottomLeft, corners.bottomDoubleCorner, h, 1, 1, -1);
    setCorner(board, corners.bottomRight, corners.bottomDoubleCorner, h, w, -1, -1);
}

}  // namespace

void setUpGeometry() {
    Geometry& g = geometry;
    setGeometry(g);
    settings.standardBoard =
        (settings.width == 8 && settings.height == 8 && settings.cornerShape == 0) ? 1 : 0;
    int16_t cells[BOARD_CELLS] = {};
    markCells(cells);
    markRows(g);
    numberSquares(g, cells);
    findCorners(g.corners, cells);
    buildShadowLayout();
}

void startPosition(Position& position) {
    const Geometry& g = geometry;
    // Only the count is cleared; replayRecord still reads the old entries after a set-up.
    position.gameRecord.count = 0;
    markCells(position.board);
    placeMen(g, position);
    if (gameStart.given) {
        // Every playable square is overwritten, empty ones too, so none of the men just placed
        // remain.
        for (int16_t i = 1; i <= g.playableCount; ++i)
            position.board[g.playableSquares[i]] = gameStart.cells[g.playableSquares[i]];
        position.sideToMove = gameStart.side;
    }
}

void setUpGame(Position& position) {
    setUpGeometry();
    perGameState.computerSeconds = 0;
    perGameState.computerMoveCount = 0;
    playOptions.autoPlay = 0;
    startPosition(position);
}

void resetRulesState() {
    settings = GameSettings{};
    // The geometry is left zeroed, so setUpGeometry has to run before the board is used again.
    geometry = Geometry{};
    gamePosition = Position{};
    perGameState = PerGameState{};
    playOptions = PlayOptions{};
    resetRandom();
    resetMoveLists(gameLists);
    installQuietView();
    gameStart = GameStart{};
    shadowLayout = ShadowLayout{};
}

}  // namespace rules
