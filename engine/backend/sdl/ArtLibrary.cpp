#include "engine/backend/sdl/ArtLibrary.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/backend/sdl/PlainFile.h"
#include "engine/core/Log.h"
#include "engine/render/SizeLadder.h"

namespace engine {

namespace {
// What the textures of pictures (with their tinted copies and the pixels kept for tinting) may
// hold. A level at 1280 x 720 needs 15 to 20 MB of them; what the scene on show and the next one
// use is kept past it (the final scene and the loading screen together, about 33 MB, are the
// peak), and the rest goes: the whole game stays under 80 MB.
constexpr std::size_t kDefaultBudget = 20u << 20;
// Below this many pixels the renderer's own modulation is cheap enough; above it a tinted copy pays.
constexpr int kTintedCopyArea = 128 * 128;
constexpr std::size_t kVariantsPerPicture = 3;
// An SVG file this small may be a picture of one colour (ArtLibrary::flat).
constexpr std::uintmax_t kSmallSvgBytes = 1024;
// Frames running at one size for a changing picture to count as still (a tenth of a second): a
// slow pulse never is, and draws from the textures it has.
constexpr int kStillFrames = 6;

// Clamping first keeps an out-of-range tint from wrapping round in the 8-bit result; 0.5 becomes
// 128.
std::uint8_t channelOf(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// A bright colour of its own for every name, so two missing pictures are told apart.
Color colourFor(const std::string& name) {
    std::uint32_t h = 2166136261u;
    // Unsigned arithmetic wraps, so the hash is well defined and a name gets the same colour on
    // each run.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    const float hue = static_cast<float>(h % 360);
    // The hue becomes a saturated colour, with m added to keep channels between 0.2 and 0.95. At
    // hue 90, x is 0.75 * 0.5 = 0.375, giving red 0.575, green 0.95 and blue 0.2.
    const float c = 0.75f, x = c * (1 - std::fabs(std::fmod(hue / 60.f, 2.f) - 1)), m = 0.2f;
    float r = 0, g = 0, b = 0;
    if (hue < 60) { r = c; g = x; } else if (hue < 120) { r = x; g = c; } else if (hue < 180) { g = c; b = x; }
    else if (hue < 240) { g = x; b = c; } else if (hue < 300) { r = x; b = c; } else { r = c; b = x; }
    return {r + m, g + m, b + m, 1};
}

void roundedBox(cairo_t* cr, double w, double h, Color col) {
    const double line = std::max(1.0, std::min(w, h) * 0.06);
    const double r = std::min(w, h) * 0.22;
    // The outline is inset by half the line width because a stroke spreads to both sides of its
    // path; otherwise its outer half would be cut off at the surface's edge. A 100 x 50 box gets a
    // line of 3 and a corner radius of 11.
    const double x0 = line / 2, y0 = line / 2, x1 = w - line / 2, y1 = h - line / 2;
    cairo_new_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -kPiDouble / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, kPiDouble / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, kPiDouble / 2, kPiDouble);
    cairo_arc(cr, x0 + r, y0 + r, r, kPiDouble, 3 * kPiDouble / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, col.r, col.g, col.b, 0.9);
    // The path is kept after filling so that the stroke below can follow the same outline.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, col.r * 0.5, col.g * 0.5, col.b * 0.5, 1);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    // A cross from corner to corner says "picture missing" at any size.
    cairo_move_to(cr, w * 0.3, h * 0.3);
    cairo_line_to(cr, w * 0.7, h * 0.7);
    cairo_move_to(cr, w * 0.7, h * 0.3);
    cairo_line_to(cr, w * 0.3, h * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_stroke(cr);
}
}  // namespace

bool straightenRows(cairo_surface_t* surface, int firstRow, int endRow) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return false;
    // Cairo keeps colours premultiplied by alpha; SDL's blending wants them straight.
    bool solid = true;
    for (int y = firstRow; y < endRow; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a != 255) solid = false;
            if (a == 0 || a == 255) continue;
            auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
        }
    }
    cairo_surface_mark_dirty(surface);
    return solid;
}

