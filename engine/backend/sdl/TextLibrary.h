#pragma once
// Text drawn by the desktop: captions and the labels of the ad placeholders, in DejaVu Sans Bold
// (SDL_ttf). A text is rendered once per pixel height (on the same ladder as pictures) and kept
// while it is drawn. Without the font file nothing is drawn and one warning is logged.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;   // pixels, at the rendered height
    int height = 0;
};

class TextLibrary {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    TextLibrary(SDL_Renderer* renderer, Log& log, std::string fontPath = kDefaultFont);
    ~TextLibrary();
    TextLibrary(const TextLibrary&) = delete;
    TextLibrary& operator=(const TextLibrary&) = delete;

    // White text about `pixelHeight` high (tint it with the texture's colour modulation).
    TextTexture text(const std::string& text, float pixelHeight);
    void endFrame();

private:
    struct Entry {
        TextTexture t;
        std::int64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    Log& log_;
    std::string fontPath_;
    TTF_Font* font_ = nullptr;
    bool failed_ = false;
    std::map<std::pair<std::string, int>, Entry> cache_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
