/*
 * Puts forEachMove to two uses: listing the positions after each move, and counting move sequences
 * recursively.
 */
#include "solve/moves.h"

namespace solve {

void generateMoves(const Geometry& g, const Pos& p, MoveList& list) {
    list.count = 0;
    list.overflow = false;
    forEachMove(g, p, [&](const Pos& after, const uint8_t*, int, bool) {
        // Further positions are dropped, so the list is incomplete whenever overflow is set.
        if (list.count == MAX_MOVES) {
            list.overflow = true;
            return;
        }
        list.after[list.count++] = after;
    });
}

uint64_t solverPerft(const Geometry& g, const Pos& p, int depth) {
    if (depth == 0) return 1;
    uint64_t total = 0;
    forEachMove(g, p, [&](const Pos& after, const uint8_t*, int, bool) {
        // The last ply is counted without recursing.
        total += depth == 1 ? 1 : solverPerft(g, after, depth - 1);
    });
    return total;
}

}  // namespace solve
