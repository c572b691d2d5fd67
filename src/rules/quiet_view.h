// The view with no screen and no sound.
#pragma once
#include "rules/view.h"

namespace rules {

class QuietView : public View {
public:
    void animateMove(Square, Square, int16_t, int16_t, Square) override {}
    void redrawBoard() override {}
    void randomTones() override;
    void risingSweep() override {}
    void announceWinner(bool) override {}
};

}  // namespace rules
