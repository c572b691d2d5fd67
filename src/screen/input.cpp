// Key input and the play options.
#include "screen/input.h"

#include "screen/services.h"

namespace screen {

InputState inputState;

KeyCode pollKey() {
    // DOS direct console input with DL = FFh: never waits, never echoes, Ctrl-C is just 3.
    serviceState.regs.setAh(0x06);
    serviceState.regs.setDl(0xFF);
    dosCall();
    return KeyCode(serviceState.answer.al());
}

}  // namespace screen
