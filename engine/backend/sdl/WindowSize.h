#pragma once
// The size a window has on the screen as the window system reports it, which SDL's own idea of
// the size can miss: under X without a window manager a request for full screen is refused, yet
// SDL takes the window to have the display's size from then on.
#include <SDL.h>

namespace engine {

// False where the window system is not asked (SDL's size is then all there is to go by).
bool reportedWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace engine
