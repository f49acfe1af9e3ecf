#include "engine/ads/AdArt.h"

#include <algorithm>

namespace engine {

namespace {

struct Out {
    std::vector<AdShape>& shapes;

    void box(float x, float y, float w, float h, AdColour c, float radius = 0) {
        AdShape s;
        s.kind = AdShape::Kind::Box;
        s.colour = c;
        s.x = x;
        s.y = y;
        s.w = w;
        s.h = h;
        s.radius = std::min(radius, std::min(w, h) / 2);
        shapes.push_back(std::move(s));
    }
    void disc(float cx, float cy, float r, AdColour c) {
        AdShape s;
        s.kind = AdShape::Kind::Disc;
        s.colour = c;
        s.x = cx;
        s.y = cy;
        s.radius = r;
        shapes.push_back(std::move(s));
    }
    void frame(float x, float y, float w, float h, float line, AdColour c) {
        box(x, y, w, line, c);
        box(x, y + h - line, w, line, c);
        box(x, y, line, h, c);
        box(x + w - line, y, line, h, c);
    }
    void label(const std::string& text, float x, float y, float px, AdColour c, bool centred, float maxWidth = 1e9f) {
        AdShape s;
        s.kind = AdShape::Kind::Label;
        s.colour = c;
        s.x = x;
        s.y = y;
        s.h = px;
        s.text = text;
        s.centred = centred;
        s.maxWidth = maxWidth;
        shapes.push_back(std::move(s));
    }
};

std::string sizeText(AdSize s) {
    switch (s) {
        case AdSize::Banner: return "banner 320x50";
        case AdSize::SmartBanner: return "smart banner";
        case AdSize::MediumRectangle: return "medium rectangle 300x250";
    }
    return "banner";
}

std::string titleOf(const ShownAdState& ad) {
    if (ad.kind == "rewarded") return "Rewarded advert";
    if (ad.kind == "video") return "Video advert";
    return "Advert";
}

constexpr AdColour kPaper{255, 248, 214}, kInk{90, 80, 40}, kFaint{130, 120, 80}, kAmber{255, 193, 7},
    kBadgeInk{60, 40, 0}, kWhite{255, 255, 255};
constexpr AdColour kAdSky{132, 196, 236}, kAdCream{255, 248, 225}, kAdOrange{255, 183, 77},
    kAdDeepOrange{230, 110, 20}, kAdBrown{93, 64, 55}, kAdSoftBrown{141, 110, 99};

}  // namespace

std::vector<AdShape> adShapes(const Letterbox& lb, const AdPanels& panels) {
    std::vector<AdShape> shapes;
    Out out{shapes};
    const float k = lb.scale;
    for (const auto& v : panels.banners) {
        const float ox = lb.x + v.rect.x * k, oy = lb.y + v.rect.y * k, ow = v.rect.w * k, oh = v.rect.h * k;
        out.box(ox, oy, ow, oh, kPaper);
        out.frame(ox, oy, ow, oh, 3 * k, kInk);
        const bool big = v.size == AdSize::MediumRectangle;
        const float badge = (big ? 44 : 34) * k;
        const float bx = ox + 8 * k, by = oy + 8 * k, bw = badge * 1.3f, bh = badge;
        out.box(bx, by, bw, bh, kAmber);
        out.label("AD", bx + bw / 2, by + bh / 2, badge * 0.55f, kBadgeInk, true);
        const float tx = bx + bw + 12 * k;
        const float room = ox + ow - tx - 8 * k;
        if (big) {
            out.label("Test ad", ox + ow / 2, oy + oh * 0.42f, 40 * k, kInk, true, ow - 20 * k);
            out.label(sizeText(v.size), ox + ow / 2, oy + oh * 0.6f, 20 * k, kInk, true, ow - 20 * k);
            out.label(v.unit, ox + ow / 2, oy + oh * 0.75f, 15 * k, kFaint, true, ow - 20 * k);
        } else {
            out.label("Test ad \xC2\xB7 " + sizeText(v.size), tx, oy + oh * 0.38f, 22 * k, kInk, false, room);
            out.label(v.unit, tx, oy + oh * 0.72f, 14 * k, kFaint, false, room);
        }
    }
    if (const auto& c = panels.shade) {
        const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
        const AdColour shade{byte(c->r), byte(c->g), byte(c->b), byte(c->a)};
        for (const auto& v : panels.banners)
            out.box(lb.x + v.rect.x * k, lb.y + v.rect.y * k, v.rect.w * k, v.rect.h * k, shade);
    }
    if (const auto& ad = panels.fullScreen) {
        const float ax = lb.x, ay = lb.y, aw = lb.width, ah = lb.height;
        out.box(ax, ay, aw, ah, kAdSky);
        const float cx0 = ax + aw * 0.14f, cy0 = ay + ah * 0.16f, cw = aw * 0.72f, chh = ah * 0.68f;
        out.box(cx0 - 6 * k, cy0 - 6 * k, cw + 12 * k, chh + 12 * k, kAdOrange, 46 * k);
        out.box(cx0, cy0, cw, chh, kAdCream, 40 * k);
        const float cx = cx0 + cw / 2;
        const float bx = cx0 + 28 * k, by = cy0 + 28 * k, bw = 92 * k, bh = 56 * k;
        out.box(bx, by, bw, bh, kAdOrange, 14 * k);
        out.label("AD", bx + bw / 2, by + bh / 2, 34 * k, kAdBrown, true);
        const float room = cw - 60 * k;
        out.label(titleOf(*ad), cx, cy0 + chh * 0.36f, 78 * k, kAdBrown, true, room);
        out.label("a pretend advert from the simulated " + ad->network + " network", cx, cy0 + chh * 0.54f, 28 * k,
                  kAdSoftBrown, true, room);
        out.label(ad->unit, cx, cy0 + chh * 0.64f, 20 * k, kAdSoftBrown, true, room);
        out.label("tap \xC3\x97 to go back to the game", cx, cy0 + chh * 0.82f, 32 * k, kAdDeepOrange, true, room);
        const AdRect& c = panels.closeControl;
        const float ccx = lb.x + (c.x + c.w / 2) * k, ccy = lb.y + (c.y + c.h / 2) * k;
        const float r = std::min(c.w, c.h) * k / 2;
        out.disc(ccx, ccy, r, kAdOrange);
        out.disc(ccx, ccy, r - 7 * k, kWhite);
        out.label("\xC3\x97", ccx, ccy, c.h * k * 0.72f, kAdBrown, true);
    }
    return shapes;
}

}  // namespace engine
