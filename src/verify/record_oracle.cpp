/*
 * Replays a game record on a board of its own and compares the outcome with the program's board.
 * replay sets up the start position, applies the entries one by one and stops at the first that
 * cannot be a move; compareWithProgram then names the first square that differs. Only the geometry
 * and the pieces involved are checked, not whose turn it is.
 */
#include "verify/record_oracle.h"

#include <cstdlib>

namespace rules::oracle {

using namespace rules;

OracleSettings currentSettings() {
    return {settings.width, settings.height, settings.menPerSide, settings.cornerShape};
}

void startPosition(const OracleSettings& s, OracleBoard& out) {
    const int stride = s.width + 2;
    // The board has a border one cell wide: 8x8 gives a stride of 10 and a last square of 99.
    out.lastSquare = int16_t((s.height + 2) * stride - 1);
    for (int i = 0; i < BOARD_CELLS; ++i) out.cells[i] = OFF_BOARD;
    for (int r = 1; r <= s.height; ++r)
        for (int c = 1; c <= s.width; ++c)
            if (((r + c) & 1) != s.cornerShape) out.cells[r * stride + c] = EMPTY;
    // White fills from the top left, Black from the bottom right; neither reaches the middle cell.
    const int half = out.lastSquare / 2;
    int k = s.menPerSide;
    for (int sq = 1; sq < half && k > 0; ++sq)
        if (out.cells[sq] == EMPTY) out.cells[sq] = WHITE_MAN, --k;
    k = s.menPerSide;
    for (int sq = s.height * stride + s.width; sq > half && k > 0; --sq)
        if (out.cells[sq] == EMPTY) out.cells[sq] = BLACK_MAN, --k;
}

bool replay(const OracleSettings& s, const uint16_t* moves, int count, OracleBoard& out, std::string& why) {
    startPosition(s, out);
    const int stride = s.width + 2;
    // Entries count from 1, so moves[0] is never read. A chain of captures takes one entry for
    // each jump.
    for (int k = 1; k <= count; ++k) {
        const int from = moves[k] >> 8, to = moves[k] & 0xFF;
        const int dr = to / stride - from / stride, dc = to % stride - from % stride;
        const bool jump = std::abs(dr) == 2 && std::abs(dc) == 2;
        const bool step = std::abs(dr) == 1 && std::abs(dc) == 1;
        const int piece = from <= out.lastSquare ? out.cells[from] : OFF_BOARD;
        // Used only for a jump, where it is exact: 34 to 56 with stride 10 passes over 45.
        const int mid = (from + to) / 2;
        if (piece <= 0 || to > out.lastSquare || out.cells[to] != EMPTY || !(jump || step) ||
            (jump && (out.cells[mid] <= 0 || (out.cells[mid] & 6) == (piece & 6)))) {
            why = "record entry " + std::to_string(k) + " (" + std::to_string(from) + "-" +
                  std::to_string(to) + ") is not a move";
            return false;
        }
        if (jump) out.cells[mid] = EMPTY;
        out.cells[from] = EMPTY;
        const int row = to / stride;
        // Setting the low bit crowns a man and leaves a king unchanged.
        out.cells[to] = int16_t((row == 1 || row == s.height) ? (piece | 1) : piece);
    }
    return true;
}

// An empty result means that the boards agree, border included; cells past lastSquare are not
// compared.
std::string compareWithProgram(const int16_t (&board)[BOARD_CELLS], const OracleBoard& expected) {
    for (int sq = 0; sq <= expected.lastSquare; ++sq)
        if (board[sq] != expected.cells[sq])
            return "square " + std::to_string(sq) + " holds " + std::to_string(board[sq]) +
                   ", the replay gives " + std::to_string(expected.cells[sq]);
    return {};
}

}  // namespace rules::oracle
