// The desktop window on a real X server (an Xvfb of 1920 x 1080 of the test's own, with no window
// manager, so that full screen is refused): whatever size the window really has, the game draws
// the whole of its world inside it. The window's pixels are read back from the X server, as a
// screenshot of the screen would show them. Skipped where there is no Xvfb.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/media/Camera.h"
#include "engine/media/Sprite.h"
#include "tests/engine/backend/sdl/SdlGame.h"

// Last: X's header defines words the headers above use as names.
#include <SDL_syswm.h>

namespace {

namespace fs = std::filesystem;

std::optional<std::string> onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t at = 0; at <= dirs.size();) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const fs::path p = fs::path(dirs.substr(at, end - at)) / program;
        if (::access(p.c_str(), X_OK) == 0) return p.string();
        at = end + 1;
    }
    return std::nullopt;
}

// An X server of our own on the first free display; it is gone with the object.
class OwnXServer {
public:
    explicit OwnXServer(const std::string& xvfb) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            std::freopen("/dev/null", "w", stderr);
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buf[16] = {};
        const ssize_t n = pid_ > 0 ? ::read(fds[0], buf, sizeof buf - 1) : -1;
        ::close(fds[0]);
        if (n > 0) display_ = ":" + std::string(buf, static_cast<std::size_t>(n)).substr(0, std::string(buf).find('\n'));
    }
    ~OwnXServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The few calls of the X library the test makes, taken from the library SDL has loaded.
struct X {
    using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    using Resize = int (*)(Display*, Window, unsigned, unsigned);
    using Sync = int (*)(Display*, Bool);
    using Attributes = Status (*)(Display*, Window, XWindowAttributes*);
    GetImage getImage = nullptr;
    Resize resize = nullptr;
    Sync sync = nullptr;
    Attributes attributes = nullptr;
    static X load() {
        X x;
        if (void* lib = SDL_LoadObject("libX11.so.6")) {
            x.getImage = reinterpret_cast<GetImage>(SDL_LoadFunction(lib, "XGetImage"));
            x.resize = reinterpret_cast<Resize>(SDL_LoadFunction(lib, "XResizeWindow"));
            x.sync = reinterpret_cast<Sync>(SDL_LoadFunction(lib, "XSync"));
            x.attributes = reinterpret_cast<Attributes>(SDL_LoadFunction(lib, "XGetWindowAttributes"));
        }
        return x;
    }
    bool ok() const { return getImage && resize && sync && attributes; }
};

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const auto xvfb = onPath("Xvfb");
        if (!xvfb) GTEST_SKIP() << "no Xvfb on PATH";
        server_ = std::make_unique<OwnXServer>(*xvfb);
        if (server_->display().empty()) GTEST_SKIP() << "Xvfb did not start";
        for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER"}) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("DISPLAY", server_->display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);

        fs::create_directories(dir_ / "art");
        std::ofstream(dir_ / "art" / "red.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' width='10' height='10' preserveAspectRatio='none'>"
            << "<rect width='10' height='10' fill='#ff0000'/></svg>";
        auto o = sdltest::SdlGame::defaults();
        o.hidden = false;  // a window the X server shows
        o.assetsDir = dir_.string();
        g_ = std::make_unique<sdltest::SdlGame>(o);
        if (!g_->backend) return;
        auto& cam = g_->world().createObject("Main Camera");
        cam.setLocalPosition({0, 0, -10});
        cam.add<engine::Camera>().background = {0, 0, 0, 1};
        // A red square in each corner of the world.
        int n = 0;
        for (float x : {-7.88f, 7.88f})
            for (float y : {-4.0f, 4.0f}) {
                auto& s = g_->world().createObject("corner" + std::to_string(n++));
                s.setLocalPosition({x, y, 0});
                auto& sprite = s.add<engine::Sprite>();
                sprite.art = "red";
                sprite.size = {2, 2, 0};
            }
        x_ = X::load();
    }
    void TearDown() override {
        g_.reset();
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        server_.reset();
        fs::remove_all(dir_);
    }

    SDL_SysWMinfo wm() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(g_->backend->window(), &info);
        return info;
    }

    // A few frames drawn and shown, then the window's pixels as the X server has them.
    Shot shoot() {
        for (int i = 0; i < 10; ++i) {
            g_->frames(1);
            g_->draw();
            SDL_Delay(10);
        }
        const SDL_SysWMinfo info = wm();
        x_.sync(info.info.x11.display, False);
        XWindowAttributes a{};
        x_.attributes(info.info.x11.display, info.info.x11.window, &a);
        Shot shot;
        XImage* image = x_.getImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(a.width),
                                    static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!image) return shot;
        shot.width = a.width;
        shot.height = a.height;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) shot.rgb.push_back(static_cast<std::uint32_t>(image->f.get_pixel(image, x, y)) & 0xffffffu);
        image->f.destroy_image(image);
        return shot;
    }

    // Red pixels in each quarter of the window: the four corners of the world are all inside it.
    static void expectTheWholeWorld(const Shot& shot, const std::string& what) {
        ASSERT_GT(shot.width, 0) << what;
        int red[2][2] = {};
        for (int y = 0; y < shot.height; y += 2)
            for (int x = 0; x < shot.width; x += 2)
                if (shot.at(x, y) == 0xff0000u) ++red[y * 2 / shot.height][x * 2 / shot.width];
        for (int qy = 0; qy < 2; ++qy)
            for (int qx = 0; qx < 2; ++qx)
                EXPECT_GT(red[qy][qx], 100) << what << ": no corner of the world in quarter " << qx << "," << qy << " of "
                                            << shot.width << "x" << shot.height;
    }

    fs::path dir_ = fs::temp_directory_path() / ("lp_window_" + std::to_string(::getpid()));
    std::unique_ptr<OwnXServer> server_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::unique_ptr<sdltest::SdlGame> g_;
    X x_;
};

TEST_F(RealWindow, DrawsTheWholeWorldWhenFullScreenIsRefusedAndWhenResized) {
    ASSERT_TRUE(g_->backend);
    ASSERT_TRUE(x_.ok()) << "the X library SDL uses has not the calls the test needs";
    expectTheWholeWorld(shoot(), "at first");

    // No window manager: the window keeps its 1280 x 720, and so does the game's drawing.
    g_->world().app().setFullScreen(true);
    const Shot refused = shoot();
    EXPECT_EQ(refused.width, 1280);
    expectTheWholeWorld(refused, "full screen refused");
    EXPECT_FALSE(g_->world().app().fullScreen()) << "the next F11 asks again";
    g_->world().app().setFullScreen(true);
    expectTheWholeWorld(shoot(), "full screen refused again");
    g_->world().app().setFullScreen(false);

    const SDL_SysWMinfo info = wm();
    x_.resize(info.info.x11.display, info.info.x11.window, 1000, 700);
    x_.sync(info.info.x11.display, False);
    const Shot resized = shoot();
    EXPECT_EQ(resized.width, 1000);
    expectTheWholeWorld(resized, "resized by the X server");
}

}  // namespace
