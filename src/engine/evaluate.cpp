// Static evaluation: material tables, the per-search positional tables and the leaf score.
#include <cstdlib>

#include "engine/search.h"

namespace engine {

using namespace rules;

// The value of each further piece shrinks, so the same lead weighs more on a thin board: 12
// against 11 gives 1152 - 1078 = 74, but 2 against 1 gives 232 - 118 = 114. Kings are counted here
// too, and kingValue is their extra on top.
void Search::buildMaterialTables() {
    materialValue[0] = 0;
    for (int n = 1; n <= 32; ++n) materialValue[n] = int16_t(n * (120 - 2 * n));
    kingValue[0] = 0;
    kingValue[1] = 40;  // deliberately below the formula's 42
    for (int k = 2; k <= 32; ++k) kingValue[k] = int16_t(k * (33 - k) + 10);
}

// Marks a playable corner square (and its diagonal neighbour) as weak in all three tables.
void Search::markSingleCorner(Square corner, Square neighbour) {
    // An off-board corner leaves its neighbour unmarked as well.
    if (given_->board[corner] == OFF_BOARD) return;
    Square squares[2] = {corner, neighbour};
    int16_t amounts[2] = {3, 1};
    for (int i = 0; i < 2; ++i) {
        whiteManTable[squares[i]] = int16_t(whiteManTable[squares[i]] - amounts[i]);
        blackManTable[squares[i]] = int16_t(blackManTable[squares[i]] - amounts[i]);
        kingTable[squares[i]] = int16_t(kingTable[squares[i]] - amounts[i]);
    }
}

// Built at the root, for the position given (the same as its copy then).
void Search::buildPositionTables() {
    const int16_t* const board = given_->board;
    const int16_t* const pieceCount = given_->pieceCount;
    const int bm = pieceCount[BLACK_MAN], bk = pieceCount[BLACK_KING];
    const int wm = pieceCount[WHITE_MAN], wk = pieceCount[WHITE_KING];
    const int H = settings.height, W = settings.width;
    // A full set of men gives 100. With 12 a side, 17 pieces give 70 and 16 give 66, the first
    // count that passes as an endgame.
    materialPercent = int16_t((bm + bk + wm + wk) * 50 / settings.menPerSide);
    materialBalance = int16_t(wm + wk - bk - bm);
    const bool endgame = materialPercent <= ENDGAME_PERCENT;

    for (int r = 1; r <= H; ++r) {
        // Halving makes both middle rows of an even board 0: for H = 8, rows 4 and 5 give 0 and
        // rows 1 and 8 give 3.
        const int rowDist = std::abs(2 * r - H - 1) / 2;
        for (int c = 1; c <= W; ++c) {
            const int colDist = std::abs(2 * c - W - 1) / 2;
            const int s = r * settings.stride + c;
            int w = 2 * (H + 1 - r);
            int b = 2 * r;
            const int ring = rowDist > colDist ? rowDist : colDist;
            int k = 20 - 5 * ring;
            if (ring == 0) k -= 3;
            // The endgame swaps the row slopes of the two sides: on 8 rows, row 1 starts as w =
            // 16, b = 2 and becomes w = 2, b = 16. The bonuses added below are not swapped.
            if (endgame) {
                int t = w;
                w = b;
                b = t;
            } else if (2 * r > H) {
                w -= 1;
            } else {
                b -= 1;
            }
            if (c == 1 || c == W) {
                // Empty edge squares at the root are poor places to go.
                if (board[s] == EMPTY) {
                    w -= 1;
                    b -= 1;
                }
                if (r == 1 || r == H) {
                    w -= 1;
                    b -= 1;
                }
            }
            if (rowDist + colDist == 0) {
                w += 1;
                b += 1;
            }
            if (r <= 2) b += 10;
            if (r >= H - 1) w += 10;
            whiteManTable[s] = int16_t(w);
            blackManTable[s] = int16_t(b);
            kingTable[s] = int16_t(k);
        }
    }
    // Has to follow the loop, which assigns every cell outright and would wipe out these
    // deductions.
    markSingleCorner(squareAt(int16_t(W), 1), squareAt(int16_t(W - 1), 2));
    markSingleCorner(squareAt(1, int16_t(H)), squareAt(2, int16_t(H - 1)));
}

// The order matters: the tables read the piece counts that takePosition refreshes, and evaluate
// reads the materialBalance set with them. The positional sum holds only changes since the root,
// so here it is 0.
int16_t Search::rootEvaluation() {
    nodeCount = 0;
    maxPly = 0;
    takePosition();
    buildMaterialTables();
    buildPositionTables();
    positionalSum = 0;
    evaluate();
    return nodeScore;
}

// The score is White's: above 0 favours White, whichever side is to move. The caller must have
// brought materialBalance up to date, as scoreLeaf does; the result is left in nodeScore.
void Search::evaluate() {
    const int16_t* const board = position_.board;
    const int16_t* const pieceCount = position_.pieceCount;
    const CornerSquares& corners = geometry.corners;
    ++nodeCount;
    const int bm = pieceCount[BLACK_MAN], bk = pieceCount[BLACK_KING];
    const int wm = pieceCount[WHITE_MAN], wk = pieceCount[WHITE_KING];
    int score =
        materialValue[wm + wk] - materialValue[bm + bk] + kingValue[wk] - kingValue[bk] + positionalSum;

    if (wk + bk != 0) {
        // A king of the weaker side that holds a double corner is hard to catch.
        const Square* pairs[2] = {corners.bottomDoubleCorner, corners.topDoubleCorner};
        for (const Square* pair : pairs) {
            const int16_t a = board[pair[0]], b = board[pair[1]];
            // Equal piece counts earn neither side this bonus. The XOR below is stricter than a
            // sum: codes 2 and 3 also add up to 5, but their XOR is 1.
            if (materialBalance > 0 && a + b == 3) score -= 16;
            if (materialBalance < 0 && (a ^ b) == 5) score += 16;
        }
    }

    // Back-row defence: the men that guard the crowning squares.
    const Corner& br = corners.bottomRight;
    const Corner& bl = corners.bottomLeft;
    if (board[br.anchor] == BLACK_MAN) {
        if (board[br.flank] == WHITE_MAN) score -= 20;
        // The bonus for holding both anchors is given only here, so it counts once.
        if (board[bl.anchor] == BLACK_MAN) score -= 16;
        if (board[br.along] == BLACK_MAN && board[br.inner] == BLACK_MAN) score -= 12;
    }
    if (board[bl.anchor] == BLACK_MAN) {
        if (board[bl.along] == BLACK_MAN && board[bl.inner] == BLACK_MAN) score -= 12;
        if (board[bl.flank] == WHITE_MAN) score -= 12;
    }
    const Corner& tl = corners.topLeft;
    const Corner& tr = corners.topRight;
    // White's mirror of the tests above, with the same amounts and opposite signs.
    if (board[tl.anchor] == WHITE_MAN) {
        if (board[tl.flank] == BLACK_MAN) score += 20;
        if (board[tr.anchor] == WHITE_MAN) score += 16;
        if (board[tl.along] == WHITE_MAN && board[tl.inner] == WHITE_MAN) score += 12;
    }
    if (board[tr.anchor] == WHITE_MAN) {
        if (board[tr.along] == WHITE_MAN && board[tr.inner] == WHITE_MAN) score += 12;
        if (board[tr.flank] == BLACK_MAN) score += 12;
    }

    // The 300 comes after the negation and so keeps its sign. One white man against two black, by
    // material alone: 118 - 232 = -114, negated 114, less 300 is -186.
    if (settings.variant == Kamikazi) {
        score = -score;
        if (wm + wk == 1) score -= 300;
        if (bm + bk == 1) score += 300;
    }
    if (ply > maxPly) maxPly = ply;
    nodeScore = int16_t(score);
}

}  // namespace engine
