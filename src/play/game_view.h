// The game's view of the board and its watcher of the computer's turn: the board, the
// panel, the speaker and the keys, on the PC.
#pragma once
#include "engine/search_watcher.h"
#include "rules/view.h"

namespace play {

class GameView : public rules::View {
public:
    void animateMove(rules::Square from, rules::Square to, int16_t piece, int16_t captured,
                     rules::Square mid) override;
    void redrawBoard() override;
    void randomTones() override;
    void risingSweep() override;
    void announceWinner(bool whiteWins) override;
};

// The computer's turn on the status panel, its keys from the PC, its clock the PC's.
class GameWatcher : public engine::SearchWatcher {
public:
    void turnStarts() override;
    void badBookMove() override;
    void iterationStarts(const engine::SearchProgress& progress, int32_t elapsedTicks) override;
    void rootMoveSearched(const engine::SearchProgress& progress, int32_t elapsedTicks, int16_t index,
                          rules::Square from, int16_t offset) override;
    void stepStatistics(const engine::SearchProgress& progress, int32_t seconds) override;
    [[noreturn]] void illegalComputerMove(const char* message) override;
    common::KeyCode pollKey() override;
    common::KeyCode pollKeyAtRoot() override;
    int32_t searchTicks(uint64_t movesSinceLastLook) override;
};

// The program's one game view and one game watcher.
GameView& gameView();
GameWatcher& gameWatcher();

}  // namespace play
