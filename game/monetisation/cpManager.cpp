/*
 * Fills the records in _links through one shared routine, walk, to which each getter passes a web
 * kind, the URL member to read and the store method to call. walk only queues steps on a sequence,
 * so the getters return before the records are filled. The answers reach them later, when the
 * queued steps run.
 */
#include "game/monetisation/cpManager.h"

#include "engine/core/World.h"
#include "game/monetisation/CpFetch.h"

namespace game {

void cpManager::start() {
    GetShowStatus();
    GetTexture();
    GetText();
}

void cpManager::GetShowStatus() { walk(engine::WebKind::Text, &Links::statusUrl, &cpManager::storeStatus); }
void cpManager::GetTexture() { walk(engine::WebKind::Picture, &Links::ImageUrl, &cpManager::storeTexture); }
void cpManager::GetText() { walk(engine::WebKind::Text, &Links::TextUrl, &cpManager::storeText); }

void cpManager::walk(engine::WebKind kind, std::string Links::*address,
                     void (cpManager::*store)(Links&, const engine::WebRequest&)) {
    auto& seq = world().startSequence(*this);
    // One slot for the whole walk, shared by its steps: the first step of a record puts the
    // request there and the next two find it. A slot for each walk keeps the three from
    // overwriting one another's request.
    auto current = std::make_shared<std::shared_ptr<const engine::WebRequest>>();
    // The record count is fixed here and the steps index _links later, so the table must not
    // shrink while a walk is under way.
    for (std::size_t i = 0; i < _links.size(); ++i) {
        seq.then([this, current, i, kind, address] { *current = cpFetch(world(), _links[i].*address, kind); });
        // A null request counts as finished; the next step then returns early and the walk moves
        // on.
        seq.waitUntil([current] { return !*current || (*current)->done(); });
        seq.then([this, current, i, store] {
            if (!*current) return;
            const engine::WebRequest& r = **current;
            if (r.failed()) cpReportFailure(world(), "cpManager", r);
            else (this->*store)(_links[i], r);
            // Must come last, because r refers to the request this slot holds.
            current->reset();
        });
    }
}

void cpManager::storeStatus(Links& record, const engine::WebRequest& answer) {
    world().log().info(cpLogText(answer.answer().body));
    record.shouldShow = answer.answer().body;
}

void cpManager::storeTexture(Links& record, const engine::WebRequest& answer) {
    record.CpTexture = answer.answer().picture;
}

void cpManager::storeText(Links& record, const engine::WebRequest& answer) {
    world().log().info(cpLogText(answer.answer().body));
    record.Link = answer.answer().body;
}

void cpManager::loadScene(const std::string& sceneToLoad) { world().loadScene(sceneToLoad); }

cpManager* cpManager::live(const engine::World& world) {
    if (instance) return instance;
    for (engine::GameObject* o : world.objects())
        if (auto* m = o->getComponent<cpManager>()) return m;
    return nullptr;
}

}  // namespace game
