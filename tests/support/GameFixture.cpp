#include "tests/support/GameFixture.h"

#include "engine/media/Camera.h"
#include "engine/scenefile/Script.h"
#include "game/Game.h"

namespace testing_support {

GameFixture::GameFixture() {
    game::resetProcessState();
    game::registerGameComponents(registry_);
    engine_ = std::make_unique<engine::Engine>(registry_);
    world().setBuildTable(game::buildTable());
    world().addTraceSink(&trace_);
    player_ = std::make_unique<engine::ScriptPlayer>(world(), engine_->input());
}

GameFixture::~GameFixture() { world().removeTraceSink(&trace_); }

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
        const double t = first_ ? 0.0 : world().time() + kStep;
        first_ = false;
        player_->beforeFrame(t);
        world().frame(kStep);
        player_->afterFrame();
    }
}

void GameFixture::runFor(double seconds) { frames(static_cast<int>(seconds / kStep + 0.5)); }

void GameFixture::script(const std::string& jsonLines) {
    auto ops = engine::parseScript(jsonLines, "test script");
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

std::vector<std::string> GameFixture::steps() const {
    std::vector<std::string> out;
    for (auto* e : trace_.of("step")) out.push_back(e->text("object") + "." + e->text("step"));
    return out;
}

}  // namespace testing_support