SDL_Texture* textureFromStraight(SDL_Renderer* renderer, cairo_surface_t* surface, bool solid,
                                 std::vector<std::uint32_t>* pixels) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, solid ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, data, stride);
    if (pixels) {
        pixels->resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), w,
                        pixels->data() + static_cast<std::ptrdiff_t>(y) * w);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* textureFromCairo(SDL_Renderer* renderer, cairo_surface_t* surface, bool* opaque,
                              std::vector<std::uint32_t>* pixels) {
    if (cairo_image_surface_get_width(surface) <= 0 || cairo_image_surface_get_height(surface) <= 0) return nullptr;
    const bool solid = straightenRows(surface, 0, cairo_image_surface_get_height(surface));
    if (opaque) *opaque = solid;
    return textureFromStraight(renderer, surface, solid, pixels);
}

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, std::string artDir, Log& log)
    : renderer_(renderer), artDir_(std::move(artDir)), log_(log), budget_(kDefaultBudget) {}

ArtLibrary::~ArtLibrary() {
    dropBand(band_);
    dropBand(refineBand_);
    for (auto& [key, e] : textures_) release(e);
    for (auto& [name, s] : sources_) {
        if (s.svg) g_object_unref(s.svg);
        if (s.png) cairo_surface_destroy(s.png);
    }
}

ArtLibrary::Source& ArtLibrary::source(const std::string& name) {
    auto it = sources_.find(name);
    if (it != sources_.end()) return it->second;
    Source& s = sources_[name];
    s.placeholder = colourFor(name);
    const std::string base = artDir_ + "/" + name;
    // A name that climbs out of the art folder is no picture of ours.
    const bool safe = !name.empty() && name.find("..") == std::string::npos && name[0] != '/';
    bool corrupt = false;  // a file was there: said once as corrupt, not again as missing
    if (safe && isPlainFile(base + ".png")) {
        cairo_surface_t* png = cairo_image_surface_create_from_png((base + ".png").c_str());
        if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
            s.kind = Source::Png;
            s.png = png;
            return s;
        }
        log_.warning("art \"" + name + "\": " + base + ".png is corrupt (not a readable PNG): drawing a placeholder");
        cairo_surface_destroy(png);
        corrupt = true;
    }
    if (safe && isPlainFile(base + ".svg")) {
        GError* error = nullptr;
        RsvgHandle* svg = rsvg_handle_new_from_file((base + ".svg").c_str(), &error);
        if (svg) {
            s.kind = Source::Svg;
            s.svg = svg;
            std::error_code ec;
            const auto bytes = std::filesystem::file_size(base + ".svg", ec);
            s.small = !ec && bytes <= kSmallSvgBytes;
            return s;
        }
        log_.warning("art \"" + name + "\": " + base + ".svg is corrupt (" + (error ? error->message : "unknown error") +
                     "): drawing a placeholder");
        if (error) g_error_free(error);
        corrupt = true;
    }
    if (s.kind == Source::Missing && !corrupt) log_.warning("art \"" + name + "\" has no file under assets/art/: drawing a placeholder");
    return s;
}

bool ArtLibrary::hasFile(const std::string& name) { return source(name).kind != Source::Missing; }

void ArtLibrary::paint(const std::string& name, Source& src, cairo_t* cr, int w, int h) {
    bool drawn = false;
    if (src.kind == Source::Svg) {
        RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
        GError* error = nullptr;
        drawn = rsvg_handle_render_document(src.svg, cr, &viewport, &error);
        if (!drawn) {
            log_.warning("art \"" + name + "\" could not be drawn (" + (error ? error->message : "unknown error") + ")");
            if (error) g_error_free(error);
            src.kind = Source::Missing;
        }
    } else if (src.kind == Source::Png) {
        const double pw = cairo_image_surface_get_width(src.png), ph = cairo_image_surface_get_height(src.png);
        if (pw > 0 && ph > 0) {
            cairo_scale(cr, w / pw, h / ph);
            cairo_set_source_surface(cr, src.png, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            drawn = true;
        }
    }
    if (!drawn) roundedBox(cr, w, h, src.placeholder);
}

ArtLibrary::Texture ArtLibrary::finish(cairo_surface_t* surface, std::vector<std::uint32_t>* pixels,
                                       std::optional<bool> straightAndSolid) {
    ++rasterised_;
    Texture t;
    t.width = cairo_image_surface_get_width(surface);
    t.height = cairo_image_surface_get_height(surface);
    pixelsRasterised_ += static_cast<std::int64_t>(t.width) * t.height;
    if (straightAndSolid) {
        t.opaque = *straightAndSolid;
        t.texture = textureFromStraight(renderer_, surface, t.opaque, pixels);
    } else {
        t.texture = textureFromCairo(renderer_, surface, &t.opaque, pixels);
    }
    cairo_surface_destroy(surface);
    return t;
}

ArtLibrary::Texture ArtLibrary::rasterise(const std::string& name, Source& src, int w, int h,
                                          std::vector<std::uint32_t>* pixels) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    paint(name, src, cr, w, h);
    cairo_destroy(cr);
    return finish(surface, pixels);
}

