// The start-up notice with the adapter choice, and the SPACE wait of the text pages.
#include "app/info_pages.h"
#include "app/main_flow.h"
#include "screen/input.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "screen/video.h"

namespace app {

// Puts up the notice and, in mode 1, settles which display adapter the program will use. The
// choice comes from a typed key or from an answer given beforehand through answerNotice, and
// either way ends in videoState.videoType, which has to be set before the program starts its
// graphics. The order of these characters matters: the position of C, E or V is the adapter number
// itself, and the blank stands for the default.
const char VIDEO_KEYS[] = "CEV ";

namespace {

// Fourteen lines from the top-left corner, then one more line end: the cursor ends on row 16.
const char NOTICE[] =
    "                     Z U V I K   -   a VIDOR games release\n"
    "\n"
    "  ZUVIK is not public domain. You may copy it and pass it on to friends, clubs\n"
    "  and bulletin boards, but only complete and unchanged, and for no charge\n"
    "  beyond the cost of the disk and its postage. It may not be sold, hired out\n"
    "  or given away with other goods without our written consent. VIDOR holds all\n"
    "  rights to the program, its pictures and its texts.\n"
    "\n"
    "  If you enjoy ZUVIK, please buy one of our program packs - you will find\n"
    "  them in the advert shown when you leave the program. An updated ZUVIK, with\n"
    "  its own opening library and a printed booklet, is on the BOARD GAMES pack.\n"
    "  Every order keeps a small software house writing new games for you!\n"
    "\n"
    "  Our thanks to the GCC team - ZUVIK is compiled with the GNU C++ compiler.\n"
    "\n";

const char CHOICE_PROMPT[] =
    "(You can now hit SPACE for default VGA, or select CGA,EGA,VGA modes)\n"
    "\n"
    "        Hit SPACE to continue.. (or type c,e,v)";

int noticeAnswer = 0;  // 0: asked; else the adapter + 1

}  // namespace

// Works only if called before showNotice(1). The answer stays until the next call, and 0 brings
// the question back.
void answerNotice(int adapter) {
    noticeAnswer = adapter;
}

void waitSpaceToContinue() {
    screen::randomTones();
    screen::putString("                    Hit SPACE to Continue.");
    // Other keys are dropped, and this loop does not store the SPACE in inputState.lastKey as the
    // other key loops do.
    while (screen::pollKey() != ' ') {
    }
}

void showNotice(int16_t mode) {
    using namespace screen;
    fillTextAttributes(14, 0);
    fillTextAttributes(15, 25);
    putString(NOTICE);
    if (mode == 0) {
        waitSpaceToContinue();
        return;
    }
    if (mode == 2) return;
    if (noticeAnswer > 0) {
        videoState.videoType = int16_t(noticeAnswer - 1);
        // The prompt goes on row 16, where the notice text left the cursor.
        waitSpaceToContinue();
        return;
    }

    // The three prompt lines take rows 23 to 25, and the last has no line end, so nothing scrolls.
    setCursor(1, 23);
    putString(CHOICE_PROMPT);
    randomTones();
    int16_t index;
    do {
        KeyCode key = pollKey();
        inputState.lastKey = key;
        // Makes small letters capital so that they match VIDEO_KEYS: "c" is 99 and becomes 67,
        // "C". lastKey is changed in the same way.
        if (key > 96) {
            key = KeyCode(key - 32);
            inputState.lastKey = KeyCode(inputState.lastKey - 32);
        }
        index = indexOfChar(VIDEO_KEYS, key);
    } while (index < 0);
    // C, E and V give 0, 1 and 2 directly; SPACE is found at 3, which is no adapter, and becomes
    // VGA.
    videoState.videoType = index == 3 ? int16_t(VGA) : index;
}

}  // namespace app
