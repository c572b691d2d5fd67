// zuvik-engine moves: the legal moves of the side to move, in the generator's order.
#include <cstdio>

#include "cli/commands.h"
#include "cli/options.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"

namespace cli {
namespace {

int runMoves(std::vector<std::string>& args) {
    int status = 0;
    // The message has already been printed at this point; status holds what the program should
    // exit with.
    if (!takePosition("moves", args, status)) return status;
    using namespace rules;
    findMove(gamePosition, gameLists, 0, -1);  // fills the root list
    // The list counts from 1, so its last entry is at index count. A side without a legal move
    // gets just the capturesOnly line.
    for (int16_t i = 1; i <= gameLists.moveList.count; ++i) {
        // Origins are board cells and offsets are relative to them, so origin plus offset is the
        // landing cell; both go through squareNumber to become the numbers a user knows.
        const Square from = gameLists.moveList.origins[i];
        std::printf("%d-%d\n", geometry.squareNumber[from],
                    geometry.squareNumber[from + gameLists.moveList.offsets[i]]);
    }
    std::printf("capturesOnly %d\n", gameLists.moveList.capturesOnly);
    return 0;
}

}  // namespace

const Command movesCommand = {
    "moves",
    "moves [position options]",
    "the legal moves of a position",
    "Lists the legal moves of the side to move, one single step or jump a line as\n"
    "FROM-TO in square numbers (a jump names its landing square), in the order the\n"
    "game generates them, then 'capturesOnly 0' or 'capturesOnly 1'.\n",
    true,
    &runMoves,
};

}  // namespace cli
