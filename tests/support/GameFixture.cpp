/*
 * Builds a complete game inside a test and drives it frame by frame on simulated time. Whatever
 * passes time ends in frames(), which lets the script player act before the world's frame and
 * again after it. The waiting methods differ in what they hand to runFrames(): when the condition
 * is asked and whether the simulated child plays. The trace recorder joins the world in the
 * constructor, so waits on a step can count its calls.
 */
#include "tests/support/GameFixture.h"

#include <sstream>

#include "engine/media/Camera.h"
#include "engine/scenefile/Script.h"
#include "game/Game.h"
#include "game/autoplay/Autoplay.h"

namespace testing_support {

GameFixture::GameFixture() {
    game::resetProcessState();
    game::registerGameComponents(registry_);
    engine_ = std::make_unique<engine::Engine>(registry_);
    world().setBuildTable(game::buildTable());
    world().addTraceSink(&trace_);
    player_ = std::make_unique<engine::ScriptPlayer>(world(), engine_->input());
}

// The recorder is declared after the engine and so is destroyed before it; removing it here keeps
// the world from holding a pointer to a dead sink.
GameFixture::~GameFixture() {
    child_.reset();
    world().removeTraceSink(&trace_);
}

bool GameFixture::load(const std::string& scene) {
    const bool ok = world().loadSceneNow(scene);
    if (!ok) {
        std::string all;
        for (auto& l : world().log().lines()) all += l.text + "\n";
        ADD_FAILURE() << "scene " << scene << " did not load:\n" << all;
    }
    return ok;
}

void GameFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The first frame is at time 0, each later one a step past the world's clock. script()
        // works out the same time, so an operation at t 0 is due in the next frame.
        const double t = first_ ? 0.0 : world().time() + kStep;
        first_ = false;
        player_->beforeFrame(t);
        world().frame(kStep);
        player_->afterFrame();
    }
}

// Rounds to the nearest frame: 0.04 s is 2.4 frames and runs 2, 0.045 s is 2.7 and runs 3.
void GameFixture::runFor(double seconds) { frames(static_cast<int>(seconds / kStep + 0.5)); }

std::string GameFixture::qualified(const std::string& step) const {
    if (stepOwner_.empty() || step.find('.') != std::string::npos) return step;
    return stepOwner_ + "." + step;
}

// With checkFirst the condition is asked before each frame and once more after the last, so one
// that already holds runs no frame. Without it the question comes after each frame, which suits
// step counts, as they grow only while frames run.
bool GameFixture::runFrames(const std::function<bool()>& done, double seconds, bool checkFirst, bool child,
                            const std::string& what) {
    if (child && !child_) child_ = std::make_unique<game::Autoplayer>(world(), *player_);
    const double from = world().time();
    const TraceMark start = reader_.mark();
    const int limit = static_cast<int>(seconds / kStep);
    for (int i = 0; i < limit; ++i) {
        if (checkFirst && done()) return true;
        if (child) child_->beforeFrame();
        frames(1);
        if (!checkFirst && done()) return true;
    }
    if (checkFirst && done()) return true;
    std::ostringstream message;
    message << (child ? "playUntil: " : "runUntil: ") << what << " did not come within " << seconds
            << " s of game time (" << from << " s to " << world().time() << " s, scene \"" << world().sceneName()
            << "\"); the steps called meanwhile:";
    const auto called = reader_.steps(start);
    // Names at most the last 12 steps: of 15 called, the first 3 give way to the dots.
    const std::size_t shown = called.size() > 12 ? called.size() - 12 : 0;
    if (shown > 0) message << " ...";
    for (std::size_t i = shown; i < called.size(); ++i) message << " " << called[i];
    if (called.empty()) message << " none";
    ADD_FAILURE() << message.str();
    return false;
}

bool GameFixture::runUntil(const std::function<bool()>& done, double seconds, const std::string& what) {
    return runFrames(done, seconds, true, false, what);
}

bool GameFixture::runUntil(const std::string& step, double seconds) {
    const std::string s = qualified(step);
    // Counting from here makes earlier calls of the step irrelevant; only a new one ends the wait.
    const int before = reader_.timesCalled(s);
    return runFrames([&] { return reader_.timesCalled(s) > before; }, seconds, false, false, "a call of " + s);
}

bool GameFixture::playUntil(const std::function<bool()>& done, double seconds, const std::string& what) {
    return runFrames(done, seconds, true, true, what);
}

bool GameFixture::playUntil(const std::string& step, double seconds) {
    const std::string s = qualified(step);
    const int before = reader_.timesCalled(s);
    return runFrames([&] { return reader_.timesCalled(s) > before; }, seconds, false, true, "a call of " + s);
}

void GameFixture::script(const std::string& jsonLines) {
    auto ops = engine::parseScript(jsonLines, "test script");
    // On a parse error this returns from the method, so no operation of a bad script is added.
    ASSERT_TRUE(ops) << ops.errors().front();
    const double now = first_ ? 0.0 : world().time() + kStep;
    for (auto op : *ops) {
        op.t += now;
        player_->add(op);
    }
}

engine::GameObject& GameFixture::obj(const std::string& name) {
    engine::GameObject* o = world().find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

int GameFixture::objectsNamed(const std::string& name) {
    int n = 0;
    for (auto* o : world().objects())
        if (o->name() == name) ++n;
    return n;
}

namespace {
engine::Vec3 toScreen(engine::World& w, float x, float y) { return engine::mainCamera(w).worldToScreen({x, y, 0}); }
}  // namespace

void GameFixture::down(float x, float y) {
    auto s = toScreen(world(), x, y);
    engine_->input().pointerDown(s.x, s.y);
}
void GameFixture::move(float x, float y) {
    auto s = toScreen(world(), x, y);
    engine_->input().pointerMove(s.x, s.y);
}
void GameFixture::up(float x, float y) {
    auto s = toScreen(world(), x, y);
    engine_->input().pointerUp(s.x, s.y);
}

}  // namespace testing_support