// Painted into 64 x 64 pixels, a picture with any detail at all (an edge, a gradient, a thin line)
// shows pixels of clearly different colours.
bool ArtLibrary::flat(const std::string& name, Source& src, float width, float height) {
    // A picture of one colour is a line or two of SVG: a larger file or a photograph is not one
    // (and is not painted small to be sure).
    if (src.kind != Source::Svg || !src.small || !(width > 0) || !(height > 0)) return false;
    // Painted as at its size and scaled down into the probe, so that the margins a picture that
    // keeps its proportions leaves are those of that size.
    const Key size = exactKey(name, width, height);
    const int w = std::get<1>(size), h = std::get<2>(size);
    const auto known = src.flat.find({w, h});
    if (known != src.flat.end()) return known->second;
    constexpr int kProbe = 64;
    const int pw = std::min(w, kProbe), ph = std::min(h, kProbe);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, static_cast<double>(pw) / w, static_cast<double>(ph) / h);
    paint(name, src, cr, w, h);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    bool same = data != nullptr && src.kind != Source::Missing;  // a picture that failed to draw is not
    // Its colour is the one at the middle, away from any edge.
    const std::uint32_t first =
        same ? reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(ph / 2) * stride)[pw / 2] : 0;
    // Within a step or two of each channel: a picture that keeps its proportions, drawn a pixel
    // off them, leaves a fraction of a pixel along an edge.
    const auto near = [first](std::uint32_t p) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((p >> shift) & 0xff), b = static_cast<int>((first >> shift) & 0xff);
            if (a - b > 2 || b - a > 2) return false;
        }
        return true;
    };
    for (int y = 0; same && y < ph; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; same && x < pw; ++x) same = near(row[x]);
    }
    cairo_surface_destroy(surface);
    src.flat[{w, h}] = same;
    if (same) src.flatPixel = first;
    return same;
}

// The small texture of a picture of one colour: that colour in every pixel (painted small, a
// picture that keeps its proportions would leave margins).
ArtLibrary::Entry* ArtLibrary::makeFlat(const std::string& name, const Source& src) {
    Key key = flatKey(name);
    const int w = std::get<1>(key), h = std::get<2>(key);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; data && y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::fill(row, row + w, src.flatPixel);
    }
    cairo_surface_mark_dirty(surface);
    // Its few pixels are kept from the start: a tinted copy is made from them, never painted.
    std::vector<std::uint32_t> pixels;
    Entry* e = adopt(std::move(key), finish(surface, &pixels));
    if (!e) return nullptr;
    e->flat = true;
    e->pixels = std::move(pixels);
    bytes_ += e->pixels.size() * 4;
    return e;
}

ArtLibrary::Key ArtLibrary::flatKey(const std::string& name) {
    constexpr int kFlatSize = 8;
    return {name, kFlatSize, kFlatSize, true};  // stretched, never drawn pixel for pixel
}

ArtLibrary::Entry* ArtLibrary::cached(const Key& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return nullptr;
    // Finding an entry counts as using it, which postpones its removal in endFrame().
    it->second.lastUsed = frame_;
    return &it->second;
}

ArtLibrary::Entry* ArtLibrary::make(const std::string& name, Key key) {
    Source& src = source(name);
    const int w = std::get<1>(key), h = std::get<2>(key);
    return adopt(std::move(key), rasterise(name, src, w, h, nullptr));
}

ArtLibrary::Entry* ArtLibrary::adopt(Key key, Texture t) {
    if (!t.texture) return nullptr;
    Entry e;
    e.t = t;
    e.t.exact = !std::get<3>(key);
    e.lastUsed = frame_;
    e.bytes = static_cast<std::size_t>(e.t.width) * static_cast<std::size_t>(e.t.height) * 4;
    bytes_ += e.bytes;
    auto it = textures_.emplace(std::move(key), std::move(e)).first;
    it->second.name = &std::get<0>(it->first);
    return &it->second;
}

