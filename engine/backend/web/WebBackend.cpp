/*
 * Ties one world to the page. Mouse, touch and key events are turned into screen points and passed
 * to the pointer, while draw lays out the adverts and the view and then renders with that layout.
 * The layout kept in ads_ is shared: pageToScreen and worldToPage read it too, so a tap is
 * measured against the view as last laid out. The constructor hooks up the listeners and the
 * platform, the destructor unhooks them, and free functions reach the game through statics because
 * browser.js and the main loop call plain functions.
 */
#include "engine/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <vector>

#include "engine/backend/web/Browser.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// Where the canvas lies on the page and how large it is, in two units: CSS pixels for events and
// insets, device pixels for drawing. A canvas 800 CSS pixels wide with a buffer of 1600 has a
// density of 2. Density is taken from the widths alone.
struct CanvasBox {
    float cssWidth = 1, cssHeight = 1, left = 0, top = 0;
    int width = 1, height = 1;  // the drawing buffer, in device pixels
    SafeInsets safe;            // in CSS pixels
    // Drawing-buffer pixels per CSS pixel.
    float density() const { return static_cast<float>(width) / cssWidth; }
};

// The order in `v` is agreed with lp_canvas_size: CSS width and height, left, top, buffer width
// and height, then the four safe insets in the order SafeInsets declares them. The sizes start at
// 1 so that density has a divisor other than zero.
CanvasBox canvasBox() {
    float v[10] = {1, 1, 0, 0, 1, 1, 0, 0, 0, 0};
    lp_canvas_size(v);
    return {v[0], v[1], v[2], v[3], static_cast<int>(v[4]), static_cast<int>(v[5]), {v[6], v[7], v[8], v[9]}};
}

// The view as it was drawn, in CSS pixels of the canvas.
Letterbox cssView(const ScreenLayout& layout, const CanvasBox& c) { return scaledBy(layout.view, 1 / c.density()); }

// `user` is the `this` given when the listeners were registered, so they must be gone before the
// backend is.
WebBackend& backendOf(void* user) { return *static_cast<WebBackend*>(user); }

// Presses and releases count for button 0 alone, while moves are passed on whichever button is
// held. Returning EM_TRUE cancels the browser's own handling of the event.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebBackend& b = backendOf(user);
    const Vec3 p = b.pageToScreen(static_cast<float>(e->clientX), static_cast<float>(e->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0) return EM_FALSE;
            b.pointer().mouseDown(p);
            return EM_TRUE;  // no text selection, no drag of the canvas as a picture
        case EMSCRIPTEN_EVENT_MOUSEMOVE: b.pointer().mouseMove(p); return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0) return EM_FALSE;
            b.pointer().mouseUp(p);
            return EM_FALSE;
        default: return EM_FALSE;
    }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebBackend& b = backendOf(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change. When a second finger lands while the
        // first rests, two touches are listed but just the second is passed on, under its own
        // identifier.
        if (!t.isChanged) continue;
        const Vec3 p = b.pageToScreen(static_cast<float>(t.clientX), static_cast<float>(t.clientY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: b.pointer().fingerDown(t.identifier, p); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: b.pointer().fingerMove(t.identifier, p); break;
            default: b.pointer().fingerUp(t.identifier, p); break;  // end, or cancelled
        }
    }
    // Taken: the page neither scrolls nor zooms, and makes no mouse events of the touch.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    if (std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
    // Acts on the release, so a held key that repeats its keydown still goes back once. Both
    // events are taken from the browser.
    if (type == EMSCRIPTEN_EVENT_KEYUP) backendOf(user).pointer().back();
    return EM_TRUE;
}

// Held in a static inside a function, so that lp_inspect can reach it without a backend; while it
// is empty the answer is "null".
std::function<std::string(const std::string&)>& inspector() {
    static std::function<std::string(const std::string&)> answer;
    return answer;
}

