/*
 * Turns a value into text, rounding plies up to the mover's own moves: ply 3 gives 2.
 */
#include "solve/value.h"

namespace solve {

std::string valueText(Value v) {
    if (v == DRAW) return "draw";
    if (v == UNKNOWN || v == NOT_A_POSITION) return "unknown";
    const int moves = (plyOf(v) + 1) / 2;
    return std::string(isWin(v) ? "win in " : "loss in ") + std::to_string(moves);
}

}  // namespace solve