ArtLibrary::Entry* ArtLibrary::entry(const std::string& name, float width, float height) {
    Key exact = exactKey(name, width, height);
    const int w = std::get<1>(exact), h = std::get<2>(exact);
    // A picture that nothing drew on this frame or the last is not changing size: the size it is
    // drawn at now is the one it keeps.
    auto [drawn, first] = lastDrawn_.try_emplace(name, frame_);
    const bool resting = first || drawn->second < frame_ - 1;
    drawn->second = frame_;
    if (Entry* e = cached(exact)) return e;  // what nearly every frame finds
    if (Source& src = source(name); flat(name, src, width, height)) {
        if (Entry* e = cached(flatKey(name))) return e;
        return makeFlat(name, src);
    }
    // A size seen on a few frames running holds still, and so does the size of a resting picture.
    Sighting& seen = sightings_[std::make_tuple(name, w, h)];
    if (seen.lastFrame != frame_) {
        seen.frames = seen.lastFrame == frame_ - 1 ? seen.frames + 1 : 1;
        seen.lastFrame = frame_;
    }
    const bool still = resting || seen.frames >= (atOnce_ ? 2 : kStillFrames);
    // Another size of the same picture stands in, scaled, rather than a frame held up painting:
    // while the size changes, and while the exact one is painted a band a frame (refine).
    Entry* near = atOnce_ ? nullptr : standIn(name, w, h);
    if (still) {
        if (!near) return make(name, std::move(exact));
        toRefine(std::move(exact));
        return near;
    }
    if (near) return near;
    Key ladder{name, ladderSize(width), ladderSize(height), true};
    if (Entry* e = cached(ladder)) return e;
    return make(name, std::move(ladder));
}

// The texture of the picture nearest in size, from half to twice the size wanted on each side.
ArtLibrary::Entry* ArtLibrary::standIn(const std::string& name, int width, int height) {
    Entry* best = nullptr;
    double bestDistance = 0;
    for (auto it = textures_.lower_bound(Key{name, 0, 0, false}); it != textures_.end() && std::get<0>(it->first) == name;
         ++it) {
        const double rx = static_cast<double>(it->second.t.width) / width, ry = static_cast<double>(it->second.t.height) / height;
        if (it->second.flat || rx < 0.5 || rx > 2 || ry < 0.5 || ry > 2) continue;
        const double distance = std::fabs(std::log(rx)) + std::fabs(std::log(ry));
        if (!best || distance < bestDistance) {
            best = &it->second;
            bestDistance = distance;
        }
    }
    if (best) best->lastUsed = frame_;
    return best;
}

// One size waits a picture: a newer one takes its place.
void ArtLibrary::toRefine(Key key) {
    for (Key& k : refine_)
        if (std::get<0>(k) == std::get<0>(key)) {
            k = std::move(key);
            return;
        }
    refine_.push_back(std::move(key));
}

void ArtLibrary::refine(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    while (!refine_.empty()) {
        const Key& key = refine_.front();
        const auto drawn = lastDrawn_.find(std::get<0>(key));
        // Made already, or no longer drawn: nothing to wait for.
        if (cached(key) || drawn == lastDrawn_.end() || drawn->second < frame_ - 2) {
            refine_.erase(refine_.begin());
            continue;
        }
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent >= seconds || !paintBands(refineBand_, key, seconds - spent)) return;
        refine_.erase(refine_.begin());
        ++refined_;
    }
}

ArtLibrary::Key ArtLibrary::exactKey(const std::string& name, float width, float height) {
    return {name, std::clamp(static_cast<int>(std::lround(width)), 1, kMaxRasterSize),
            std::clamp(static_cast<int>(std::lround(height)), 1, kMaxRasterSize), false};
}

// Only asks: a picture not seen yet is not read from its file here.
bool ArtLibrary::ready(const std::string& name, float width, float height) {
    if (cached(exactKey(name, width, height))) return true;
    const auto known = sources_.find(name);
    return known != sources_.end() && flat(name, known->second, width, height) && cached(flatKey(name));
}

