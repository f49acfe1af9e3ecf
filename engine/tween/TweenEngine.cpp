#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>

#include "engine/core/World.h"
#include "engine/media/Path.h"
#include "engine/tween/SplinePath.h"

namespace engine {

namespace {

constexpr std::uint32_t kNoIndex = 0xffffffffu;
constexpr std::uint8_t kAllAxes = 7;

// Durations and frame steps both come in as floats, so their sums may miss a target time by a
// rounding error of a few parts in 10^8; a tween that is this close to its end is at its end
// (0.3 s in three 0.1 s frames ends on the third frame, not the fourth).
double slack(double seconds) { return 1e-9 + 2.5e-7 * seconds; }

bool finite(float v) { return std::isfinite(v); }
bool finite(const std::optional<float>& v) { return !v || std::isfinite(*v); }

std::uint8_t axesOf(const TweenRequest& r) {
    if (r.kind == TweenKind::MovePath) return kAllAxes;
    if (r.kind == TweenKind::PunchPosition)  // an axis that does not shake is left to other tweens
        return static_cast<std::uint8_t>((r.x.value_or(0) != 0 ? 1 : 0) | (r.y.value_or(0) != 0 ? 2 : 0) |
                                         (r.z.value_or(0) != 0 ? 4 : 0));
    return static_cast<std::uint8_t>((r.x ? 1 : 0) | (r.y ? 2 : 0) | (r.z ? 4 : 0));
}

Vec3 merge(Vec3 base, Vec3 v, std::uint8_t axes) {
    if (axes & 1) base.x = v.x;
    if (axes & 2) base.y = v.y;
    if (axes & 4) base.z = v.z;
    return base;
}

// The shake of a punch: away towards the amount, back past the start and so on, dying down, and
// exactly 0 at both ends. The first swing reaches the full amount.
float punchRaw(float t) { return std::exp2(-10.f * t) * std::sin(t * (kTwoPi / 0.3f)) * (1.f - t); }
float punchShape(float t) {
    static const float peak = [] {
        float best = 0;
        for (int i = 1; i < 2000; ++i) best = std::max(best, punchRaw(static_cast<float>(i) / 2000.f));
        return best;
    }();
    if (t <= 0.f || t >= 1.f) return 0.f;
    return punchRaw(t) / peak;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

struct TweenEngine::Impl {
    // What the frame pass reads of every running tween, in one cache line. `flags` sends a tween
    // that is not simply running (ended, paused, waiting out its delay, a value tween) down the
    // slow way; `write` says how the value reaches the object.
    enum Flag : std::uint8_t { kDead = 1, kPaused = 2, kWaiting = 4, kValue = 8 };
    enum Write : std::uint8_t { kWorldPosition, kLocalPosition, kOther };
    struct Hot {
        GameObject* object = nullptr;
        double elapsed = 0;
        Vec3 from{}, to{};  // for a punch `to` is the amount; for a value tween only x is used
        float duration = 0;
        std::uint8_t curve = 0;  // EaseCurve
        std::uint8_t flags = 0;
        std::uint8_t write = kOther;
        LoopMode loop = LoopMode::None;
        bool backward = false;
        float ease(float p) const { return kCurves[curve](p); }
    };
    static_assert(sizeof(Hot) <= 56, "a running tween's hot half stays small");
    // The rest of a tween, beside it at the same index.
    struct Cold {
        double delayLeft = 0;
        std::int64_t startFrame = 0;
        std::uint32_t slot = 0;
        int group = -1;
        TweenKind kind = TweenKind::Move;
        std::uint8_t axes = 0;
        bool local = false;
    };
    // A tween as the code that starts, ends and reads it sees it: both halves.
    struct Tween {
        Hot& hot;
        Cold& cold;
    };

    // What only starting, ending and handles need. Kept in a deque so that a callback running
    // out of a slot stays in place while the callback starts new tweens.
    struct Slot {
        std::uint32_t generation = 1;
        std::uint32_t index = kNoIndex;
        TweenRequest request;
        std::vector<Vec3> pathNodes;
        SplinePath path;
        std::function<void(float)> apply;
        std::function<void()> done;
        // The component a value tween belongs to, or null. Ended when it is removed, so never
        // read after it is freed.
        const Component* owner = nullptr;
        bool unknownStep = false;
    };
    struct Group {
        GameObject* object = nullptr;
        std::vector<std::uint32_t> slots;
        bool dirty = false;
    };

    explicit Impl(World& w) : world(w), lastTime(w.time()) {}

    // The curves' functions, looked up here rather than through a call each time.
    static inline const std::array<EaseFunction, static_cast<std::size_t>(EaseCurve::Count)> kCurves = [] {
        std::array<EaseFunction, static_cast<std::size_t>(EaseCurve::Count)> table{};
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = easeFunction(static_cast<EaseCurve>(i));
        return table;
    }();

    World& world;
    double lastTime;  // the world's clock at the last pass
    std::vector<Hot> hot;  // in start order; ended ones go after the pass
    std::vector<Cold> cold;
    std::deque<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Group> groups;
    std::vector<int> freeGroups;
    std::vector<int> dirtyGroups;
    std::size_t deadCount = 0;

    static TweenHandle handleOf(std::uint32_t slot, std::uint32_t generation) {
        return {(static_cast<std::uint64_t>(generation) << 32) | slot};
    }
    TweenHandle handleOf(std::uint32_t slot) const { return handleOf(slot, slots[slot].generation); }

    Hot* find(TweenHandle h) {
        const auto slot = static_cast<std::uint32_t>(h.id & 0xffffffffu);
        const auto generation = static_cast<std::uint32_t>(h.id >> 32);
        if (h.id == 0 || slot >= slots.size()) return nullptr;
        const Slot& s = slots[slot];
        if (s.generation != generation || s.index == kNoIndex) return nullptr;
        Hot& t = hot[s.index];
        return t.flags & kDead ? nullptr : &t;
    }

    int groupOf(const GameObject& object) const {
        const int g = object.tweenGroup;
        if (g < 0 || g >= static_cast<int>(groups.size()) || groups[static_cast<std::size_t>(g)].object != &object)
            return -1;
        return g;
    }

    int ensureGroup(GameObject& object) {
        int g = groupOf(object);
        if (g >= 0) return g;
        if (!freeGroups.empty()) {
            g = freeGroups.back();
            freeGroups.pop_back();
        } else {
            g = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[static_cast<std::size_t>(g)].object = &object;
        object.tweenGroup = g;
        return g;
    }

    std::uint32_t allocSlot() {
        if (!freeSlots.empty()) {
            const std::uint32_t s = freeSlots.back();
            freeSlots.pop_back();
            return s;
        }
        slots.emplace_back();
        return static_cast<std::uint32_t>(slots.size() - 1);
    }

    void kill(Hot& t) {
        if (t.flags & kDead) return;
        t.flags |= kDead;
        ++deadCount;
    }

    template <class F>
    void forEachLive(GameObject& object, F f) {
        const int g = groupOf(object);
        if (g < 0) return;
        for (std::uint32_t s : groups[static_cast<std::size_t>(g)].slots) {
            const std::uint32_t i = slots[s].index;
            if (i != kNoIndex && !(hot[i].flags & kDead)) f(Tween{hot[i], cold[i]}, s);
        }
    }

    // ---- reading and writing the tweened value

    Vec3 read(const Hot& h, const Cold& c) const {
        const GameObject& o = *h.object;
        switch (c.kind) {
            case TweenKind::Rotate: return c.local ? o.localEulerAngles() : o.eulerAngles();
            case TweenKind::Scale: return o.localScale();
            default: return c.local ? o.localPosition() : o.position();
        }
    }

    void write(const Hot& h, const Cold& c, Vec3 v) {
        if (c.axes == 0) return;  // a tween with no axis given only takes time
        GameObject& o = *h.object;
        if (c.axes != kAllAxes) v = merge(read(h, c), v, c.axes);
        switch (c.kind) {
            case TweenKind::Rotate:
                if (c.local) o.setLocalEulerAngles(v);
                else o.setEulerAngles(v);
                break;
            case TweenKind::Scale: o.setLocalScale(v); break;
            default:
                if (c.local) o.setLocalPosition(v);
                else o.setPosition(v);
                break;
        }
    }

    Vec3 valueAt(const Hot& h, const Cold& c, float e) const {
        switch (c.kind) {
            case TweenKind::PunchPosition: return h.from + h.to * punchShape(e);
            case TweenKind::MovePath: return slots[c.slot].path.at(std::clamp(e, 0.f, 1.f));
            default: return h.from + (h.to - h.from) * e;
        }
    }

    Vec3 finalValue(const Hot& h, const Cold& c) const {
        switch (c.kind) {
            case TweenKind::PunchPosition: return h.from;
            case TweenKind::MovePath: return slots[c.slot].path.points().back();
            default: return h.to;
        }
    }

    // How a running tween's value reaches its object: the common moves straight, the rest
    // through write().
    static std::uint8_t writeOf(const Cold& c) {
        if (c.kind != TweenKind::Move || c.axes != kAllAxes) return kOther;
        return c.local ? kLocalPosition : kWorldPosition;
    }

    // Takes the start values (the delay has passed) and, for a speed, the duration.
    void begin(Hot& t, Cold& c) {
        t.flags &= static_cast<std::uint8_t>(~kWaiting);
        if (t.flags & kValue) return;
        Slot& s = slots[c.slot];
        const TweenRequest& r = s.request;
        const Vec3 current = read(t, c);
        t.from = current;
        float distanceCovered = 0;
        switch (c.kind) {
            case TweenKind::Move:
            case TweenKind::Scale:
                t.to = merge(current, {r.x.value_or(0), r.y.value_or(0), r.z.value_or(0)}, c.axes);
                distanceCovered = distance(t.from, t.to);
                break;
            case TweenKind::Rotate: {
                // Angles read back in [0, 360); a target more than half a turn away is brought
                // one whole turn towards the current angle, once.
                Vec3 target = current;
                for (int a = 0; a < 3; ++a) {
                    if (!(c.axes & (1 << a))) continue;
                    float v = *(a == 0 ? r.x : a == 1 ? r.y : r.z);
                    if (v - current[a] > 180.f) v -= 360.f;
                    else if (v - current[a] < -180.f) v += 360.f;
                    target[a] = v;
                }
                t.to = target;
                distanceCovered = distance(t.from, t.to);
                break;
            }
            case TweenKind::PunchPosition:
                t.to = merge({}, {r.x.value_or(0), r.y.value_or(0), r.z.value_or(0)}, c.axes);
                distanceCovered = t.to.length();
                break;
            case TweenKind::MovePath: {
                std::vector<Vec3> points;
                points.reserve(s.pathNodes.size() + 1);
                points.push_back(current);
                points.insert(points.end(), s.pathNodes.begin(), s.pathNodes.end());
                s.path = SplinePath(std::move(points));
                s.pathNodes.clear();
                distanceCovered = s.path.length();
                break;
            }
        }
        if (r.speedValue > 0) t.duration = distanceCovered / r.speedValue;
    }

    // Moves the clock of a begun tween on. Returns true when a one-shot tween has reached its
    // end; otherwise `p` is the share of the way, with the direction of a ping-pong applied.
    // Inlined into the frame pass, which runs it for every tween.
    [[gnu::always_inline]] static bool advance(Hot& t, double dt, float& p) {
        t.elapsed += dt;
        const double d = t.duration;
        if (t.loop == LoopMode::None) {
            if (t.elapsed + slack(d) >= d) return true;
            p = static_cast<float>(t.elapsed / d);
            return false;
        }
        return advanceLoop(t, d, p);
    }
    static bool advanceLoop(Hot& t, double d, float& p) {
        if (d <= 0) {  // a loop of no length stays on its target
            t.elapsed = 0;
            p = 1;
            return false;
        }
        if (t.elapsed + slack(d) >= d) {
            // However many turns this step spans, land where as many small steps would.
            const double turns = std::floor((t.elapsed + slack(d)) / d);
            t.elapsed = std::max(0.0, t.elapsed - turns * d);
            if (t.loop == LoopMode::PingPong && std::fmod(turns, 2.0) != 0) t.backward = !t.backward;
        }
        const double q = std::min(1.0, t.elapsed / d);
        p = static_cast<float>(t.backward ? 1.0 - q : q);
        return false;
    }

    // Ends the tween at index `i`, which reached its target. Nothing of it may be used after
    // this: the step may start tweens (and so move the arrays) or destroy anything.
    void finish(std::size_t i) {
        Hot& t = hot[i];
        const Cold& c = cold[i];
        kill(t);
        const std::uint32_t slotIndex = c.slot;
        GameObject* object = t.object;
        if (t.flags & kValue) {
            const float last = t.to.x;
            Slot& s = slots[slotIndex];
            if (s.apply) s.apply(last);
            if (s.done && !object->destroyed() && !(s.owner && s.owner->removed())) s.done();
            return;
        }
        write(t, c, finalValue(t, c));
        Slot& s = slots[slotIndex];
        if (s.request.step.empty() || s.unknownStep) return;
        const std::string step = s.request.step;
        GameObject* receiver = object;
        if (!s.request.stepTarget.empty()) {
            receiver = world.resolve(s.request.stepTarget, "tween on " + quoted(object->name()) + " (step " + quoted(step) + ")");
            if (!receiver) return;
        }
        (void)world.sendStep(*receiver, step);  // an unknown step is its own fault line
    }

    void compact() {
        if (deadCount == 0) return;
        // Callbacks owned by ended tweens are let go only once the arrays are consistent again:
        // what they capture may reach back into the engine when it is destroyed.
        std::vector<std::function<void(float)>> oldApply;
        std::vector<std::function<void()>> oldDone;
        std::size_t w = 0;
        for (std::size_t r = 0; r < hot.size(); ++r) {
            if (hot[r].flags & kDead) {
                const Cold& t = cold[r];
                Slot& s = slots[t.slot];
                s.index = kNoIndex;
                ++s.generation;
                if (s.generation == 0) s.generation = 1;  // a zero id means "no tween"
                s.request = {};
                s.pathNodes.clear();
                s.path = {};
                if (s.apply) oldApply.push_back(std::move(s.apply));
                if (s.done) oldDone.push_back(std::move(s.done));
                s.apply = nullptr;
                s.done = nullptr;
                s.owner = nullptr;
                freeSlots.push_back(t.slot);
                if (t.group >= 0 && t.group < static_cast<int>(groups.size())) {
                    Group& g = groups[static_cast<std::size_t>(t.group)];
                    if (g.object && !g.dirty) {
                        g.dirty = true;
                        dirtyGroups.push_back(t.group);
                    }
                }
                continue;
            }
            if (w != r) {
                hot[w] = hot[r];
                cold[w] = cold[r];
            }
            slots[cold[w].slot].index = static_cast<std::uint32_t>(w);
            ++w;
        }
        hot.resize(w);
        cold.resize(w);
        deadCount = 0;
        auto freed = [this](std::uint32_t s) { return slots[s].index == kNoIndex; };
        for (int gi : dirtyGroups) {
            Group& g = groups[static_cast<std::size_t>(gi)];
            g.dirty = false;
            if (!g.object) continue;
            g.slots.erase(std::remove_if(g.slots.begin(), g.slots.end(), freed), g.slots.end());
            if (g.slots.empty()) {
                g.object->tweenGroup = -1;
                g.object = nullptr;
                freeGroups.push_back(gi);
            }
        }
        dirtyGroups.clear();
    }

    TweenHandle add(GameObject& object, Hot t, Cold c, const TweenRequest* request) {
        const std::uint32_t slotIndex = allocSlot();
        const int g = ensureGroup(object);
        Slot& s = slots[slotIndex];
        if (request) s.request = *request;
        t.object = &object;
        c.slot = slotIndex;
        c.group = g;
        c.startFrame = world.frameCount();
        s.index = static_cast<std::uint32_t>(hot.size());
        groups[static_cast<std::size_t>(g)].slots.push_back(slotIndex);
        hot.push_back(t);
        cold.push_back(c);
        return handleOf(slotIndex);
    }

    // The tweens started in this frame stand at the end, in start order: the first of them.
    std::size_t firstStartedIn(std::int64_t frame) const {
        std::size_t i = cold.size();
        while (i > 0 && cold[i - 1].startFrame == frame) --i;
        return i;
    }

    // The frame pass for a tween that is not simply running: `step` is the frame's time.
    void runSlow(std::size_t i, double step) {
        Hot& t = hot[i];
        if (t.flags & (kDead | kPaused)) return;
        if (t.flags & kWaiting) {
            Cold& c = cold[i];
            c.delayLeft -= step;
            if (c.delayLeft > slack(0)) return;
            step = std::max(0.0, -c.delayLeft);
            c.delayLeft = 0;
            begin(t, c);
        }
        float p = 0;
        if (advance(t, step, p)) {
            finish(i);  // may call anything; nothing of the tween is touched again
            return;
        }
        const float e = t.ease(p);
        if (t.flags & kValue) {
            const float v = t.from.x + (t.to.x - t.from.x) * e;
            Slot& s = slots[cold[i].slot];
            if (s.apply) s.apply(v);
            return;
        }
        apply(t, i, e);
    }

    // Puts the value at eased share `e` on the object, the way writeOf() chose. Inlined into the
    // frame pass like advance().
    [[gnu::always_inline]] void apply(Hot& t, std::size_t i, float e) {
        if (t.write == kWorldPosition) t.object->setPosition(t.from + (t.to - t.from) * e);
        else if (t.write == kLocalPosition) t.object->setLocalPosition(t.from + (t.to - t.from) * e);
        else applyOther(i, e);
    }
    void applyOther(std::size_t i, float e) { write(hot[i], cold[i], valueAt(hot[i], cold[i], e)); }
};

TweenEngine::TweenEngine(World& world) : impl_(new Impl(world)) {}

TweenEngine::~TweenEngine() { delete impl_; }

TweenHandle TweenEngine::start(GameObject& object, const TweenRequest& request) {
    Impl& m = *impl_;
    const std::string who = "tween on " + quoted(object.name());
    if (object.destroyed()) {
        m.world.fault(who + ": the object is destroyed");
        return {};
    }
    if (!finite(request.x) || !finite(request.y) || !finite(request.z) || !finite(request.duration) ||
        !finite(request.speedValue) || !finite(request.delaySeconds) || request.duration < 0 ||
        request.speedValue < 0 || request.delaySeconds < 0) {
        m.world.fault(who + ": time, speed, delay and targets must be finite and not negative");
        return {};
    }
    if (static_cast<int>(request.curve) < 0 || request.curve >= EaseCurve::Count) {
        m.world.fault(who + ": not an easing curve");
        return {};
    }
    bool unknownStep = false;
    if (!request.step.empty()) {
        // Caught when the tween is asked for, not a whole ride later when it completes. A receiver
        // destroyed already is told of when the tween ends, like one destroyed while it runs.
        GameObject* receiver = request.stepTarget.empty() ? &object : m.world.resolve(request.stepTarget);
        if (receiver && !m.world.knowsStep(*receiver, request.step)) {
            m.world.fault(who + ": completion step " + quoted(request.step) + " is not a step of " +
                          quoted(receiver->name()));
            unknownStep = true;  // the motion still runs; the fault is told once, here
        }
    }
    std::vector<Vec3> pathNodes;
    if (request.kind == TweenKind::MovePath) {
        GameObject* holder = m.world.find(request.path);
        const Path* path = holder ? holder->get<Path>() : nullptr;
        if (!holder) {
            m.world.fault(who + ": path object " + quoted(request.path) + " is missing");
            return {};
        }
        if (!path || path->nodes.empty()) {
            m.world.fault(who + ": object " + quoted(request.path) + " has no path nodes");
            return {};
        }
        pathNodes = path->nodes;
    }

    // One tween of each kind per object: an identical request leaves the running one alone, any
    // other ends it.
    std::optional<TweenHandle> existing;
    m.forEachLive(object, [&](Impl::Tween t, std::uint32_t slot) {
        if ((t.hot.flags & Impl::kValue) || t.cold.kind != request.kind) return;
        if (!existing && m.slots[slot].request == request) existing = m.handleOf(slot);
        else m.kill(t.hot);
    });
    if (existing) return *existing;

    Impl::Hot t;
    Impl::Cold c;
    c.kind = request.kind;
    t.curve = static_cast<std::uint8_t>(request.curve);
    t.loop = request.loopMode;
    c.local = request.local;
    c.axes = axesOf(request);
    t.duration = request.duration;
    t.write = Impl::writeOf(c);
    t.flags = Impl::kWaiting;
    c.delayLeft = request.delaySeconds;
    const TweenHandle h = m.add(object, t, c, &request);
    const std::uint32_t slot = static_cast<std::uint32_t>(h.id & 0xffffffffu);
    Impl::Slot& s = m.slots[slot];
    s.unknownStep = unknownStep;
    s.pathNodes = std::move(pathNodes);
    if (request.delaySeconds <= 0) m.begin(m.hot[s.index], m.cold[s.index]);
    return h;
}

TweenHandle TweenEngine::value(GameObject& owner, float from, float to, float seconds, EaseCurve curve,
                               std::function<void(float)> apply, std::function<void()> done) {
    Impl& m = *impl_;
    const std::string who = "value tween on " + quoted(owner.name());
    if (owner.destroyed()) {
        m.world.fault(who + ": the object is destroyed");
        return {};
    }
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(seconds) || seconds < 0) {
        m.world.fault(who + ": values and time must be finite, the time not negative");
        return {};
    }
    if (static_cast<int>(curve) < 0 || curve >= EaseCurve::Count) {
        m.world.fault(who + ": not an easing curve");
        return {};
    }
    Impl::Hot t;
    t.flags = Impl::kValue;
    t.curve = static_cast<std::uint8_t>(curve);
    t.from = {from, 0, 0};
    t.to = {to, 0, 0};
    t.duration = seconds;
    const TweenHandle h = m.add(owner, t, Impl::Cold{}, nullptr);
    Impl::Slot& s = m.slots[static_cast<std::uint32_t>(h.id & 0xffffffffu)];
    s.apply = std::move(apply);
    s.done = std::move(done);
    return h;
}

TweenHandle TweenEngine::value(Component& owner, float from, float to, float seconds, EaseCurve curve,
                               std::function<void(float)> apply, std::function<void()> done) {
    if (owner.removed()) return {};
    const TweenHandle h = value(owner.object(), from, to, seconds, curve, std::move(apply), std::move(done));
    if (h.id) impl_->slots[static_cast<std::uint32_t>(h.id & 0xffffffffu)].owner = &owner;
    return h;
}

TweenEngine& TweenEngine::of(World& world) { return world.require<TweenEngine>(); }

void TweenEngine::stopAll(GameObject& object) {
    impl_->forEachLive(object, [this](Impl::Tween t, std::uint32_t) { impl_->kill(t.hot); });
}

void TweenEngine::pauseAll(GameObject& object) {
    impl_->forEachLive(object, [](Impl::Tween t, std::uint32_t) { t.hot.flags |= Impl::kPaused; });
}

void TweenEngine::resumeAll(GameObject& object) {
    impl_->forEachLive(object, [](Impl::Tween t, std::uint32_t) {
        t.hot.flags &= static_cast<std::uint8_t>(~Impl::kPaused);
    });
}

void TweenEngine::stop(TweenHandle handle) {
    if (auto* t = impl_->find(handle)) impl_->kill(*t);
}

bool TweenEngine::running(TweenHandle handle) const { return impl_->find(handle) != nullptr; }

bool TweenEngine::paused(TweenHandle handle) const {
    const auto* t = impl_->find(handle);
    return t && (t->flags & Impl::kPaused);
}

int TweenEngine::count(const GameObject& object) const {
    const Impl& m = *impl_;
    const int g = m.groupOf(object);
    if (g < 0) return 0;
    int n = 0;
    for (std::uint32_t s : m.groups[static_cast<std::size_t>(g)].slots) {
        const std::uint32_t i = m.slots[s].index;
        if (i != kNoIndex && !(m.hot[i].flags & Impl::kDead)) ++n;
    }
    return n;
}

int TweenEngine::totalCount() const { return static_cast<int>(impl_->hot.size() - impl_->deadCount); }

void TweenEngine::run(float) {
    Impl& m = *impl_;
    const std::int64_t frame = m.world.frameCount();
    // The world's clock is carried in double; the float step handed to the stages is a rounded
    // copy of it, and summing that would let a long loop drift from the world's time.
    const double now = m.world.time();
    const double dt = std::max(0.0, now - m.lastTime);
    m.lastTime = now;
    // A tween first advances on the frame after the one that started it: those started in this
    // frame stand at the end. Tweens started while the pass runs (by steps and callbacks) come
    // after those and wait for the next frame anyway.
    const std::size_t count = m.firstStartedIn(frame);
    constexpr std::size_t kAhead = 12;  // the tweened objects lie all over memory
    // The records are read through a pointer kept here, taken again after anything that may
    // start tweens (a step, a callback) and so move them.
    Impl::Hot* hot = m.hot.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(hot[i + kAhead].object, 1);
        Impl::Hot& t = hot[i];
        if (t.flags) {
            m.runSlow(i, dt);
            hot = m.hot.data();
            continue;
        }
        // A running tween: the clock, the curve, the value.
        float p = 0;
        if (Impl::advance(t, dt, p)) {
            m.finish(i);  // may call anything; nothing of the tween is touched again
            hot = m.hot.data();
            continue;
        }
        m.apply(t, i, t.ease(p));
    }
    m.compact();
}

void TweenEngine::componentRemoved(Component& component) {
    // Its value tweens are in its object's group.
    impl_->forEachLive(component.object(), [this, &component](Impl::Tween t, std::uint32_t slot) {
        if (impl_->slots[slot].owner == &component) impl_->kill(t.hot);
    });
}

void TweenEngine::objectDestroyed(GameObject& object) {
    Impl& m = *impl_;
    const int g = m.groupOf(object);
    if (g >= 0) {
        m.forEachLive(object, [&m](Impl::Tween t, std::uint32_t) { m.kill(t.hot); });
        Impl::Group& group = m.groups[static_cast<std::size_t>(g)];
        group.slots.clear();
        group.object = nullptr;
        m.freeGroups.push_back(g);
        object.tweenGroup = -1;
    }
}

}  // namespace engine
