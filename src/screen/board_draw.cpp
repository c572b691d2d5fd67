// Squares drawn from the board, the whole board, and the area a menu covered.
#include <algorithm>

#include "rules/board.h"
#include "rules/position.h"
#include "screen/draw.h"
#include "screen/video.h"

namespace screen {

void drawSquare(int16_t column, int16_t row, int16_t code) {
    if (code == DRAW_FROM_BOARD) {
        // Cells outside the bordered grid are not part of the board: off-board like the border.
        const bool inGrid = column >= 0 && row >= 0 && column <= rules::settings.width + 1 &&
                            row <= rules::settings.height + 1;
        code = inGrid ? rules::gamePosition.board[row * rules::settings.stride + column] : rules::OFF_BOARD;
        if (code == rules::OFF_BOARD) code = DRAW_OFF_BOARD;
    }
    drawCell(column, row, code);
}

void drawSquareAt(int16_t square, int16_t code) {
    const int16_t stride = rules::settings.stride;
    drawSquare(int16_t(square % stride), int16_t(square / stride), code);
}

void redrawBoard() {
    loadPalette();
    for (int16_t column = 1; column <= rules::settings.width; ++column)
        for (int16_t row = 1; row <= rules::settings.height; ++row) drawSquare(column, row, DRAW_FROM_BOARD);
    drawBoardFrame();
}

void redrawBoardArea(int16_t xBytes, int16_t textRows) {
    loadPalette();
    // Only cells of the board: below or beside a small board lies the screen's background,
    // which the menu's erasing has already restored.
    const int16_t columns =
        std::min(int16_t(xBytes / videoState.geometry.cellWidth + 1), rules::settings.width);
    const int16_t rows =
        std::min(int16_t(textRows * videoState.geometry.charHeight / videoState.geometry.cellHeight + 1),
                 rules::settings.height);
    for (int16_t column = 1; column <= columns; ++column)
        for (int16_t row = 1; row <= rows; ++row) drawSquare(column, row, DRAW_FROM_BOARD);
    drawBoardFrame();
}

}  // namespace screen
