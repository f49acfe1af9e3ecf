/*
 * Copies an object's state into a flat list of trace fields; positions, angles, scales, colours
 * and fill pass through roundForTrace. The keys up to "button" are written for every object, with
 * null for a part it lacks, so that dumps of different objects line up.
 */
#include "engine/runtime/ObjectDump.h"

#include "engine/core/GameObject.h"
#include "engine/media/Buttons.h"
#include "engine/media/Sprite.h"
#include "engine/media/UiImage.h"
#include "engine/physics/Volumes.h"

namespace engine {

namespace {
TraceValue vec(Vec3 v) {
    return TraceList{roundForTrace(v.x), roundForTrace(v.y), roundForTrace(v.z)};
}
}  // namespace

TraceFields dumpObject(const GameObject& o) {
    TraceFields f;
    f.push_back({"name", o.name()});
    f.push_back({"active", o.activeInHierarchy()});
    f.push_back({"tag", o.tag()});
    // A root object gives null here, which a reader can tell from a parent whose name is empty.
    f.push_back({"parent", o.parent() ? TraceValue(o.parent()->name()) : TraceValue(nullptr)});
    f.push_back({"pos", vec(o.position())});
    f.push_back({"local", vec(o.localPosition())});
    f.push_back({"rot", vec(o.eulerAngles())});
    f.push_back({"scale", vec(o.localScale())});
    if (auto* s = o.get<Sprite>()) {
        f.push_back({"tint", TraceList{roundForTrace(s->tint.r), roundForTrace(s->tint.g), roundForTrace(s->tint.b),
                                       roundForTrace(s->tint.a)}});
        f.push_back({"order", s->order});
    } else {
        f.push_back({"tint", nullptr});
        f.push_back({"order", nullptr});
    }
    f.push_back({"children", o.childCount()});
    TraceList comps;
    for (auto& n : o.componentNames()) comps.push_back(n);
    f.push_back({"components", comps});
    if (auto* v = o.get<BoxVolume>())
        f.push_back({"volume", TraceFields{{"enabled", v->enabled}, {"trigger", v->isTrigger}}});
    else
        f.push_back({"volume", nullptr});
    // One key serves both kinds of button: a Button wins where an object has both, and a UiButton
    // reports its interactable flag as "enabled".
    if (auto* b = o.get<Button>())
        f.push_back({"button", TraceFields{{"enabled", b->enabled}}});
    else if (auto* u = o.get<UiButton>())
        f.push_back({"button", TraceFields{{"enabled", u->interactable}}});
    else
        f.push_back({"button", nullptr});
    if (auto* img = o.get<UiImage>()) {
        f.push_back({"fill", roundForTrace(img->fill)});
        // Without a picture the key is left out, not written as null.
        if (img->picture) f.push_back({"picture", TraceList{img->picture->width, img->picture->height}});
    }
    return f;
}

}  // namespace engine
