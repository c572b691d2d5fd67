// The game's view of the rules and the computer player: the board, the panel, the
// speaker and the keys, on the PC.
#pragma once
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
    void turnStarts() override;
    void badBookMove() override;
    void iterationStarts(const rules::SearchProgress& progress, int32_t elapsedTicks) override;
    void rootMoveSearched(const rules::SearchProgress& progress, int32_t elapsedTicks, int16_t index,
                          rules::Square from, int16_t offset) override;
    void stepStatistics(const rules::SearchProgress& progress, int32_t seconds) override;
    [[noreturn]] void illegalComputerMove(const char* message) override;
    rules::KeyCode pollKey() override;
    rules::KeyCode pollKeyAtRoot() override;
    int32_t searchTicks(uint64_t movesSinceLastLook) override;
};

// The program's one game view.
GameView& gameView();

}  // namespace play