// A large picture painted at once would hold up its frame: it is painted a band of rows at a time
// (each band clipped to its rows, so the pixels are those of a painting in one go) until the time
// is spent, and the next call goes on where this one stopped.
bool ArtLibrary::prepare(const std::string& name, float width, float height, double seconds) {
    if (Source& src = source(name); flat(name, src, width, height)) return entry(name, width, height) != nullptr;
    const Key key = exactKey(name, width, height);
    if (cached(key)) return true;
    return paintBands(band_, key, seconds);
}

bool ArtLibrary::paintBands(Band& band, const Key& key, double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticks = seconds * static_cast<double>(SDL_GetPerformanceFrequency());
    const std::string& name = std::get<0>(key);
    const int w = std::get<1>(key), h = std::get<2>(key);
    if (!band.surface || band.key != key) {
        dropBand(band);
        band.key = key;
        band.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        band.rows = 0;
        band.ticksPerRow = 0;
        band.solid = true;
    }
    Source& src = source(name);
    // A band is as many rows as the time left allows at the pace of the band before it (a detailed
    // picture paints a row many times slower than a plain one), and at least a few.
    constexpr int kFewestRows = 8, kMostRows = 256;
    while (band.rows < h) {
        const double left = ticks - static_cast<double>(SDL_GetPerformanceCounter() - start);
        int rows = kFewestRows;  // the first band, before the pace is known
        if (band.ticksPerRow > 0) rows = static_cast<int>(std::clamp(left / band.ticksPerRow, 0.0, double(kMostRows)));
        rows = std::min(std::max(rows, kFewestRows), h - band.rows);
        const Uint64 bandStart = SDL_GetPerformanceCounter();
        cairo_t* cr = cairo_create(band.surface);
        cairo_rectangle(cr, 0, band.rows, w, rows);
        cairo_clip(cr);
        paint(name, src, cr, w, h);
        cairo_destroy(cr);
        // Its rows are done (later bands are clipped to theirs): straightened now, not all at the end.
        band.solid = straightenRows(band.surface, band.rows, band.rows + rows) && band.solid;
        band.rows += rows;
        band.ticksPerRow = static_cast<double>(SDL_GetPerformanceCounter() - bandStart) / rows;
        if (band.rows < h && static_cast<double>(SDL_GetPerformanceCounter() - start) + kFewestRows * band.ticksPerRow > ticks)
            return false;
    }
    cairo_surface_t* done = band.surface;
    band.surface = nullptr;
    Entry* e = adopt(key, finish(done, nullptr, band.solid));
    if (e) e->lastUsed = frame_;
    return true;
}

void ArtLibrary::dropBand(Band& band) {
    if (band.surface) cairo_surface_destroy(band.surface);
    band.surface = nullptr;
}

// A texture of another size (one standing in, one on the ladder) is drawn scaled.
ArtLibrary::Texture ArtLibrary::asDrawn(const Entry& e, float width, float height) {
    Texture t = e.t;
    t.exact = t.exact && std::lround(width) == t.width && std::lround(height) == t.height;
    return t;
}

ArtLibrary::Texture ArtLibrary::texture(const std::string& name, float width, float height) {
    const Entry* e = entry(name, width, height);
    return e ? asDrawn(*e, width, height) : Texture{};
}

