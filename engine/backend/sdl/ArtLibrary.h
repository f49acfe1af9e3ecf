#pragma once
// The pictures the renderer draws, made from the files under assets/art/: NAME.png when it exists
// (an artist's picture wins), else NAME.svg. A picture is rasterised once per size: at exactly
// the size it is drawn while that size holds still (so it is copied pixel for pixel, sharp and
// cheap), and, while its size keeps changing (a pulsing button), at that size rounded up to a
// ladder of sizes about 9% apart, so that it reuses a few textures instead of making one a frame.
// In a player's window no frame waits for a picture it has at another size: while the size
// changes, the nearest size it has (half to twice) is drawn scaled, and once the size rests the
// exact one is painted a band a frame (refine) and takes over.
// Textures are kept across scenes up to a budget of bytes (what a tablet can spare); over it, the
// ones drawn longest ago are let go, those neither the scene on show nor the next one uses first.
// Tinted and fading pictures are drawn the way a software renderer does cheaply (its own colour
// and alpha modulation of a texture costs many times a plain copy): a picture with no see-through
// pixel is kept without an alpha channel, so that fading it is the fast whole-surface blend, and a
// large picture with a colour tint, or a see-through one that fades, gets a copy with the tint
// made into its pixels (a few per picture, kept while they are drawn).
// A picture of one colour all over is made once, small, and filled or stretched to any size.
// A name with no file draws a coloured rounded box (its colour from the name) and logs one warning
// per name.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _RsvgHandle;
struct _cairo_surface;
struct _cairo;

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
        // The tint still to give it with the texture's colour and alpha modulation.
        Color modulate{1, 1, 1, 1};
        // A picture of one colour: that colour, straight alpha, the tint in it (a renderer fills
        // its rectangle, which costs less than stretching the texture).
        std::optional<Color> flat;
    };
    // A texture of the picture for drawing at about `width` x `height` output pixels.
    Texture texture(const std::string& name, float width, float height);
    // The same, for drawing with `tint`: `modulate` says what of the tint is left to apply.
    Texture texture(const std::string& name, float width, float height, Color tint);
    // Ahead of a picture's first drawing (a scene about to start): whether its texture at about
    // `width` x `height`, exactly, is there (then it is kept as if drawn now), and making it in
    // `seconds` at most: false when it is not finished (the next call goes on with it).
    bool ready(const std::string& name, float width, float height);
    bool prepare(const std::string& name, float width, float height, double seconds);
    // Whether the picture has a file (loads its description on first use).
    bool hasFile(const std::string& name);
    // Once a frame, before drawing: over the budget, lets go of the textures drawn longest ago
    // (never one drawn in the last two frames).
    void endFrame();
    // The pictures a scene uses, those it shows later included: over the budget, textures of
    // pictures neither the scene on show nor the one coming next uses go first.
    enum class Scene { Shown, Upcoming };
    void setWanted(Scene scene, std::vector<std::string> names);
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    // Once a frame: paints, a band at a time for `seconds` at most, the exact size of pictures
    // that came to rest while another size of them stood in.
    void refine(double seconds);
    // On: every picture is made at its size when it is first drawn, whatever that costs, and
    // nothing stands in (the same pixels on every run: screenshots, tests).
    void setAtOnce(bool on) { atOnce_ = on; }
    // How many exact sizes refine() has finished: a picture drawn from a stand-in looks new.
    std::int64_t refined() const { return refined_; }
    std::size_t budget() const { return budget_; }
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t textureBytes() const { return bytes_; }
    // Rasterisations since the library was made, and their pixels (benchmarks read them).
    std::int64_t rasterised() const { return rasterised_; }
    std::int64_t pixelsRasterised() const { return pixelsRasterised_; }

