// Timer channel 2 and the speaker gate of port 0x61. Every change of what the speaker
// does is stamped with the machine's clock, so the host can rebuild the exact wave.
#pragma once
#include <cstdint>
#include <vector>

namespace pc {

struct SpeakerChange {
    int64_t timeNs;
    uint32_t divisor;  // 1..65536 (a count of 0 means 65536)
    bool sounding;     // both gate bits set: the square wave reaches the speaker
};

inline double toneHz(uint32_t divisor) {
    return 1193182.0 / double(divisor);
}

class Speaker {
public:
    // Returns true when the write changed what is heard; change() then describes it.
    bool writeControl(uint8_t value);  // port 0x43
    bool writeCounter(uint8_t value);  // port 0x42
    bool writeGate(uint8_t value);     // port 0x61
    uint8_t readGate() const { return port61_; }
    SpeakerChange change(int64_t timeNs) const { return {timeNs, divisor_, sounding()}; }

private:
    bool sounding() const { return (port61_ & 3) == 3; }
    uint8_t port61_ = 0;
    uint8_t access_ = 3;  // 1 low byte, 2 high byte, 3 low then high
    bool highNext_ = false;
    uint8_t low_ = 0;
    uint32_t divisor_ = 65536;
};

}  // namespace pc
