// Random legal move sequences on every board: game moves, take-backs by replay and the
// computer's turn. After each, the board is what replaying the record gives (the game's
// own replay and an independent one agree with it), and every search leaves the
// position exactly as it found it.
#include <cstring>
#include <string>

#include "app/main_flow.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "engine/turn.h"
#include "fuzz_settings.h"
#include "host/headless/session.h"
#include "monkey/position_snapshot.h"
#include "monkey/record_oracle.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/pieces.h"
#include "rules/record.h"
#include "screen/input.h"

namespace {

using namespace rules;

monkey::PositionSnapshot beforeSearch;

void takeSnapshot() {
    beforeSearch.take();
}

void checkSnapshot() {
    if (beforeSearch.changed() != nullptr) __builtin_trap();
}

void checkAgainstReplay(const monkey::OracleSettings& s) {
    if (gameRecord.count >= MAX_RECORDED_MOVES) return;  // later moves are not recorded
    monkey::OracleBoard expected;
    std::string why;
    if (!monkey::replay(s, gameRecord.moves, gameRecord.count, expected, why)) __builtin_trap();
    if (!monkey::compareWithProgram(expected).empty()) __builtin_trap();
    // The game's own replay (what an undo runs) gives the same board and keeps the record.
    int16_t cells[BOARD_CELLS];
    std::memcpy(cells, board, sizeof board);
    const int16_t count = gameRecord.count, side = sideToMove;
    replayRecord();
    if (gameRecord.count != count || std::memcmp(cells, board, sizeof board) != 0) __builtin_trap();
    sideToMove = side;
}

void play(const uint8_t* data, size_t size) {
    app::resetProgramState();
    fuzz::takeSettings(data);
    screen::playOptions.level = 0;
    screen::playOptions.bookUse = data[3] >> 7;
    setUpGame();
    const monkey::OracleSettings s = monkey::currentSettings();
    for (size_t i = fuzz::SETTINGS_BYTES; i < size; ++i) {
        const uint8_t b = data[i];
        if (b >= 0xF8) {
            // Take back one move, as undo does it (without the redraw).
            if (gameRecord.count > 0) {
                --gameRecord.count;
                replayRecord();
            }
        } else if (b >= 0xE0) {
            engine::IQ = int16_t(b & 15);
            const int16_t before = gameRecord.count;
            engine::computerTurn();
            if (gameRecord.count != before) sideToMove = int16_t(6 - sideToMove);
        } else {
            findMove(0, -1);
            if (moveList.count == 0) {
                sideToMove = int16_t(6 - sideToMove);
                continue;
            }
            const int16_t k = int16_t(1 + b % moveList.count);
            const Square from = moveList.origins[k], to = Square(from + moveList.offsets[k]);
            if (makeMove(from, to, 0) != 0) __builtin_trap();  // a listed move must be made
            // The same piece jumps on while it can, as the game requires.
            bool again = false;
            if (moveList.capturesOnly == 1 && justCrowned == 0) {
                generatePieceMoves(to);
                again = moveList.capturesOnly == 1;
            }
            if (!again) sideToMove = int16_t(6 - sideToMove);
        }
        checkAgainstReplay(s);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < fuzz::SETTINGS_BYTES) return 0;
    static host::Session* session = [] {
        auto* s = new host::Session(false);
        engine::beforeSearchHook = &takeSnapshot;
        engine::afterSearchHook = &checkSnapshot;
        return s;
    }();
    // A turn that ends the program (an illegal move of the computer's) is a fault.
    if (session->run([&] { play(data, size); }) != host::Session::End::Returned) __builtin_trap();
    return 0;
}
