// The FEN reader on every board: it never misbehaves, a refusal names what is wrong, and
// what it accepts survives the writer and a second reading unchanged.
#include <cstring>
#include <string>
#include <vector>

#include "cli/position.h"
#include "fuzz_settings.h"
#include "rules/board.h"
#include "rules/position.h"

namespace {

struct Position {
    int16_t cells[rules::BOARD_CELLS];
    int16_t side;
    bool operator==(const Position& o) const {
        return side == o.side && std::memcmp(cells, o.cells, sizeof cells) == 0;
    }
};

Position current() {
    Position p;
    std::memcpy(p.cells, rules::gamePosition.board, sizeof p.cells);
    p.side = rules::gamePosition.sideToMove;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < fuzz::SETTINGS_BYTES) return 0;
    rules::resetRulesState();
    fuzz::takeSettings(data);
    const std::string fen(reinterpret_cast<const char*>(data + fuzz::SETTINGS_BYTES),
                          size - fuzz::SETTINGS_BYTES);

    // Through the command-line options as zuvik-engine takes them.
    std::vector<std::string> args{
        "--board",  std::to_string(rules::settings.width) + "x" + std::to_string(rules::settings.height),
        "--corner", std::to_string(rules::settings.cornerShape),
        "--fen",    fen};
    std::string error;
    const bool accepted = cli::setUpPosition(args, error);
    if (!accepted) {
        if (error.empty()) __builtin_trap();  // a refusal must say why
        return 0;
    }
    if (rules::gamePosition.sideToMove != rules::BLACK && rules::gamePosition.sideToMove != rules::WHITE)
        __builtin_trap();
    for (int16_t s = 0; s <= rules::geometry.lastSquare; ++s) {
        const int16_t c = rules::gamePosition.board[s];
        if (c != rules::OFF_BOARD && c != rules::EMPTY && (c < rules::BLACK_MAN || c > rules::WHITE_KING))
            __builtin_trap();
    }
    const Position read = current();
    const std::string written = cli::boardToFen();
    rules::setUpGame(rules::gamePosition);
    if (!cli::applyFen(written, error)) __builtin_trap();  // our own writing must read back
    if (!(current() == read)) __builtin_trap();
    return 0;
}
