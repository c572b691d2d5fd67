// Whether a window manager runs on the window's display. Without one (a kiosk, a bare X
// server) nobody carries out a fullscreen request: the window has to cover the screen
// itself.
#pragma once

struct SDL_Window;

namespace host {

// True on every display but X without a window manager; true too when it cannot tell.
bool hasWindowManager(SDL_Window* window);

}  // namespace host
