#include "engine/ads/AdOverlay.h"

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/UiImage.h"
#include "engine/sdk/MainAdNetwork.h"
#include "engine/sdk/VideoAdNetwork.h"

namespace engine {

namespace {
std::optional<ShownAdState> shownAd(World& world) {
    if (auto* m = world.service<MainAdNetwork>())
        if (auto s = m->shownAd()) return s;
    if (auto* v = world.service<VideoAdNetwork>())
        if (auto s = v->shownAd()) return s;
    return std::nullopt;
}
}  // namespace

bool AdOverlay::fullScreenShown() const { return shownAd(world_).has_value(); }

bool AdOverlay::pointerDown(Vec3 screen) {
    const Screen s = screenOf(world_);
    const float x = screen.x, y = s.height - screen.y;
    if (fullScreenShown()) {
        closeArmed_ = closeControlRect(s).contains(x, y);
        return true;
    }
    closeArmed_ = false;
    if (auto* m = world_.service<MainAdNetwork>())
        for (const auto& v : m->visibleViews())
            if (bannerRect(v.size, v.anchor, s).contains(x, y)) return true;
    return false;
}

bool AdOverlay::pointerUp(Vec3 screen) {
    const Screen s = screenOf(world_);
    const bool onClose = closeControlRect(s).contains(screen.x, s.height - screen.y);
    const bool armed = closeArmed_;
    closeArmed_ = false;
    return armed && onClose && closeFullScreenAd(world_);
}

bool AdOverlay::back() {
    const auto shown = shownAd(world_);
    return shown && shown->kind == "interstitial" && closeFullScreenAd(world_);
}

bool closeFullScreenAd(World& world) {
    auto* m = world.service<MainAdNetwork>();
    if (m && m->shownAd()) {
        m->closeShownAd();
        return true;
    }
    auto* v = world.service<VideoAdNetwork>();
    if (v && v->shownAd()) {
        v->closeShownAd();
        return true;
    }
    return false;
}

AdPanels AdOverlay::panels() const {
    const Screen s = screenOf(world_);
    AdPanels p;
    if (auto* m = world_.service<MainAdNetwork>()) {
        const auto views = m->visibleViews();
        for (const auto& v : views) p.banners.push_back({bannerRect(v.size, v.anchor, s), v.size, v.unit});
        // Medium rectangles keep their anchors; each banner then moves clear of what is placed.
        std::vector<AdRect> placed;
        for (const auto& b : p.banners)
            if (b.size == AdSize::MediumRectangle) placed.push_back(b.rect);
        for (auto& b : p.banners)
            if (b.size != AdSize::MediumRectangle) {
                b.rect = clearOf(b.rect, placed, s);
                placed.push_back(b.rect);
            }
    }
    // The topmost shown shade that dims adverts lies over them as it lies over the game.
    int shadeOrder = 0;
    world_.forEachObject([&](const GameObject& o) {
        const auto* image = o.get<UiImage>();
        if (image && image->dimsAdverts && image->enabled && o.activeInHierarchy() &&
            (!p.shade || image->order >= shadeOrder)) {
            p.shade = image->color;
            shadeOrder = image->order;
        }
        return true;
    });
    p.fullScreen = shownAd(world_);
    p.closeControl = closeControlRect(s);
    return p;
}

}  // namespace engine
