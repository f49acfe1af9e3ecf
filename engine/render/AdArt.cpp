/*
 * Turns the ad panels' state into a flat list of boxes and labels in output pixels, to be painted
 * from first to last, so later shapes cover earlier ones. A small writer appends to the list for
 * adShapes(), which lays out the banners first and then the full-screen ad over them. Panel
 * rectangles arrive in logical units with y growing downwards, so they are scaled and shifted by
 * the letterbox without the flip that screenToOutput() makes.
 */
#include "engine/render/AdArt.h"

namespace engine {

namespace {

struct Out {
    std::vector<AdShape>& shapes;

    void box(float x, float y, float w, float h, AdColour c) {
        AdShape s;
        s.kind = AdShape::Kind::Box;
        s.colour = c;
        s.x = x;
        s.y = y;
        s.w = w;
        s.h = h;
        shapes.push_back(std::move(s));
    }
    // The four strips lie inside the rectangle and overlap at its corners, which goes unseen with
    // the opaque colours used here but would show with a translucent one.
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

// Any kind other than these two, an empty one included, gets the interstitial title.
std::string titleOf(const ShownAdState& ad) {
    if (ad.kind == "rewarded") return "Rewarded ad";
    if (ad.kind == "video") return "Video ad";
    return "Interstitial ad";
}

constexpr AdColour kPaper{255, 248, 214}, kInk{90, 80, 40}, kFaint{130, 120, 80}, kAmber{255, 193, 7},
    kBadgeInk{60, 40, 0}, kSlate{38, 50, 56}, kWhite{255, 255, 255}, kMist{200, 210, 215};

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
        // On a 480-unit banner the small badge is 44.2 wide, so the text starts 8 + 44.2 + 12 =
        // 64.2 from the left and has 480 - 64.2 - 8 = 407.8 units of room, all times k.
        const float room = ox + ow - tx - 8 * k;
        if (big) {
            out.label("Test ad", ox + ow / 2, oy + oh * 0.42f, 40 * k, kInk, true, ow - 20 * k);
            out.label(sizeText(v.size), ox + ow / 2, oy + oh * 0.6f, 20 * k, kInk, true, ow - 20 * k);
            out.label(v.unit, ox + ow / 2, oy + oh * 0.75f, 15 * k, kFaint, true, ow - 20 * k);
        } else {
            // The space after the escaped bytes also ends the hex escape; a letter from a to f
            // there would be read as part of it.
            out.label("Test ad \xC2\xB7 " + sizeText(v.size), tx, oy + oh * 0.38f, 22 * k, kInk, false, room);
            out.label(v.unit, tx, oy + oh * 0.72f, 14 * k, kFaint, false, room);
        }
    }
    if (const auto& ad = panels.fullScreen) {
        // The letterbox's own rectangle is already in output pixels, so only the insets are
        // multiplied by k; the close control below is in logical units and needs both scale and
        // offset.
        const float ax = lb.x, ay = lb.y, aw = lb.width, ah = lb.height;
        out.box(ax, ay, aw, ah, kSlate);
        out.frame(ax + 24 * k, ay + 24 * k, aw - 48 * k, ah - 48 * k, 4 * k, kAmber);
        const float cx = ax + aw / 2;
        out.label(titleOf(*ad), cx, ay + ah * 0.40f, 84 * k, kWhite, true);
        out.label("simulated " + ad->network + " network \xC2\xB7 " + ad->unit, cx, ay + ah * 0.56f, 28 * k, kMist, true,
                  aw - 120 * k);
        out.label("press \xC3\x97 to close", cx, ay + ah * 0.68f, 28 * k, kAmber, true);
        const AdRect& c = panels.closeControl;
        const float cxo = lb.x + c.x * k, cyo = lb.y + c.y * k, cw = c.w * k, ch = c.h * k;
        out.box(cxo, cyo, cw, ch, kWhite);
        out.frame(cxo, cyo, cw, ch, 4 * k, kAmber);
        out.label("\xC3\x97", cxo + cw / 2, cyo + ch / 2, ch * 0.8f, kSlate, true);
    }
    return shapes;
}

}  // namespace engine
