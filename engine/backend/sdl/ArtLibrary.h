#pragma once
// The pictures the renderer draws, made from the files under assets/art/: NAME.png when it exists
// (an artist's picture wins), else NAME.svg. A picture is rasterised once per size: at exactly
// the size it is drawn while that size holds still (so it is copied pixel for pixel, sharp and
// cheap), and, while its size keeps changing (a pulsing button), at that size rounded up to a
// ladder of sizes about 9% apart, so that it reuses a few textures instead of making one a frame.
// Textures not drawn for a while are let go.
// A name with no file draws a coloured rounded box (its colour from the name) and logs one warning
// per name.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _RsvgHandle;
struct _cairo_surface;

namespace engine {

class Log;

class ArtLibrary {
public:
    ArtLibrary(SDL_Renderer* renderer, std::string artDir, Log& log);
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool exact = false;   // exactly the wanted size, rounded to whole pixels
        bool opaque = false;  // no pixel lets anything through
    };
    // A texture of the picture for drawing at about `width` x `height` output pixels.
    Texture texture(const std::string& name, float width, float height);
    // Whether the picture has a file (loads its description on first use).
    bool hasFile(const std::string& name);
    // Once a frame, before drawing: lets go of textures that have not been drawn for a few seconds.
    void endFrame();
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t textureBytes() const { return bytes_; }

private:
    struct Source {
        enum Kind { Svg, Png, Missing } kind = Missing;
        _RsvgHandle* svg = nullptr;
        _cairo_surface* png = nullptr;
        Color placeholder{};
    };
    struct Entry {
        Texture t;
        std::int64_t lastUsed = 0;
        std::size_t bytes = 0;
    };
    struct Sighting {
        std::int64_t lastFrame = -1;
        int frames = 0;
    };
    using Key = std::tuple<std::string, int, int, bool>;  // name, width, height, on the ladder
    Source& source(const std::string& name);
    Texture rasterise(const std::string& name, Source& src, int w, int h);
    const Texture* cached(const Key& key);
    Texture make(const std::string& name, Key key);

    SDL_Renderer* renderer_;
    std::string artDir_;
    Log& log_;
    std::unordered_map<std::string, Source> sources_;
    std::map<Key, Entry> textures_;
    std::map<std::tuple<std::string, int, int>, Sighting> sightings_;
    std::unordered_map<std::string, int> texturesOf_;  // live textures per picture
    std::int64_t frame_ = 0;
    std::size_t bytes_ = 0;
};

// A cairo image surface (premultiplied ARGB) as a texture with straight alpha, as SDL blends.
// `opaque` (if given) tells whether every pixel is fully opaque.
SDL_Texture* textureFromCairo(SDL_Renderer* renderer, _cairo_surface* surface, bool* opaque = nullptr);

}  // namespace engine
