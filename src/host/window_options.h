// How the window is shown: from the settings file, then the command line.
#pragma once
#include "host/picture_scaler.h"

namespace host {

// The answers to the notice's display question, by WindowOptions::adapter.
inline constexpr const char* ADAPTER_NAMES[] = {"ask", "cga", "ega", "vga", nullptr};

struct WindowOptions {
    bool fullscreen = false;
    int scale = 0;       // 0: fit the desktop; N: N times 640x480, as far as the screen allows
    bool aspect = true;  // 4:3 picture; false: square pixels
    int volume = 40;     // 0-100
    bool mute = false;
    Scaling scaling = Scaling::Sharp;
    int adapter = 0;                 // the notice's display question: 0 asked, else answered (ADAPTER_NAMES)
    int windowX = -1, windowY = -1;  // where the window was last time; -1: centred
    int windowW = 0, windowH = 0;    // its size last time; 0: from scale
    bool quitAtEnd = false;          // close as soon as the program ends
    bool verbose = false;            // SDL's and the sound system's own messages on stderr
};

}  // namespace host
