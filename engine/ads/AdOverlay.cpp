#include "engine/ads/AdOverlay.h"

#include <memory>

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

struct AdLayoutSetting {
    std::string key;
};

// Banners and medium rectangles on a page, the medium rectangles at their anchors and each banner
// moved clear of what is placed before it.
std::vector<AdPanels::Banner> bannersOn(World& world, Screen page) {
    std::vector<AdPanels::Banner> banners;
    auto* m = world.service<MainAdNetwork>();
    if (!m) return banners;
    for (const auto& v : m->visibleViews()) banners.push_back({bannerRect(v.size, v.anchor, page), v.size, v.unit});
    std::vector<AdRect> placed;
    for (const auto& b : banners)
        if (b.size == AdSize::MediumRectangle) placed.push_back(b.rect);
    for (auto& b : banners)
        if (b.size != AdSize::MediumRectangle) {
            b.rect = clearOf(b.rect, placed, page);
            placed.push_back(b.rect);
        }
    return banners;
}
}  // namespace

void useAdLayoutSetting(World& world, std::string settingKey) {
    if (auto* s = world.service<AdLayoutSetting>()) s->key = std::move(settingKey);
    else world.own(std::make_unique<AdLayoutSetting>(AdLayoutSetting{std::move(settingKey)}));
    world.setPausedWhile([&world] { return heldByAdvert(world); });
}

bool heldByAdvert(World& world) { return adLayoutOn(world) && shownAd(world).has_value(); }

bool adLayoutOn(World& world) {
    const auto* s = world.service<AdLayoutSetting>();
    return s && world.settings().getInt(s->key, 1) != 0;
}

const ScreenLayout& AdOverlay::layOut(float outputWidth, float outputHeight, SafeInsets safe) {
    const Screen logical = screenOf(world_);
    layout_ = layOutScreen(outputWidth, outputHeight, safe, logical);
    if (!adLayoutOn(world_)) {
        // As the game was first laid out: the view letterboxed in the whole output, the adverts over it.
        layout_.view = fitLetterbox(outputWidth, outputHeight, logical);
        return layout_;
    }
    // A scene comes back as it was last seen: on its first frame the view also makes room for the
    // medium rectangles it had then, so that a screen whose own medium rectangle shows a frame
    // after it starts does not first appear elsewhere and jump.
    const bool firstFrame = world_.scenesLoaded() != laidOutLoads_;
    laidOutLoads_ = world_.scenesLoaded();
    SceneRects& seen = sceneRects_[world_.sceneName()];
    std::vector<OutputRect> blocked, medium;
    for (const auto& b : bannersOn(world_, layout_.page())) {
        const OutputRect r = layout_.toOutput(b.rect.x, b.rect.y, b.rect.w, b.rect.h);
        blocked.push_back(r);
        if (b.size == AdSize::MediumRectangle) medium.push_back(r);
    }
    if (firstFrame && seen.outputWidth == outputWidth && seen.outputHeight == outputHeight)
        blocked.insert(blocked.end(), seen.medium.begin(), seen.medium.end());
    else
        seen = {outputWidth, outputHeight, std::move(medium)};
    layout_ = layOutBeside(layout_, blocked, safe);
    return layout_;
}

Letterbox AdOverlay::viewAhead(const World& scene, float outputWidth, float outputHeight, SafeInsets safe) const {
    const Screen logical = screenOf(scene);
    if (!adLayoutOn(world_)) return fitLetterbox(outputWidth, outputHeight, logical);
    // The banners stay; the medium rectangles up now belong to the screen that shows them, and
    // the scene brings those it had when it was last seen.
    const ScreenLayout ahead = layOutScreen(outputWidth, outputHeight, safe, logical);
    std::vector<OutputRect> blocked;
    for (const auto& b : bannersOn(world_, ahead.page()))
        if (b.size != AdSize::MediumRectangle) blocked.push_back(ahead.toOutput(b.rect.x, b.rect.y, b.rect.w, b.rect.h));
    const auto seen = sceneRects_.find(scene.sceneName());
    if (seen != sceneRects_.end() && seen->second.outputWidth == outputWidth && seen->second.outputHeight == outputHeight)
        blocked.insert(blocked.end(), seen->second.medium.begin(), seen->second.medium.end());
    return layOutBeside(ahead, blocked, safe).view;
}

Letterbox AdOverlay::pageBox() const {
    if (!adLayoutOn(world_)) return layout_.view;
    Letterbox b;
    b.scale = layout_.pageScale;
    b.logical = layout_.page();
    b.width = layout_.outputWidth;
    b.height = layout_.outputHeight;
    return b;
}

Screen AdOverlay::page() const { return pageBox().logical; }

Vec2 AdOverlay::onPage(Vec3 screen) const {
    const Vec3 out = screenToOutput(layout_.view, screen);
    const Letterbox p = pageBox();
    return {(out.x - p.x) / p.scale, (out.y - p.y) / p.scale};
}

bool AdOverlay::fullScreenShown() const { return shownAd(world_).has_value(); }

bool AdOverlay::pointerDown(Vec3 screen) {
    const Screen s = page();
    const Vec2 at = onPage(screen);
    const float x = at.x, y = at.y;
    if (fullScreenShown()) {
        closeArmed_ = closeControlRect(s).contains(x, y);
        return true;
    }
    closeArmed_ = false;
    for (const auto& b : bannersOn(world_, s))
        if (b.rect.contains(x, y)) return true;
    return false;
}

bool AdOverlay::pointerUp(Vec3 screen) {
    const Vec2 at = onPage(screen);
    const bool onClose = closeControlRect(page()).contains(at.x, at.y);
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
    const Screen s = page();
    AdPanels p;
    p.banners = bannersOn(world_, s);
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
