#pragma once
// Draws the ad overlay's panels on the desktop: banners as clearly labelled placeholder panels
// with an "AD" badge, a full-screen ad as a dark panel with its title, network and unit, and its
// close control in the top-right corner.
#include "engine/render/AdOverlay.h"

struct SDL_Renderer;

namespace engine {

class TextLibrary;
struct Letterbox;

void paintAdPanels(SDL_Renderer* renderer, TextLibrary& text, const Letterbox& box, const AdPanels& panels);

}  // namespace engine
