#include "host/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace host {

bool hasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL loads Xlib when it runs on X; we ask it for the three calls we need rather than
    // link it a second time.
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return true;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    auto internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
    auto getProperty = reinterpret_cast<GetProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
    auto xFree = reinterpret_cast<Free>(SDL_LoadFunction(xlib, "XFree"));
    bool found = true;
    if (internAtom && getProperty && xFree) {
        // A window manager that follows the desktop conventions names its own window here.
        Display* display = info.info.x11.display;
        const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const int status = getProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                       &type, &format, &items, &after, &data);
        found = status == Success && type == XA_WINDOW && items == 1;
        if (data) xFree(data);
    }
    SDL_UnloadObject(xlib);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace host
