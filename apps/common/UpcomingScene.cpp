#include "apps/common/UpcomingScene.h"

#include "apps/common/Session.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "game/shell/GameManager.h"
#include "game/shell/SceneIndex.h"

namespace apps {

const engine::World* UpcomingScene::of(Session& session) {
    engine::World& w = session.world();
    // Every other scene hands over to the loading screen, whose pictures are thus kept ready.
    const bool loading = w.sceneIndex() == game::indexOf(game::SceneIndex::Loading);
    if (builtFor_ != w.scenesLoaded()) {
        // The frame that loads a scene has built one already, and builds the upcoming one: it
        // readies nothing more.
        builtFor_ = w.scenesLoaded();
        const int next = loading ? game::GameManager::Instance().sceneNumber : game::indexOf(game::SceneIndex::Loading);
        if (next != builtIndex_) engine_.reset();
        builtIndex_ = next;
        const auto& table = w.buildTable();
        if (!engine_ && next >= 0 && next < static_cast<int>(table.size()) && !table[next].empty()) {
            engine::EngineOptions eo;
            if (!session.options().assetsDir.empty()) eo.assetsDir = session.options().assetsDir;
            auto scene = std::make_unique<engine::Engine>(session.registry(), eo);
            engine::setScreen(scene->world(), engine::screenOf(w));
            if (scene->world().loadSceneNow(table[static_cast<std::size_t>(next)])) engine_ = std::move(scene);
        }
        return nullptr;
    }
    return engine_ ? &engine_->world() : nullptr;
}

}  // namespace apps
