// The order form: the user types a name and address and prints the screen.
#include "app/exit_pages.h"
#include "screen/input.h"
#include "screen/text.h"
#include "screen/video.h"

namespace app {

namespace {

// 25 lines, the last without a line end so the screen does not scroll.
const char ORDER_FORM[] =
    "                      V I D O R   O R D E R   F O R M\n"
    "  Type your name and address in the space below, then hold SHIFT and press\n"
    "  PrtSc to print this screen. Fill in the rest by pen and post it to us.\n"
    "  No printer? Just write your order on a sheet of paper - we read them all.\n"
    "  Hit ESC if you do not want to order today, or \"!\" to see the adverts\n"
    "  again or to start this form afresh.\n"
    "  Remember to add postage and packing ($2.50, abroad $6.00) to your total,\n"
    "  and make cheques and money orders payable to VIDOR SOFTWARE.\n"
    "  NAME AND ADDRESS:\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "  SIGNATURE: ____________________________    DISK SIZE:  5.25\" / 3.5\"\n"
    "  PACKS REQUIRED: _________________________  TOTAL AMOUNT: $__________\n"
    "\n"
    "\n"
    "  - - - - - - - - - - - - - cut here for your envelope - - - - - - - - - - - -\n"
    "                    VIDOR SOFTWARE  (Orders Dept.)\n"
    "                    Box 1991, 7 Kestrel Yard\n"
    "                    Marrowby Vale,  MV3 9QX";

}  // namespace

int16_t runOrderForm() {
    using namespace screen;
    fillTextAttributes(14, 0);
    putString(ORDER_FORM);
    setCursor(1, 10);
    KeyCode key;
    do {
        key = pollKey();
        inputState.lastKey = key;
        if (key == '!') return 1;
        if (key == common::keys::RETURN) putChar(common::keys::LINE_FEED);
        if (key == common::keys::BACKSPACE) {
            putChar(common::keys::BACKSPACE);
            putChar(' ');
        }
        // The teletype moves the cursor on and handles CR, LF, backspace and bell itself.
        if (key != 0) putChar(char(key));
    } while (key != common::keys::ESC);
    return 0;
}

}  // namespace app
