#include "pc/speaker.h"

namespace pc {

bool Speaker::writeControl(uint8_t value) {
    if ((value >> 6) != 2) return false;  // only channel 2 drives the speaker
    uint8_t access = (value >> 4) & 3;
    if (access == 0) return false;  // a latch command changes nothing heard
    access_ = access;
    highNext_ = false;
    return false;
}

bool Speaker::writeCounter(uint8_t value) {
    uint32_t count;
    if (access_ == 1) {
        count = value;
    } else if (access_ == 2) {
        count = uint32_t(value) << 8;
    } else if (!highNext_) {
        low_ = value;
        highNext_ = true;
        return false;  // the count is loaded with its high byte
    } else {
        highNext_ = false;
        count = uint32_t(value) << 8 | low_;
    }
    uint32_t divisor = count == 0 ? 65536 : count;
    bool changed = divisor != divisor_;
    divisor_ = divisor;
    return changed && sounding();
}

bool Speaker::writeGate(uint8_t value) {
    bool before = sounding();
    port61_ = value;
    return before != sounding();
}

}  // namespace pc
