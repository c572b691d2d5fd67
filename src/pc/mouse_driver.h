// The mouse driver (int 33h functions 0 to 3): the pointer's show counter and the
// position in the pixels of the current mode.
#pragma once
#include <algorithm>
#include <cstdint>

#include "pc/registers.h"

namespace pc {

struct MouseInput {  // what the host last reported
    int x = 0, y = 0, buttons = 0;
};

class MouseDriver {
public:
    void reset(Registers& r) {
        counter_ = -1;
        r.ax = 0xFFFF;  // a driver is present
        r.bx = 2;       // with two buttons
    }
    void show() {
        if (counter_ < 0) ++counter_;  // the counter never rises above 0
    }
    void hide() { --counter_; }
    bool shown() const { return counter_ == 0; }

    // Function 3; returns the reading packed into one value, to tell changes.
    uint32_t read(Registers& r, const MouseInput& in, uint8_t mode) const {
        const int height = mode == 16 ? 350 : 200;  // text mode reads as 640 x 200
        const int x = std::clamp(in.x, 0, 639), y = std::clamp(in.y, 0, height - 1);
        r.bx = uint16_t(in.buttons & 7);
        r.cx = uint16_t(x);
        r.dx = uint16_t(y);
        return uint32_t(x) | uint32_t(y) << 10 | uint32_t(in.buttons & 7) << 20;
    }

private:
    int counter_ = -1;
};

}  // namespace pc
