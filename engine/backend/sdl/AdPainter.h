#pragma once
// Draws the ad overlay's panels on the desktop: the boxes, discs and labels of
// engine/ads/AdArt.h, the labels in the desktop's font.
#include "engine/ads/AdOverlay.h"

struct SDL_Renderer;

namespace engine {

class TextLibrary;
struct Letterbox;

void paintAdPanels(SDL_Renderer* renderer, TextLibrary& text, const Letterbox& box, const AdPanels& panels);

}  // namespace engine
