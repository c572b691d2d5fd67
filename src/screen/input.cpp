// Key input and the play options.
#include "screen/input.h"

#include "screen/services.h"

namespace screen {

KeyCode lastKey = 0;

KeyCode pollKey() {
    // DOS direct console input with DL = FFh: never waits, never echoes, Ctrl-C is just 3.
    regs.setAh(0x06);
    regs.setDl(0xFF);
    dosCall();
    return KeyCode(answer.al());
}

void resetInputState() {
    lastKey = 0;
}

}  // namespace screen
