// The screen layer's state, one instance per module.
#include "screen/reset.h"

#include "screen/draw.h"
#include "screen/input.h"
#include "screen/services.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "screen/video.h"

namespace screen {

void resetScreenState() {
    serviceState = ServiceState{};
    inputState = InputState{};
    videoState = VideoState{};
    spriteState = SpriteState{};
    textState = TextState{};
    soundState = SoundState{};
}

}  // namespace screen