std::function<void()>& loopFrame() {
    static std::function<void()> frame;
    return frame;
}

// The main loop takes a plain function pointer, which can't carry a captured frame function; this
// one finds it in loopFrame.
void loopTick() {
    if (loopFrame()) loopFrame()();
}

}  // namespace

namespace {
WebBackend* currentBackend = nullptr;  // a page plays one game
}  // namespace

// window.lawnpatch.inspect(name) (browser.js) asks here.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lp_inspect(const char* name) {
    // Static, so the pointer handed to browser.js outlives the call; the next call overwrites the
    // text.
    static std::string answer;
    answer = inspector() ? inspector()(name) : std::string("null");
    return answer.c_str();
}

// window.lawnpatch.pageOf(x, y) (browser.js): a world point as a point of the page.
extern "C" EMSCRIPTEN_KEEPALIVE const float* lp_page_of(float x, float y) {
    // Also static for the returned pointer's sake. Without a backend the last point stays, or 0, 0
    // if there was none.
    static float out[2] = {0, 0};
    if (currentBackend) {
        const Vec3 p = currentBackend->worldToPage({x, y, 0});
        out[0] = p.x;
        out[1] = p.y;
    }
    return out;
}

WebBackend::WebBackend(World& world, Input& input, const std::string& canvasSelector, std::uint32_t particleSeed)
    : world_(world),
      particles_(particleSeed),
      ads_(world),
      pointer_(input, ads_),
      renderer_(world.log()),
      audio_(world) {
    currentBackend = this;
    lp_init(canvasSelector.c_str());
    const char* canvas = canvasSelector.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    // Moves and releases anywhere on the page: a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    setScreen(world, Screen{});
    // The game also holds while the page is hidden or asks for the tablet to be turned.
    world.setPausedWhile([&world] { return heldByAdvert(world) || lp_page_held() != 0; });
    world.app().setPlatform(this);
    // The game may have chosen this before a platform was set, so the present choice is applied
    // once here.
    setCursorVisible(world.app().cursorVisible());
}

WebBackend::~WebBackend() {
    // The world is still used here, so it must outlive the backend.
    world_.app().setPlatform(nullptr);
    inspector() = nullptr;
    if (currentBackend == this) currentBackend = nullptr;
    // Removes all listeners registered through html5.h, not just those this backend added.
    emscripten_html5_remove_all_event_listeners();
}

bool WebBackend::artListRead() const { return lp_art_read() != 0; }

void WebBackend::loadFirstArt() {
    std::string names;
    // Walks the draw list of the world as it stands and sends the picture names one to a line.
    // Particles, captions and items without a name are left out; a name drawn twice is sent twice.
    for (const DrawItem& d : buildDrawList(world_)) {
        if (d.kind == DrawItem::Kind::Particles || d.kind == DrawItem::Kind::Caption || !d.name || d.name->empty()) continue;
        names += *d.name;
        names += '\n';
    }
    lp_art_first(names.c_str());
}

bool WebBackend::firstArtLoaded() const { return lp_art_first_in() != 0; }

bool WebBackend::artMissing() const { return lp_art_state() < 0; }
bool WebBackend::started() const { return lp_started() != 0; }

// Client coordinates count from the browser window's corner, so the canvas's own corner is taken
// off first: with the canvas at left 100, a click at 350 is 250 into the canvas. The view is
// scaled to CSS pixels to match.
Vec3 WebBackend::pageToScreen(float clientX, float clientY) const {
    const CanvasBox c = canvasBox();
    return windowToScreen(cssView(ads_.layout(), c), clientX - c.left, clientY - c.top);
}

// Goes the other way from pageToScreen: world to screen through the main camera, screen to canvas
// through the view, then the canvas's corner is added back.
Vec3 WebBackend::worldToPage(Vec3 world) const {
    const CanvasBox c = canvasBox();
    const Vec3 p = screenToOutput(cssView(ads_.layout(), c), mainCamera(world_).worldToScreen(world));
    return {p.x + c.left, p.y + c.top, 0};
}