ArtLibrary::Texture ArtLibrary::texture(const std::string& name, float width, float height, Color tint) {
    Entry* e = entry(name, width, height);
    if (!e) return {};
    Texture t = asDrawn(*e, width, height);
    if (e->flat && !e->pixels.empty()) {
        const std::uint32_t p = e->pixels[0];
        t.flat = Color{static_cast<float>((p >> 16) & 0xff) / 255.f * tint.r, static_cast<float>((p >> 8) & 0xff) / 255.f * tint.g,
                       static_cast<float>(p & 0xff) / 255.f * tint.b, static_cast<float>(p >> 24) / 255.f * tint.a};
    }
    const std::uint8_t r = channelOf(tint.r), g = channelOf(tint.g), b = channelOf(tint.b), a = channelOf(tint.a);
    const bool white = r == 255 && g == 255 && b == 255;
    // (A picture of one colour is stretched: the size it is drawn at is what counts.)
    const bool large = (e->flat ? width * height : static_cast<float>(t.width * t.height)) >= kTintedCopyArea;
    if (t.opaque) {
        // Fading a picture without an alpha channel is the cheap whole-surface blend; a colour
        // tint on a large one goes into a copy.
        t.modulate = {1, 1, 1, tint.a};
        if (!white && large) {
            if (SDL_Texture* v = variant(*e, (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | 255u))
                t.texture = v;
            else t.modulate = tint;
        } else if (!white) {
            t.modulate = tint;
        }
        return t;
    }
    t.modulate = tint;
    if ((white && a == 255) || !large) return t;
    if (SDL_Texture* v = variant(*e, (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a)) {
        t.texture = v;
        t.modulate = {1, 1, 1, 1};
    }
    return t;
}

// A copy of the picture with the tint made into its pixels, as the renderer's own modulation
// would draw it: each channel times the tint's, over 255. The least recently drawn copy is
// painted over when the picture has its share.
SDL_Texture* ArtLibrary::variant(Entry& e, std::uint32_t tint) {
    for (Variant& v : e.variants)
        if (v.tint == tint) {
            v.lastUsed = frame_;
            return v.texture;
        }
    if (e.pixels.empty()) {
        // Only a picture that is tinted keeps its pixels: raster it again, this time with them.
        Texture again = rasterise(*e.name, source(*e.name), e.t.width, e.t.height, &e.pixels);
        if (!again.texture) return nullptr;
        SDL_DestroyTexture(e.t.texture);
        e.t.texture = again.texture;
        bytes_ += e.pixels.size() * 4;
    }
    Variant* slot = nullptr;
    if (e.variants.size() < kVariantsPerPicture) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, e.t.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, e.t.width, e.t.height);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        e.variants.push_back({0, t, 0});
        bytes_ += e.bytes;
        slot = &e.variants.back();
    } else {
        slot = &*std::min_element(e.variants.begin(), e.variants.end(),
                                  [](const Variant& x, const Variant& y) { return x.lastUsed < y.lastUsed; });
    }
    const std::uint32_t mr = tint >> 24, mg = (tint >> 16) & 0xff, mb = (tint >> 8) & 0xff, ma = tint & 0xff;
    std::vector<std::uint32_t> out(e.pixels.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint32_t p = e.pixels[i];
        out[i] = (((p >> 24) * ma / 255) << 24) | ((((p >> 16) & 0xff) * mr / 255) << 16) |
                 ((((p >> 8) & 0xff) * mg / 255) << 8) | ((p & 0xff) * mb / 255);
    }
    SDL_UpdateTexture(slot->texture, nullptr, out.data(), e.t.width * 4);
    slot->tint = tint;
    slot->lastUsed = frame_;
    return slot->texture;
}

void ArtLibrary::release(Entry& e) {
    SDL_DestroyTexture(e.t.texture);
    for (Variant& v : e.variants) SDL_DestroyTexture(v.texture);
}

void ArtLibrary::forget(std::map<Key, Entry>::iterator it) {
    release(it->second);
    bytes_ -= it->second.bytes * (1 + it->second.variants.size()) + it->second.pixels.size() * 4;
    textures_.erase(it);
}

void ArtLibrary::setWanted(Scene scene, std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    wanted_[static_cast<int>(scene)] = std::move(names);
}

// Over the budget, the pictures drawn longest ago go first, those no scene on show or coming next
// wants before all others; what this frame or the last one drew stays, so a scene's own pictures
// are never let go while it shows them.
void ArtLibrary::endFrame() {
    ++frame_;
    const auto wanted = [this](const std::string& name) {
        for (const auto& names : wanted_)
            if (std::binary_search(names.begin(), names.end(), name)) return true;
        return false;
    };
    while (bytes_ > budget_) {
        auto oldest = textures_.end();
        bool oldestWanted = true;
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            if (it->second.lastUsed >= frame_ - 2) continue;
            const bool w = wanted(*it->second.name);
            if (oldest == textures_.end() || (oldestWanted && !w) ||
                (oldestWanted == w && it->second.lastUsed < oldest->second.lastUsed)) {
                oldest = it;
                oldestWanted = w;
            }
        }
        if (oldest == textures_.end()) break;
        forget(oldest);
    }
    for (auto it = sightings_.begin(); it != sightings_.end();) {
        if (frame_ - it->second.lastFrame > 2) it = sightings_.erase(it);
        else ++it;
    }
}

}  // namespace engine
