// The window's icon, the same king picture the install puts on the desktop.
#pragma once
#include <SDL.h>

namespace host {

void setWindowIcon(SDL_Window* window);

}  // namespace host
