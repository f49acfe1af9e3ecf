#include "engine/backend/sdl/SdlBackend.h"

#include <SDL_ttf.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/AdPainter.h"
#include "engine/backend/sdl/PngWriter.h"
#include "engine/backend/sdl/QuietStderr.h"
#include "engine/backend/sdl/WindowSize.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/scenefile/SceneLoader.h"

namespace engine {

namespace {
constexpr Uint8 kCardGrey = 0x30;

// Mesa's llvmpipe and its kin are GPUs emulated on the CPU: on a machine without a real GPU they
// cost more time and far more memory than SDL's own software renderer.
bool gpuIsEmulated(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The six-letter prefix takes in "opengl", "opengles" and "opengles2". Other renderers have no
    // GL string to ask for and count as real.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so nothing here links against OpenGL. glGetString needs a current
    // context, which creating the GL renderer has set up; call this right after creation.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    // A substring match, because drivers add version details around these names.
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Without a GPU device there is nothing to accelerate with, and merely trying loads an emulation
// that keeps its memory to the end.
// Pictures' pixels come and go by the megabyte. glibc raises its threshold for giving memory
// straight from the system each time such a block is freed, after which the next ones come from
// the heap, which keeps what it once held: a fixed threshold hands every one back when it goes.
void returnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

// Without a GPU device there is nothing to accelerate with, and merely trying loads an emulation
// that keeps its memory to the end.
bool hasGpuDevice() {
#ifdef __linux__
    // F_OK tests existence, not permission. A device that is there but cannot be opened makes the
    // accelerated renderer fail in open(), which then falls back to software.
    for (const char* dev : {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/dri/card1", "/dev/nvidia0"})
        if (::access(dev, F_OK) == 0) return true;
    return false;
#else
    return true;
#endif
}
}  // namespace

SdlBackend::SdlBackend(World& world, Input& input, const BackendOptions& options)
    : world_(world),
      options_(options),
      particles_(options.particleSeed),
      ads_(world),
      pointer_(input, ads_),
      opener_(world.log()) {}

std::unique_ptr<SdlBackend> SdlBackend::open(World& world, Input& input, const BackendOptions& options,
                                            std::string& error) {
    // Touches stay touches (we take the first finger ourselves); mouse events SDL makes from
    // touches are told apart by their device and ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Software drawing goes straight into the window's own pixels, not through a GPU texture
    // (which, without a GPU, is a second software renderer).
    if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    int started = 0;
    {
        QuietStderr quiet;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (options.requireDisplay) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
            error = std::string("SDL could only offer its ") + driver + " driver";
            SDL_Quit();
            return nullptr;
        }
    }
    returnLargeBlocksToTheSystem();
    std::unique_ptr<SdlBackend> b(new SdlBackend(world, input, options));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
    if (!b->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, 320, 180);
    if (!options.software && hasGpuDevice()) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, rflags);
        if (b->renderer_ && gpuIsEmulated(b->renderer_)) {
            SDL_DestroyRenderer(b->renderer_);
            b->renderer_ = nullptr;
        }
    }
    if (!b->renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() == 0) b->ttfStarted_ = true;
    const std::string assets = options.assetsDir.empty() ? std::string("assets") : options.assetsDir;
    b->art_ = std::make_unique<ArtLibrary>(b->renderer_, assets + "/art", world.log());
    b->art_->setAtOnce(options.picturesAtOnce);
    b->text_ = std::make_unique<TextLibrary>(b->renderer_, world.log());
    b->draw_ = std::make_unique<Renderer>(b->renderer_, *b->art_, *b->text_);
    b->mixer_ = std::make_unique<Mixer>(world, assets + "/sounds");
    if (!options.mute) b->mixer_->open();
    setScreen(world, Screen{});
    world.app().setPlatform(b.get());
    b->setCursorVisible(world.app().cursorVisible());
    if (options.fullScreen) world.app().setFullScreen(true);
    return b;
}

SdlBackend::~SdlBackend() {
    world_.app().setPlatform(nullptr);
    mixer_.reset();
    draw_.reset();
    text_.reset();
    art_.reset();
    if (ttfStarted_) TTF_Quit();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

Letterbox SdlBackend::windowLetterbox() const {
    int w = 0, h = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const ScreenLayout& layout = ads_.layout();
    if (ow <= 0 || layout.outputWidth != static_cast<float>(ow) || layout.outputHeight != static_cast<float>(oh))
        return fitLetterbox(static_cast<float>(w), static_cast<float>(h), screenOf(world_));
    // The view as it was drawn, in window units (a high-density window has more output pixels).
    return scaledBy(layout.view, static_cast<float>(w) / static_cast<float>(ow));
}

bool SdlBackend::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !closeRequested_;
}

void SdlBackend::handle(const SDL_Event& e) {
    const Letterbox box = windowLetterbox();
    const auto at = [&box](float x, float y) { return windowToScreen(box, x, y); };
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events SDL makes from touches are told apart by their device: the finger is
            // the pointer already.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) pointer_.mouseDown(at(e.button.x, e.button.y));
            else pointer_.mouseUp(at(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_.mouseMove(at(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            const Vec3 p = at(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            if (e.type == SDL_FINGERDOWN) pointer_.fingerDown(e.tfinger.fingerId, p);
            else if (e.type == SDL_FINGERMOTION) pointer_.fingerMove(e.tfinger.fingerId, p);
            else pointer_.fingerUp(e.tfinger.fingerId, p);
            break;
        }
        case SDL_WINDOWEVENT:
            // Full screen granted, refused or granted in part, or the window resized: each ends
            // in a size change.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) followWindowSize();
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                pointer_.back();
            } else if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
                world_.app().setFullScreen(!world_.app().fullScreen());
            }
            break;
        default: break;
    }
}

void SdlBackend::afterFrame(float dt) {
    particles_.update(world_, world_.paused() ? 0.f : dt);
    mixer_->afterFrame();
    opener_.reap();
}

void SdlBackend::draw() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    draw_->setView(ads_.layOut(static_cast<float>(ow), static_cast<float>(oh)).view);
    draw_->draw(world_, particles_);
    paintAdPanels(renderer_, *text_, ads_.pageBox(), ads_.panels());
    handBackFreedPictures();
}

bool SdlBackend::prepare(const World& scene, double seconds) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return draw_->prepare(scene, seconds, ads_.viewAhead(scene, static_cast<float>(ow), static_cast<float>(oh)));
}

