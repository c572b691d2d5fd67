// The display adapter: its memory (four 64 KiB planes at A000, the 32 KiB window at
// B800) and the register groups the program programs (sequencer map mask, graphics
// controller set/reset, CRT controller display start, the 16 palette registers).
#pragma once
#include <cstdint>

namespace pc {

// Everything that decides what the screen shows; a published frame is a copy of it.
struct VideoState {
    uint8_t mode = 3;           // 3, 6 or 16
    uint16_t displayStart = 0;  // byte offset of the first displayed byte
    uint8_t palette[16] = {};   // 6-bit colours rgbRGB
    uint8_t cursorRow = 0, cursorColumn = 0;
    uint8_t planes[4][65536] = {};
    uint8_t b800[32768] = {};  // mode 6 pixels, mode 3 cells (character, attribute)

    int width() const { return 640; }
    int height() const { return mode == 16 ? 350 : mode == 6 ? 200 : 400; }
    int charHeight() const { return mode == 16 ? 14 : mode == 6 ? 8 : 16; }
};

extern const uint8_t DEFAULT_PALETTE[16];

class VideoAdapter {
public:
    VideoState state;

    void setMode(uint8_t mode);  // clears memory, resets palette, cursor and display start

    void writePlanes(uint16_t offset, uint8_t value);  // a CPU write at A000
    uint8_t readPlanes(uint16_t offset) const;         // read map select chooses the plane
    void writeB800(uint16_t offset, uint8_t value) {
        if (offset < sizeof state.b800 && state.mode != 16) state.b800[offset] = value;
    }
    uint8_t readB800(uint16_t offset) const {
        return offset < sizeof state.b800 && state.mode != 16 ? state.b800[offset] : 0xFF;
    }

    // Index and data ports of the sequencer (3C4/3C5), graphics controller (3CE/3CF)
    // and CRT controller (3D4/3D5).
    bool writePort(uint16_t port, uint8_t value);  // false when the port is not the adapter's
    bool readPort(uint16_t port, uint8_t& value) const;

    uint8_t mapMask() const { return sequencer_[2] & 0x0F; }

private:
    uint8_t sequencerIndex_ = 0, graphicsIndex_ = 0, crtcIndex_ = 0;
    uint8_t sequencer_[8] = {0, 0, 0x0F, 0, 0, 0, 0, 0};
    uint8_t graphics_[16] = {};  // 0 set/reset, 1 enable set/reset, 4 read map select
    uint8_t crtc_[32] = {};
};

}  // namespace pc
