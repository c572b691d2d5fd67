// The type-ahead buffer that DOS direct console input reads: characters as typed, an
// extended key as 0 and then its scan code. Guarded by the machine's lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

class KeyBuffer {
public:
    static constexpr size_t CAPACITY_BYTES = 64;  // generous; a full buffer drops keys

    bool push(uint8_t character, uint8_t scanCode) {
        if (bytes_.size() + 2 > CAPACITY_BYTES) return false;
        bytes_.push_back(character);
        if (character == 0) bytes_.push_back(scanCode);
        return true;
    }
    uint8_t pop() {  // 0 when nothing is waiting
        if (bytes_.empty()) return 0;
        uint8_t b = bytes_.front();
        bytes_.pop_front();
        return b;
    }
    bool empty() const { return bytes_.empty(); }

private:
    std::deque<uint8_t> bytes_;
};

}  // namespace pc
