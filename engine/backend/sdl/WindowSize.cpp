#include "engine/backend/sdl/WindowSize.h"

// X's header defines words (None, Status, Bool) that other files of the backend use as names:
// this file is compiled on its own (CMakeLists.txt).
#include <SDL_syswm.h>

namespace engine {

bool reportedWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL has the X library loaded already; taking the function from it keeps the program free of
    // a link to X for the other window systems.
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    static const GetAttributes getAttributes = [] {
        void* x = SDL_LoadObject("libX11.so.6");
        return x ? reinterpret_cast<GetAttributes>(SDL_LoadFunction(x, "XGetWindowAttributes")) : nullptr;
    }();
    XWindowAttributes attributes{};
    if (!getAttributes || !getAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace engine
