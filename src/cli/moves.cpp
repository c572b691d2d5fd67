// zuvik-engine moves: the legal moves of the side to move, in the generator's order.
#include <cstdio>

#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/position.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/record.h"

namespace cli {
namespace {

const char MOVES_USAGE[] = "moves [position options]";

int runMoves(std::vector<std::string>& args) {
    if (askedForHelp(args, MOVES_USAGE,
                     "Lists the legal moves of the side to move, one single step or jump a line as\n"
                     "FROM-TO in square numbers (a jump names its landing square), in the order the\n"
                     "game generates them, then 'capturesOnly 0' or 'capturesOnly 1'.\n"))
        return 0;
    std::string error;
    if (!setUpPosition(args, error)) return refuse("moves", error);
    if (!args.empty()) return refuse("moves", "unknown option '" + args.front() + "'");
    using namespace rules;
    findMove(0, -1);  // fills the root list
    for (int16_t i = 1; i <= moveList.count; ++i) {
        const Square from = moveList.origins[i];
        std::printf("%d-%d\n", squareNumber[from], squareNumber[from + moveList.offsets[i]]);
    }
    std::printf("capturesOnly %d\n", moveList.capturesOnly);
    return 0;
}

const bool registered = registerCommand({"moves", MOVES_USAGE, "the legal moves of a position", &runMoves});

}  // namespace
}  // namespace cli
