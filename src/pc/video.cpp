/*
 * Models the adapter as register arrays that steer later memory accesses. A port write selects an
 * index, a second stores data under it, and plane writes and reads then consult the stored values.
 * Only the CRT controller's start address is copied into the public state at once, since the
 * picture depends on it.
 */
#include "pc/video.h"

#include <cstring>

namespace pc {

const uint8_t DEFAULT_PALETTE[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

void VideoAdapter::setMode(uint8_t mode) {
    state.mode = mode;
    std::memset(state.planes, 0, sizeof state.planes);
    // Text cells need a space and attribute 7, grey on black; the graphics modes start from zero
    // bytes.
    if (mode == 3) {
        for (size_t i = 0; i < sizeof state.b800; i += 2) {
            state.b800[i] = ' ';
            state.b800[i + 1] = 0x07;
        }
    } else {
        std::memset(state.b800, 0, sizeof state.b800);
    }
    std::memcpy(state.palette, DEFAULT_PALETTE, sizeof state.palette);
    state.cursorRow = state.cursorColumn = 0;
    state.displayStart = 0;
    std::memset(crtc_, 0, sizeof crtc_);
    std::memset(graphics_, 0, sizeof graphics_);
    // With a zero map mask, plane writes would change nothing until the program set one.
    sequencer_[2] = 0x0F;
}

void VideoAdapter::writePlanes(uint16_t offset, uint8_t value) {
    if (state.mode != 16) return;
    const uint8_t mask = mapMask();
    const uint8_t setReset = graphics_[0], enable = graphics_[1];
    for (int p = 0; p < 4; ++p) {
        if (!(mask & (1 << p))) continue;
        uint8_t byte = value;
        // An enabled plane ignores the CPU byte: with enable 0x0F and set/reset 0x05, planes 0 and
        // 2 get 0xFF, 1 and 3 get 0x00.
        if (enable & (1 << p)) byte = (setReset & (1 << p)) ? 0xFF : 0x00;
        state.planes[p][offset] = byte;
    }
}

uint8_t VideoAdapter::readPlanes(uint16_t offset) const {
    if (state.mode != 16) return 0xFF;
    return state.planes[graphics_[4] & 3][offset];
}

bool VideoAdapter::writePort(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x3C4:
            sequencerIndex_ = value;
            return true;
        case 0x3C5:
            sequencer_[sequencerIndex_ & 7] = value;
            return true;
        case 0x3CE:
            graphicsIndex_ = value;
            return true;
        case 0x3CF:
            graphics_[graphicsIndex_ & 15] = value;
            return true;
        case 0x3D4:
            crtcIndex_ = value;
            return true;
        case 0x3D5:
            crtc_[crtcIndex_ & 31] = value;
            // Either half updates the start immediately, combined with the other's stored value:
            // 0x3E then 0x80 gives 0x3E80.
            if ((crtcIndex_ & 31) == 0x0C || (crtcIndex_ & 31) == 0x0D)
                state.displayStart = uint16_t(crtc_[0x0C] << 8 | crtc_[0x0D]);
            return true;
        default:
            return false;
    }
}

bool VideoAdapter::readPort(uint16_t port, uint8_t& value) const {
    switch (port) {
        case 0x3C4:
            value = sequencerIndex_;
            return true;
        case 0x3C5:
            value = sequencer_[sequencerIndex_ & 7];
            return true;
        case 0x3CE:
            value = graphicsIndex_;
            return true;
        case 0x3CF:
            value = graphics_[graphicsIndex_ & 15];
            return true;
        case 0x3D4:
            value = crtcIndex_;
            return true;
        case 0x3D5:
            value = crtc_[crtcIndex_ & 31];
            return true;
        default:
            // An unclaimed port leaves value untouched.
            return false;
    }
}

}  // namespace pc
