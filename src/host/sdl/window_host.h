// The window host: the program on its own thread, shown in an SDL2 window with sound,
// keyboard and mouse.
#pragma once
#include <functional>
#include <string>

namespace host {

struct WindowOptions {
    bool fullscreen = false;
    int scale = 0;       // 0: fit the desktop; N: N times 640x480
    bool aspect = true;  // 4:3 picture; false: square pixels
    int volume = 40;     // 0-100
    bool mute = false;
};

// Runs program until it ends or the window is closed. Returns its exit status, or -1
// with a message in error when no window can be opened.
int runWindow(const WindowOptions& options, const std::function<void()>& program, std::string& error);

}  // namespace host
