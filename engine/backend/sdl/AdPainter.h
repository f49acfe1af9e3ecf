#pragma once
// Draws the ad overlay's panels on the desktop: banners as clearly labelled placeholder panels
// with an "AD" badge, a full-screen ad as a friendly card that says what it is (a pretend advert,
// its network and unit) with a big round close button in the top-right corner.
#include "engine/render/AdOverlay.h"

struct SDL_Renderer;

namespace engine {

class TextLibrary;
struct Letterbox;

void paintAdPanels(SDL_Renderer* renderer, TextLibrary& text, const Letterbox& box, const AdPanels& panels);

}  // namespace engine
