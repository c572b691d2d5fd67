/*
 * Counts the positions reached after a given number of complete moves by playing each move on the
 * shared position and taking it back. A turn builds the side's list, and the walk over that list
 * either follows a jump chain or passes the turn on. Each level keeps its list in its own window
 * of the move stack, so windows and steps must be undone in reverse order.
 */
#include "rules/step_perft.h"

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/shadow.h"
#include "rules/shadow_movegen.h"
#include "rules/step.h"

namespace rules {

namespace {

struct Walk {
    int16_t depth;
    bool outOfStack = false;

    uint64_t turn(int16_t done) {
        if (done == depth) return 1;
        moveList.capturesOnly = 0;
        piecesToScan = -1;
        const int16_t n = generateSideFromShadow();
        return moves(done, n, moveList.capturesOnly);
    }

    // Every move of the list in the current window; a capture goes on with the same piece
    // while the rule says so, within the same move.
    uint64_t moves(int16_t done, int16_t n, int16_t captures) {
        // Room for a full list must remain above this one. Nothing has been changed yet, so
        // returning here needs no undoing.
        if (moveWindowBase + n + MAX_LIST_MOVES > MOVE_STACK_SIZE) {
            outOfStack = true;
            return 0;
        }
        // Taken before the window moves, so they still point at this list while deeper ones are
        // built above it.
        const int16_t* origins = moveList.origins;
        const int16_t* offsets = moveList.offsets;
        advanceMoveWindow(n);
        const int16_t side = sideToMove;
        uint64_t total = 0;
        for (int16_t i = 1; i <= n && !outOfStack; ++i) {
            Step step;
            makeStep(step, origins[i], offsets[i], captures == 1, side == BLACK);
            if (jumpGoesOn(step)) {
                // The chain continues from the list jumpGoesOn has just built; done and the side
                // stay as they are, since the whole chain is one move.
                total += moves(done, moveList.count, 1);
            } else {
                // 6 - side swaps 2 and 4.
                sideToMove = int16_t(6 - side);
                total += turn(int16_t(done + 1));
                sideToMove = side;
            }
            takeBackStep(step, captures == 1);
        }
        advanceMoveWindow(int16_t(-n));
        return total;
    }
};

}  // namespace

int64_t stepPerft(int16_t depth) {
    syncShadow();
    resetMoveWindow();
    Walk walk{depth};
    const uint64_t total = walk.turn(0);
    // After running out of stack the total is only partial, so it is dropped for -1.
    return walk.outOfStack ? -1 : int64_t(total);
}

}  // namespace rules
