/*
 * Counts the positions reached after a number of complete moves by playing each move on one
 * position and taking it back. A turn generates the side's moves, and walking them either extends
 * a capture chain within the same turn or passes to the other side. The lists share one move
 * stack, so its window advances past a list while that list is walked and returns afterwards.
 */
#include "verify/step_perft.h"

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/shadow.h"
#include "rules/shadow_movegen.h"
#include "rules/step.h"

namespace rules {

namespace {

struct Walk {
    Position& position;
    MoveLists& lists;
    int16_t depth;
    bool outOfStack = false;

    uint64_t turn(int16_t done) {
        if (done == depth) return 1;
        lists.moveList.capturesOnly = 0;
        lists.piecesToScan = -1;
        const int16_t n = generateSideFromShadow(position, lists);
        return moves(done, n, lists.moveList.capturesOnly);
    }

    // Every move of the list in the current window; a capture goes on with the same piece
    // while the rule says so, within the same move.
    uint64_t moves(int16_t done, int16_t n, int16_t captures) {
        // There must be room for this list and a full one after it before the window advances;
        // once the flag is set, the loops above stop too.
        if (lists.moveWindowBase + n + MAX_LIST_MOVES > MOVE_STACK_SIZE) {
            outOfStack = true;
            return 0;
        }
        const int16_t* origins = lists.moveList.origins;
        const int16_t* offsets = lists.moveList.offsets;
        lists.advanceMoveWindow(n);
        const int16_t side = position.sideToMove;
        uint64_t total = 0;
        for (int16_t i = 1; i <= n && !outOfStack; ++i) {
            Step step;
            makeStep(position, step, origins[i], offsets[i], captures == 1, side == BLACK);
            if (jumpGoesOn(position, lists, step)) {
                total += moves(done, lists.moveList.count, 1);
            } else {
                // The two side codes add up to 6, so the subtraction swaps them.
                position.sideToMove = int16_t(6 - side);
                total += turn(int16_t(done + 1));
                position.sideToMove = side;
            }
            takeBackStep(position, step, captures == 1);
        }
        lists.advanceMoveWindow(int16_t(-n));
        return total;
    }
};

}  // namespace

int64_t stepPerft(const Position& start, int16_t depth) {
    Position position = start;
    syncShadow(position);
    MoveLists lists;
    Walk walk{position, lists, depth};
    const uint64_t total = walk.turn(0);
    return walk.outOfStack ? -1 : int64_t(total);
}

}  // namespace rules
