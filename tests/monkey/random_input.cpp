#include "monkey/random_input.h"

#include <cstring>
#include <vector>

namespace monkey {
namespace {

// The second bytes a PC keyboard's extended keys give: Alt with letters, digits and
// punctuation, F1-F12 with and without Shift, Ctrl and Alt, the cursor block and keypad
// alone and with Ctrl or Alt.
std::vector<uint8_t> extendedScanCodes() {
    std::vector<uint8_t> codes{1, 55, 57};
    for (int c = 14; c <= 53; ++c)
        if (c != 29 && c != 42) codes.push_back(uint8_t(c));
    for (int c = 59; c <= 153; ++c) codes.push_back(uint8_t(c));
    for (int c : {155, 157}) codes.push_back(uint8_t(c));
    for (int c = 159; c <= 166; ++c) codes.push_back(uint8_t(c));
    return codes;
}

const std::vector<uint8_t> EXTENDED = extendedScanCodes();

// What the game, the title screen and the pages act on; drawn more often than the rest.
constexpr char MEANINGFUL[] = "12346789OPQKMGHI!$^%*dgaip+-wbWBekx&corusl;<=>?@ACD\r ";

}  // namespace

Input InputSource::adapterChoice() {
    static constexpr char CHOICES[] = "ceCEvV";
    Input in;
    in.character = uint8_t(CHOICES[uniform(0, 5)]);
    in.pauseNs = pause();
    return in;
}

Input InputSource::key() {
    Input in;
    const int roll = uniform(0, 9999);
    if (roll < 3) {
        in.character = 3;  // Ctrl-C ends the program: rare, so that games get played
    } else if (roll < 40) {
        in.character = 27;  // ESC leaves a game or a page
    } else if (roll < 1000) {
        in.character = ' ';
    } else if (roll < 1500) {
        in.character = '-';  // keeps the computer quick, so the virtual hours pile up
    } else if (roll < 1800) {
        in.character = '\r';
    } else if (roll < 5500) {
        in.character = uint8_t(MEANINGFUL[uniform(0, int(std::strlen(MEANINGFUL)) - 1)]);
    } else if (roll < 7500) {
        in.scanCode = EXTENDED[size_t(uniform(0, int(EXTENDED.size()) - 1))];
    } else if (roll < 7700) {
        in.scanCode = uint8_t(uniform(1, 255));  // any second byte at all
    } else {
        do in.character = uint8_t(uniform(1, 255));
        while (in.character == 3 || in.character == 27);
    }
    return in;
}

Input InputSource::mouse() {
    Input in;
    in.mouse = true;
    if (buttonHeld_) {
        // Let go where it was pressed, or drag a little.
        in.x = chance(0.8) ? heldX_ : uniform(0, 639);
        in.y = chance(0.8) ? heldY_ : uniform(0, 349);
        buttonHeld_ = false;
        return in;
    }
    in.x = uniform(0, 639);
    in.y = uniform(0, 349);
    const int roll = uniform(0, 99);
    in.buttons = roll < 45 ? 0 : roll < 80 ? 1 : roll < 95 ? 2 : 3;
    if (in.buttons != 0) {
        buttonHeld_ = true;
        heldX_ = in.x;
        heldY_ = in.y;
    }
    return in;
}

int64_t InputSource::pause() {
    const int roll = uniform(0, 99);
    int64_t ms;
    if (roll < 70)
        ms = uniform(0, 200);
    else if (roll < 95)
        ms = uniform(200, 3000);
    else
        ms = uniform(3000, 60000);  // time for automatic play and the title border
    return ms * 1'000'000;
}

Input InputSource::next() {
    Input in = buttonHeld_ || chance(0.15) ? mouse() : key();
    in.pauseNs = buttonHeld_ ? int64_t(uniform(30, 300)) * 1'000'000 : pause();
    return in;
}

}  // namespace monkey
