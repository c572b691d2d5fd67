// Shared set-up for the rules tests: fresh state, chosen settings, hand-placed pieces.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/play_options.h"

namespace rules_test {

using namespace rules;

inline void setUp(int16_t width, int16_t height, int16_t men = -1, int16_t corner = 0,
                  int16_t variant = Normal) {
    resetRulesState();
    settings.width = width;
    settings.height = height;
    settings.cornerShape = corner;
    settings.variant = variant;
    if (men < 0) {
        defaultMen();
    } else {
        settings.menPerSide = men;
    }
    setUpGame(gamePosition);
}

inline Square sq(int row, int column) {
    return squareAt(int16_t(column), int16_t(row));
}

inline void clearPieces() {
    for (int i = 1; i <= geometry.playableCount; ++i) gamePosition.board[geometry.playableSquares[i]] = EMPTY;
}

// The root list of the side to move, as findMove leaves it.
inline std::vector<std::pair<int, int>> rootMoves() {
    findMove(gamePosition, gameLists, 0, -1);
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i <= gameLists.moveList.count; ++i)
        out.emplace_back(gameLists.moveList.origins[i], gameLists.moveList.offsets[i]);
    return out;
}

// "9-14 9-13 ..." in display numbers, destination for a capture being the landing square.
inline std::string listInNumbers() {
    std::string out;
    for (int i = 1; i <= gameLists.moveList.count; ++i) {
        const int from = gameLists.moveList.origins[i], to = from + gameLists.moveList.offsets[i];
        if (!out.empty()) out += ' ';
        out += std::to_string(geometry.squareNumber[from]) + "-" + std::to_string(geometry.squareNumber[to]);
    }
    return out;
}

// The cells of the current board and the side to move, for comparing positions.
struct BoardAndSide {
    std::vector<int16_t> cells;
    int16_t side;
    bool operator==(const BoardAndSide&) const = default;
};
inline BoardAndSide position() {
    return {std::vector<int16_t>(gamePosition.board, gamePosition.board + geometry.lastSquare + 1),
            gamePosition.sideToMove};
}

// Plays n moves from the current position without animation, each the legal move that
// ends farthest from the nearest enemy piece (first of equals), so that a sparse game
// runs on without contact. Returns false if a capture or the end came first.
inline bool playQuietMoves(int n) {
    for (int k = 0; k < n; ++k) {
        findMove(gamePosition, gameLists, 0, -1);
        if (gameLists.moveList.count == 0 || gameLists.moveList.capturesOnly) return false;
        int best = 1, bestDistance = -1;
        for (int i = 1; i <= gameLists.moveList.count; ++i) {
            const int to = gameLists.moveList.origins[i] + gameLists.moveList.offsets[i];
            int nearest = 1000;
            for (int j = 1; j <= geometry.playableCount; ++j) {
                const int s = geometry.playableSquares[j];
                if ((gamePosition.board[s] & (6 - gamePosition.sideToMove)) == 0) continue;
                const int dr = std::abs(s / settings.stride - to / settings.stride);
                const int dc = std::abs(s % settings.stride - to % settings.stride);
                nearest = std::min(nearest, std::max(dr, dc));
            }
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = i;
            }
        }
        const int from = gameLists.moveList.origins[best], to = from + gameLists.moveList.offsets[best];
        if (makeMove(gamePosition, gameLists, int16_t(from), int16_t(to), 0) != 0) return false;
        gamePosition.sideToMove = int16_t(6 - gamePosition.sideToMove);
    }
    return true;
}

// From the standard start: White's man on 23 ends the line with the jumps 23x14x5.
constexpr int DOUBLE_JUMP_LINE[][2] = {{9, 14}, {24, 20}, {5, 9}, {28, 24}, {14, 18}, {23, 14}, {14, 5}};

// Plays moves given in display numbers; the side changes unless a jump goes on.
template <size_t N>
inline void playLine(const int (&line)[N][2]) {
    for (const auto& m : line) {
        const Square from = geometry.numberedSquare[m[0]], to = geometry.numberedSquare[m[1]];
        ASSERT_EQ(makeMove(gamePosition, gameLists, from, to, 0), 0) << m[0] << "-" << m[1];
        const bool jumped = gameLists.moveList.capturesOnly == 1;
        if (jumped && !gamePosition.justCrowned) {
            generatePieceMoves(gamePosition, gameLists, to);
            if (gameLists.moveList.capturesOnly == 1) continue;
        }
        gamePosition.sideToMove = int16_t(6 - gamePosition.sideToMove);
    }
}

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override { setUp(8, 8); }
};

}  // namespace rules_test