private:
    struct Source {
        enum Kind { Svg, Png, Missing } kind = Missing;
        _RsvgHandle* svg = nullptr;
        _cairo_surface* png = nullptr;
        Color placeholder{};
        // Whether it is one colour all over at a size in pixels (a picture that keeps its
        // proportions leaves margins at some), once it is known.
        std::map<std::pair<int, int>, bool> flat;
        std::uint32_t flatPixel = 0;  // its colour then, premultiplied ARGB as cairo paints it
        bool small = false;           // an SVG file of a few lines
    };
    struct Variant {
        std::uint32_t tint = 0;  // 0xRRGGBBAA as drawn
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };
    struct Entry {
        const std::string* name = nullptr;  // the key's
        Texture t;
        std::int64_t lastUsed = 0;
        std::size_t bytes = 0;
        std::vector<std::uint32_t> pixels;  // straight ARGB, for tinted copies (only once it is tinted)
        bool flat = false;                  // one colour, stretched to the size it is drawn
        std::vector<Variant> variants;
    };
    struct Sighting {
        std::int64_t lastFrame = -1;
        int frames = 0;
    };
    using Key = std::tuple<std::string, int, int, bool>;  // name, width, height, on the ladder
    Source& source(const std::string& name);
    // Whether the picture is one colour all over (a plain sky, a shade): then one small texture,
    // stretched, draws it at every size.
    bool flat(const std::string& name, Source& src, float width, float height);
    static Key flatKey(const std::string& name);
    Entry* makeFlat(const std::string& name, const Source& src);
    Texture rasterise(const std::string& name, Source& src, int w, int h, std::vector<std::uint32_t>* pixels);
    void paint(const std::string& name, Source& src, _cairo* cr, int w, int h);
    // The texture of a painted surface, which it frees.
    // `straightAndSolid`: its colours are straight already, and whether every pixel is opaque.
    Texture finish(_cairo_surface* surface, std::vector<std::uint32_t>* pixels,
                   std::optional<bool> straightAndSolid = std::nullopt);
    Entry* adopt(Key key, Texture t);
    struct Band;
    void dropBand(Band& band);
    // Paints the picture of `key` a band of rows at a time into `band` for `seconds` at most and
    // keeps it once done (true).
    bool paintBands(Band& band, const Key& key, double seconds);
    Entry* standIn(const std::string& name, int width, int height);
    static Texture asDrawn(const Entry& e, float width, float height);
    void toRefine(Key key);
    Entry* cached(const Key& key);
    static Key exactKey(const std::string& name, float width, float height);
    Entry* make(const std::string& name, Key key);
    Entry* entry(const std::string& name, float width, float height);
    SDL_Texture* variant(Entry& e, std::uint32_t tint);
    void release(Entry& e);
    void forget(std::map<Key, Entry>::iterator it);

    SDL_Renderer* renderer_;
    std::string artDir_;
    Log& log_;
    std::unordered_map<std::string, Source> sources_;
    std::map<Key, Entry> textures_;
    std::map<std::tuple<std::string, int, int>, Sighting> sightings_;
    std::unordered_map<std::string, std::int64_t> lastDrawn_;  // the frame each picture was last asked for
    std::vector<std::string> wanted_[2];                       // by Scene, sorted
    std::int64_t frame_ = 0;
    std::size_t bytes_ = 0;
    std::size_t budget_;
    std::int64_t rasterised_ = 0, pixelsRasterised_ = 0;
    // A picture being painted a band at a time, and the rows painted so far: one readied for the
    // next scene, one refined for this one.
    struct Band {
        Key key;
        _cairo_surface* surface = nullptr;
        int rows = 0;
        double ticksPerRow = 0;  // what the last band took a row
        bool solid = true;       // no see-through pixel in the rows painted so far
    };
    Band band_, refineBand_;
    std::vector<Key> refine_;  // exact sizes waiting, one a picture
    bool atOnce_ = false;
    std::int64_t refined_ = 0;
};

// A cairo image surface (premultiplied ARGB) as a texture with straight alpha, as SDL blends.
// `opaque` (if given) tells whether every pixel is fully opaque.
// A picture with no see-through pixel becomes a texture without an alpha channel. `pixels` (if
// given) receives the straight-alpha pixels.
SDL_Texture* textureFromCairo(SDL_Renderer* renderer, _cairo_surface* surface, bool* opaque = nullptr,
                              std::vector<std::uint32_t>* pixels = nullptr);
// The same in two steps, for a surface painted a band at a time: its rows [firstRow, endRow) made
// straight (true when all of them are opaque), then the texture of a surface made straight.
bool straightenRows(_cairo_surface* surface, int firstRow, int endRow);
SDL_Texture* textureFromStraight(SDL_Renderer* renderer, _cairo_surface* surface, bool solid,
                                 std::vector<std::uint32_t>* pixels = nullptr);

}  // namespace engine
