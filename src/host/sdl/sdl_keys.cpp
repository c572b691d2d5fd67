/*
 * Turns SDL key presses and typed text into PC key codes: a result carries either a character or a
 * scan code, with the other left at 0. Presses go through pcKeyForPress and text events through
 * pcKeyForText. A key that the first leaves empty can still arrive through the second, so mapping
 * a printable key in both would make it act twice.
 */
#include "host/sdl/sdl_keys.h"

#include <cstring>

namespace host {

std::optional<PcKey> pcKeyForPress(SDL_Keycode key, Uint16 modifiers) {
    const bool ctrl = modifiers & KMOD_CTRL, numLock = modifiers & KMOD_NUM;
    // Control characters 1 to 26: Ctrl+C gives 'c' - 'a' + 1 = 3.
    if (ctrl && key >= SDLK_a && key <= SDLK_z) return PcKey{uint8_t(key - SDLK_a + 1), 0};
    // F10 gives 59 + 9 = 68; F11 and F12 match nothing below and end as nullopt.
    if (key >= SDLK_F1 && key <= SDLK_F10) return PcKey{0, uint8_t(59 + (key - SDLK_F1))};
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return PcKey{13, 0};
        case SDLK_ESCAPE:
            return PcKey{27, 0};
        case SDLK_BACKSPACE:
            return PcKey{8, 0};
        case SDLK_TAB:
            return PcKey{9, 0};
        case SDLK_HOME:
            return PcKey{0, 71};
        case SDLK_UP:
            return PcKey{0, 72};
        case SDLK_PAGEUP:
            return PcKey{0, 73};
        case SDLK_LEFT:
            return PcKey{0, 75};
        case SDLK_RIGHT:
            return PcKey{0, 77};
        case SDLK_END:
            return PcKey{0, 79};
        case SDLK_DOWN:
            return PcKey{0, 80};
        case SDLK_PAGEDOWN:
            return PcKey{0, 81};
        default:
            break;
    }
    if (numLock) return std::nullopt;  // the keypad's digits come as text
    switch (key) {
        case SDLK_KP_7:
            return PcKey{0, 71};
        case SDLK_KP_8:
            return PcKey{0, 72};
        case SDLK_KP_9:
            return PcKey{0, 73};
        case SDLK_KP_4:
            return PcKey{0, 75};
        case SDLK_KP_5:
            return PcKey{0, 76};
        case SDLK_KP_6:
            return PcKey{0, 77};
        case SDLK_KP_1:
            return PcKey{0, 79};
        case SDLK_KP_2:
            return PcKey{0, 80};
        case SDLK_KP_3:
            return PcKey{0, 81};
        default:
            return std::nullopt;
    }
}

std::optional<PcKey> pcKeyForText(const char* text) {
    // Counts bytes, so empty text and an accented letter, two or more bytes in UTF-8, are both
    // refused.
    if (std::strlen(text) != 1) return std::nullopt;
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (c < 32 || c > 126) return std::nullopt;
    return PcKey{c, 0};
}

}  // namespace host
