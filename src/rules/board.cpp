// The board model: geometry, numbering, corner squares and the set-up of a new game.
#include "rules/board.h"

#include "rules/movegen.h"
#include "rules/per_game.h"
#include "rules/pieces.h"
#include "rules/play_options.h"
#include "rules/random.h"
#include "rules/record.h"
#include "rules/view.h"

namespace rules {

BoardState boardState;
GameStart gameStart;

Square squareAt(int16_t column, int16_t row) {
    return int16_t(row * settings.stride + column);
}

void defaultMen() {
    settings.menPerSide = int16_t((settings.height - 2) / 2 * settings.width / 2);
}

namespace {

void setGeometry() {
    const int16_t stride = int16_t(settings.width + 2);
    settings.stride = stride;
    lastSquare = int16_t((settings.height + 2) * stride - 1);
    stepUpLeft = int16_t(-(stride + 1));
    stepUpRight = int16_t(1 - stride);
    stepDownLeft = int16_t(stride - 1);
    stepDownRight = int16_t(stride + 1);
    jumpUpLeft = int16_t(2 * stepUpLeft);
    jumpUpRight = int16_t(2 * stepUpRight);
    jumpDownLeft = int16_t(2 * stepDownLeft);
    jumpDownRight = int16_t(2 * stepDownRight);
}

void buildCells() {
    const int16_t w = settings.width, h = settings.height;
    for (int16_t c = 1; c <= w; ++c) {
        board[squareAt(c, 0)] = OFF_BOARD;
        board[squareAt(c, int16_t(h + 1))] = OFF_BOARD;
        for (int16_t r = 1; r <= h; ++r) {
            const Square s = squareAt(c, r);
            crownRow[s] = 0;
            squareNumber[s] = 0;
            board[s] = ((r + c) & 1) == settings.cornerShape ? OFF_BOARD : EMPTY;
            if (r == 1 || r == h) crownRow[s] = 1;
        }
    }
    for (int16_t r = 0; r <= h + 1; ++r) {
        board[squareAt(0, r)] = OFF_BOARD;
        board[squareAt(int16_t(w + 1), r)] = OFF_BOARD;
    }
}

void numberSquares() {
    int16_t n = 0;
    for (Square s = lastSquare; s >= 1; --s) {
        if (board[s] != EMPTY) continue;
        ++n;
        playableSquares[n] = s;
        squareNumber[s] = n;
        numberedSquare[n] = s;
    }
    playableCount = n;
    for (int i = 1; i <= 6; ++i) playableSquares[n + i] = 1;
}

void placeMen() {
    const int16_t half = int16_t(lastSquare / 2);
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
    sideToMove = BLACK;
}

// One corner, from its corner cell (edgeRow, cornerColumn): towardsInside is +1 for a left
// corner and -1 for a right one, intoBoard +1 at the top and -1 at the bottom.
void setCorner(Corner& corner, Square* doublePair, int16_t edgeRow, int16_t cornerColumn,
               int16_t towardsInside, int16_t intoBoard) {
    auto at = [&](int16_t rowsIn, int16_t columnsIn) {
        return squareAt(int16_t(cornerColumn + columnsIn * towardsInside),
                        int16_t(edgeRow + rowsIn * intoBoard));
    };
    if (board[at(0, 1)] != OFF_BOARD) {  // double corner
        corner = {at(0, 1), at(0, 3), at(1, 2), at(1, 0)};
        doublePair[0] = corner.anchor;
        doublePair[1] = corner.flank;
    } else {
        corner = {at(0, 2), at(0, 4), at(1, 3), at(2, 0)};
    }
}

void findCorners() {
    const int16_t w = settings.width, h = settings.height;
    corners.topDoubleCorner[0] = corners.topDoubleCorner[1] = 0;
    corners.bottomDoubleCorner[0] = corners.bottomDoubleCorner[1] = 0;
    setCorner(corners.topLeft, corners.topDoubleCorner, 1, 1, 1, 1);
    setCorner(corners.topRight, corners.topDoubleCorner, 1, w, -1, 1);
    setCorner(corners.bottomLeft, corners.bottomDoubleCorner, h, 1, 1, -1);
    setCorner(corners.bottomRight, corners.bottomDoubleCorner, h, w, -1, -1);
}

}  // namespace

void setUpGame() {
    setGeometry();
    gameRecord.count = 0;
    computerSeconds = 0;
    computerMoveCount = 0;
    playOptions.autoPlay = 0;
    settings.standardBoard =
        (settings.width == 8 && settings.height == 8 && settings.cornerShape == 0) ? 1 : 0;
    buildCells();
    numberSquares();
    placeMen();
    if (gameStart.given) {
        for (int16_t i = 1; i <= playableCount; ++i)
            board[playableSquares[i]] = gameStart.cells[playableSquares[i]];
        sideToMove = gameStart.side;
    }
    findCorners();
}

void resetRulesState() {
    boardState = BoardState{};
    recordState = RecordState{};
    pieceState = PieceState{};
    perGameState = PerGameState{};
    playOptions = PlayOptions{};
    resetRandom();
    resetMoveLists();
    installQuietView();
    gameStart = GameStart{};
}

}  // namespace rules
