// Random legal move sequences on every board: game moves, take-backs by replay and the
// computer's turn. After each, the board is what replaying the record gives (the game's
// own replay and an independent one agree with it), and every search leaves the
// position exactly as it found it.
#include <cstring>
#include <string>

#include "engine/position_snapshot.h"
#include "engine/search.h"
#include "engine/search_watcher.h"
#include "engine/turn.h"
#include "fuzz_settings.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/play_options.h"
#include "verify/record_oracle.h"

namespace {

using namespace rules;

// Every search must leave the position as it found it; an illegal move of the computer's
// is a fault too.
class CheckedWatcher : public engine::QuietWatcher {
public:
    void searchStarts() override { before_.take(engine::gameSearch); }
    void searchEnded(const engine::SearchProgress&) override {
        if (before_.changed(engine::gameSearch) != nullptr) __builtin_trap();
    }
    [[noreturn]] void illegalComputerMove(const char*) override { __builtin_trap(); }

private:
    engine::PositionSnapshot before_;
};

void checkAgainstReplay(const oracle::OracleSettings& s) {
    if (gamePosition.gameRecord.count >= MAX_RECORDED_MOVES) return;  // later moves are not recorded
    oracle::OracleBoard expected;
    std::string why;
    if (!oracle::replay(s, gamePosition.gameRecord.moves, gamePosition.gameRecord.count, expected, why))
        __builtin_trap();
    if (!oracle::compareWithProgram(rules::gamePosition.board, expected).empty()) __builtin_trap();
    // The game's own replay (what an undo runs) gives the same board and keeps the record.
    int16_t cells[BOARD_CELLS];
    std::memcpy(cells, gamePosition.board, sizeof gamePosition.board);
    const int16_t count = gamePosition.gameRecord.count, side = gamePosition.sideToMove;
    replayRecord(gamePosition, gameLists);
    if (gamePosition.gameRecord.count != count ||
        std::memcmp(cells, gamePosition.board, sizeof gamePosition.board) != 0)
        __builtin_trap();
    gamePosition.sideToMove = side;
}

void play(const uint8_t* data, size_t size) {
    static CheckedWatcher checked;
    resetRulesState();
    engine::resetEngineState();
    engine::gameSearch.watchWith(&checked);
    fuzz::takeSettings(data);
    playOptions.level = 0;
    playOptions.bookUse = data[3] >> 7;
    setUpGame(gamePosition);
    const oracle::OracleSettings s = oracle::currentSettings();
    for (size_t i = fuzz::SETTINGS_BYTES; i < size; ++i) {
        const uint8_t b = data[i];
        if (b >= 0xF8) {
            // Take back one move, as undo does it (without the redraw).
            if (gamePosition.gameRecord.count > 0) {
                --gamePosition.gameRecord.count;
                replayRecord(gamePosition, gameLists);
            }
        } else if (b >= 0xE0) {
            engine::gameSearch.IQ = int16_t(b & 15);
            const int16_t before = gamePosition.gameRecord.count;
            engine::computerTurn(engine::gameSearch);
            if (gamePosition.gameRecord.count != before)
                gamePosition.sideToMove = int16_t(6 - gamePosition.sideToMove);
        } else {
            findMove(gamePosition, gameLists, 0, -1);
            if (gameLists.moveList.count == 0) {
                gamePosition.sideToMove = int16_t(6 - gamePosition.sideToMove);
                continue;
            }
            const int16_t k = int16_t(1 + b % gameLists.moveList.count);
            const Square from = gameLists.moveList.origins[k],
                         to = Square(from + gameLists.moveList.offsets[k]);
            if (makeMove(gamePosition, gameLists, from, to, 0) != 0)
                __builtin_trap();  // a listed move must be made
            // The same piece jumps on while it can, as the game requires.
            bool again = false;
            if (gameLists.moveList.capturesOnly == 1 && gamePosition.justCrowned == 0) {
                generatePieceMoves(gamePosition, gameLists, to);
                again = gameLists.moveList.capturesOnly == 1;
            }
            if (!again) gamePosition.sideToMove = int16_t(6 - gamePosition.sideToMove);
        }
        checkAgainstReplay(s);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < fuzz::SETTINGS_BYTES) return 0;
    play(data, size);
    return 0;
}
