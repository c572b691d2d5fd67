// The window host: the program on its own thread, shown in an SDL2 window with sound,
// keyboard and mouse.
#pragma once
#include <functional>
#include <string>

#include "host/window_options.h"

namespace host {

// Runs program until it ends (and, unless quitAtEnd, until its last page is dismissed)
// or the window is closed. On return options holds what the player changed in the
// window: fullscreen, volume, its last position and size. Returns the program's exit
// status, or -1 with a message in error when no window can be opened.
// keptPage, when given, is called as the window starts to keep the program's last page.
int runWindow(WindowOptions& options, const std::function<void()>& program, std::string& error,
              const std::function<void()>& keptPage = {});

// From any thread: asks the open window to close, as its close button does (false when no
// window is open); shows a note in its title bar for a while (a game not kept).
bool closeWindow();
void noteInTitle(const std::string& note);

}  // namespace host