void WebBackend::setInspector(std::function<std::string(const std::string&)> answer) { inspector() = std::move(answer); }

void WebBackend::afterFrame(float dt) {
    // Particles are still updated while paused, but with no time passing.
    particles_.update(world_, world_.paused() ? 0.f : dt);
    // The browser is told just when the pause begins or ends, not on each frame.
    if (world_.paused() != soundHeld_) {
        soundHeld_ = world_.paused();
        lp_sound_hold(soundHeld_ ? 1 : 0);
    }
    audio_.afterFrame();
}

void WebBackend::draw() {
    const CanvasBox c = canvasBox();
    const float k = c.density();
    const SafeInsets safe{c.safe.left * k, c.safe.top * k, c.safe.right * k, c.safe.bottom * k};
    // Must come before the renderer's draw, which reads the layout from ads_. The insets are
    // brought to device pixels first: 20 CSS pixels at density 2 are 40.
    ads_.layOut(static_cast<float>(c.width), static_cast<float>(c.height), safe);
    renderer_.draw(world_, particles_, ads_, c.width, c.height);
}

bool WebBackend::prepare(const World& scene, double seconds) {
    const CanvasBox c = canvasBox();
    const float k = c.density();
    const SafeInsets safe{c.safe.left * k, c.safe.top * k, c.safe.right * k, c.safe.bottom * k};
    // Uses the view `scene` is going to have, not the present layout, so that pictures are made at
    // the sizes its first frame needs.
    const Letterbox view = ads_.viewAhead(scene, static_cast<float>(c.width), static_cast<float>(c.height), safe);
    return renderer_.prepare(scene, view, seconds * 1000.0);
}

bool WebBackend::openUrl(const std::string& url) {
    if (lp_open_url(url.c_str())) return true;
    world_.log().warning("the browser did not open " + url + " (a pop-up blocker?)");
    return false;
}

void WebBackend::setFullScreen(bool on) { lp_full_screen(on ? 1 : 0); }

void WebBackend::setCursorVisible(bool visible) { lp_cursor(visible ? 1 : 0); }

double WebBackend::now() { return emscripten_get_now() / 1000.0; }

void WebBackend::runLoop(std::function<void()> frame) {
    loopFrame() = std::move(frame);
    // 0: at the browser's own pace (requestAnimationFrame). The loop never returns to the caller.
    emscripten_set_main_loop(loopTick, 0, EM_TRUE);
}

namespace {
// A text browser.js writes (its length in bytes back, so that too small a buffer is asked again).
std::string pageText(int (*read)(char*, int)) {
    // The length given back leaves out the closing zero. A text of 255 bytes fits the first
    // buffer; one of 256 needs 257, so the buffer grows and the text is read again.
    std::vector<char> buf(256);
    int n = read(buf.data(), static_cast<int>(buf.size()));
    if (n + 1 > static_cast<int>(buf.size())) {
        buf.resize(static_cast<std::size_t>(n) + 1);
        n = read(buf.data(), static_cast<int>(buf.size()));
    }
    return std::string(buf.data(), static_cast<std::size_t>(n));
}
}  // namespace

std::string WebBackend::queryString() { return pageText(lp_query_string); }

std::string WebBackend::pageFolder() { return pageText(lp_page_folder); }

void WebBackend::consoleLine(bool error, const std::string& line) { lp_console(error ? 1 : 0, line.c_str()); }

void WebBackend::publishTraceLine(const std::string& line) { lp_trace_line(line.c_str()); }

void WebBackend::setPageState(const std::string& state) { lp_page_state(state.c_str()); }

void WebBackend::reportFrameTime(const std::string& scene, double ms) { lp_frame_time(scene.c_str(), ms); }

}  // namespace engine
