// The key and scan codes the program reads from DOS direct console input. A plain key
// arrives as its character; an extended key as 0 and then its scan code, which the
// program reads as a character like any other. A header of codes alone, so the screen, the
// rules' view and the computer player may all name them.
#pragma once
#include <cstdint>

namespace common {

// 0: no key (or the first half of an extended key); 1..255 a character or scan code;
// -1 marks a choice made without a key.
using KeyCode = int16_t;

namespace keys {

constexpr KeyCode CTRL_C = 3;
constexpr KeyCode CTRL_F = 6;
constexpr KeyCode BACKSPACE = 8;
constexpr KeyCode LINE_FEED = 10;
constexpr KeyCode RETURN = 13;
constexpr KeyCode CTRL_T = 20;
constexpr KeyCode ESC = 27;
constexpr KeyCode SPACE = 32;

// Scan codes of the function keys. They share their codes with the characters ";" to
// "D", so a typed "?" acts as F5 wherever F5 is read.
constexpr KeyCode F1 = 59;
constexpr KeyCode F2 = 60;
constexpr KeyCode F3 = 61;
constexpr KeyCode F4 = 62;
constexpr KeyCode F5 = 63;
constexpr KeyCode F6 = 64;
constexpr KeyCode F7 = 65;
constexpr KeyCode F8 = 66;
constexpr KeyCode F9 = 67;
constexpr KeyCode F10 = 68;

// Scan codes of the cursor block and the keypad without NumLock ("G" to "Q").
constexpr KeyCode HOME = 71;
constexpr KeyCode UP = 72;
constexpr KeyCode PAGE_UP = 73;
constexpr KeyCode LEFT = 75;
constexpr KeyCode RIGHT = 77;
constexpr KeyCode END = 79;
constexpr KeyCode DOWN = 80;
constexpr KeyCode PAGE_DOWN = 81;

}  // namespace keys
}  // namespace common