// Once pictures worth a few megabytes have been let go, the heap gives their pages back.
void SdlBackend::handBackFreedPictures() {
    constexpr std::size_t kTrimAfter = 4u << 20;
    const std::size_t now = art_->textureBytes();
    if (now > heldBytes_) heldBytes_ = now;
    if (heldBytes_ - now < kTrimAfter) return;
    heldBytes_ = now;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SdlBackend::present() { SDL_RenderPresent(renderer_); }

bool SdlBackend::presentWaitsForDisplay() const {
    SDL_RendererInfo info{};
    // SDL's software renderer says it has vsync when asked for it, but its present never waits.
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool SdlBackend::windowShowing() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void SdlBackend::drawCard(const std::vector<std::string>& lines) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawColor(renderer_, kCardGrey, kCardGrey, kCardGrey, 255);
    SDL_RenderClear(renderer_);
    const float lineHeight = static_cast<float>(h) / 14.f;
    // Fourteen lines fill the height. At 700 pixels a line is 50, so three lines start at 350 - 75
    // = 275, with text 30 high beginning 10 below each line's top.
    float y = static_cast<float>(h) / 2.f - lineHeight * static_cast<float>(lines.size()) / 2.f;
    for (const std::string& line : lines) {
        const TextTexture t = text_->text(line, lineHeight * 0.6f);
        if (t.texture) {
            // The text comes at a rung of the size ladder; this scales it to the exact height and
            // keeps its proportions.
            const float scale = lineHeight * 0.6f / static_cast<float>(t.height);
            SDL_FRect at{(static_cast<float>(w) - t.width * scale) / 2.f, y + lineHeight * 0.2f, t.width * scale,
                         t.height * scale};
            SDL_SetTextureColorMod(t.texture, 255, 255, 255);  // the cache is shared with tinted captions
            SDL_SetTextureAlphaMod(t.texture, 255);
            SDL_RenderCopyF(renderer_, t.texture, nullptr, &at);
        }
        // Also advances for a line without a texture, so an empty string leaves a gap.
        y += lineHeight;
    }
    // Counts the card as a frame for the text cache, so its unused textures still age.
    text_->endFrame();
}

bool SdlBackend::cardDismissed() {
    bool seen = false;
    SDL_Event e;
    // Empties the whole queue even after a hit, so no leftover tap reaches the game later. Nothing
    // goes through handle(), so pointer_ sees none of it.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closeRequested_ = true;
        seen = seen || e.type == SDL_QUIT || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN ||
               e.type == SDL_KEYDOWN;
    }
    return seen;
}

bool SdlBackend::saveScreenshot(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) {
        error = "cannot make an image of " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    error = writePng(path, pixels.data(), w, h, w);
    return error.empty();
}

bool SdlBackend::openUrl(const std::string& url) { return opener_.open(url); }

void SdlBackend::setFullScreen(bool on) {
    // The desktop variant keeps the monitor's resolution and resizes the window; the letterbox
    // follows because it is computed from the current size.
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlBackend::followWindowSize() {
    int reportedW = 0, reportedH = 0, w = 0, h = 0;
    if (!reportedWindowSize(window_, reportedW, reportedH)) return;
    SDL_GetWindowSize(window_, &w, &h);
    if (reportedW == w && reportedH == h) return;
    // SDL draws for the size it believes in (the display's, when full screen was refused or only
    // partly granted) and the window shows the top left of that: back to a window of the size
    // the window really has, and the next F11 asks again.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(window_, 0);
        if (world_.app().fullScreen()) world_.app().setFullScreen(false);
    }
    SDL_SetWindowSize(window_, reportedW, reportedH);
}

void SdlBackend::setCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlBackend::pumpEvents() {
    SDL_PumpEvents();
    // SDL turns SIGINT and SIGTERM into a quit event; a run that reads no input still stops.
    if (SDL_HasEvent(SDL_QUIT)) closeRequested_ = true;
}

BackendOptions BackendOptions::unattended() {
    BackendOptions o;
    o.software = true;
    o.hidden = true;
    o.mute = true;
    o.vsync = false;
    o.picturesAtOnce = true;
    o.assetsDir = defaultAssetsDir();
    return o;
}

}  // namespace engine
