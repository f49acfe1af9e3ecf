/*
 * Steps a list of live particles for each emitter, keyed by object id. One update moves and ages
 * what is already flying, drops what has outlived its life, then adds the particles that have come
 * due. What an emitter has thrown so far, and the fraction of a particle it still owes, is kept
 * from one update to the next. The getters and the size, alpha and sprite functions only read that
 * state, so they can be called freely between updates.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/render/SizeLadder.h"

namespace engine {

namespace {
// A runaway emitter (a huge rate in a scene file) must not eat the frame.
constexpr std::size_t kMaxPerEmitter = 2000;

// Eases from 0 at e0 to 1 at e1. An empty range becomes a hard step at e1, which also keeps the
// division from dividing by zero.
float smoothstep(float e0, float e1, float x) {
    if (e1 <= e0) return x >= e1 ? 1.f : 0.f;
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

float Particle::currentSize(const ParticleLook& look) const {
    const float t = life > 0 ? std::clamp(age / life, 0.f, 1.f) : 1.f;
    return size * (1 + (look.endSize - 1) * t);
}

// fadeIn and fadeOut are shares of the life, not seconds: with fadeIn 0.2, a particle a tenth
// through its life has half its alpha. The factors multiply, so overlapping fades simply combine.
float Particle::currentAlpha(const ParticleLook& look) const {
    const float t = life > 0 ? std::clamp(age / life, 0.f, 1.f) : 1.f;
    float a = look.alpha * color.a;
    if (look.fadeIn > 0) a *= smoothstep(0, look.fadeIn, t);
    if (look.fadeOut > 0) a *= 1 - smoothstep(1 - look.fadeOut, 1, t);
    if (look.twinkle > 0) a *= 1 - look.twinkle * (0.5f + 0.5f * std::sin(age * 18 + phase));
    return std::clamp(a, 0.f, 1.f);
}

ParticleSprite particleSprite(const ParticleLook& look, const Particle& p, float pixels) {
    ParticleSprite s;
    s.shape = look.shape;
    s.px = ladderSize(pixels);
    if (look.shape == ParticleShape::Bolt) {
        // The glow where the bolt leaves its cloud.
        s.shape = ParticleShape::Soft;
        // Enlarged before the ladder, not after, so that the glow's size is itself a rung.
        s.px = ladderSize(pixels * 1.4f);
    }
    // Eight steps of 9 degrees make 72, a star's full fifth, so the remainder loses nothing: 80
    // degrees rounds to step 9, drawn as step 1.
    if (look.shape == ParticleShape::Star)
        s.turn = static_cast<int>(std::lround(normalizedAngle(p.angle) / static_cast<float>(kParticleTurnDegrees))) % 8;
    return s;
}

Color parseHexColor(const std::string& text) {
    const Color white{1, 1, 1, 1};
    if (text.size() < 2 || text[0] != '#') return white;
    const std::string h = text.substr(1);
    int v[8];
    // Only eight digits fit in v. A longer text still ends up white, because its length matches
    // none of the forms below.
    for (std::size_t i = 0; i < h.size() && i < 8; ++i)
        if ((v[i] = hexDigit(h[i])) < 0) return white;
    // One digit is scaled by 15, so that f gives full strength: "#f80" is 1, 0.533, 0.
    if (h.size() == 3) return {v[0] / 15.f, v[1] / 15.f, v[2] / 15.f, 1};
    if (h.size() == 6 || h.size() == 8) {
        auto byte = [&](int i) { return static_cast<float>(v[2 * i] * 16 + v[2 * i + 1]) / 255.f; };
        return {byte(0), byte(1), byte(2), h.size() == 8 ? byte(3) : 1.f};
    }
    return white;
}

// The random draws follow a fixed order, so adding, removing or moving one changes every particle
// after it. Lengths and speeds are multiplied by scale; times and angles are not.
void ParticleSystem::emit(const ParticleEmitter& e, const ParticleLook& look, EmitterState& state, Vec3 at,
                          float turn, float scale, int count) {
    const Color base = parseHexColor(e.color);
    for (int i = 0; i < count && state.particles.size() < kMaxPerEmitter; ++i) {
        Particle p;
        const float half = look.spawnWidth * 0.5f * scale;
        p.x = at.x + random_.range(-half, half);
        p.y = at.y + random_.range(-std::min(half, 0.1f * scale), std::min(half, 0.1f * scale));
        // The spread is the whole width of the cone: 30 degrees means up to 15 to either side.
        const float dir = (e.direction + turn + random_.range(-0.5f, 0.5f) * e.spread) * kDegToRad;
        const float speed = e.speed * random_.range(0.6f, 1.f) * scale;
        p.vx = std::cos(dir) * speed;
        p.vy = std::sin(dir) * speed;
        // The floor keeps a zero lifetime from making particles that are dropped at their first
        // move.
        p.life = std::max(0.05f, e.lifetime * random_.range(0.7f, 1.f));
        p.size = e.size * random_.range(0.7f, 1.3f) * scale;
        p.angle = random_.range(0.f, 360.f);
        p.spin = look.spin * random_.range(-1.f, 1.f);
        p.phase = random_.range(0.f, kTwoPi);
        const float shade = 1 + random_.range(-look.colourJitter, look.colourJitter);
        p.color = {std::clamp(base.r * shade, 0.f, 1.f), std::clamp(base.g * shade, 0.f, 1.f),
                   std::clamp(base.b * shade, 0.f, 1.f), base.a};
        state.particles.push_back(p);
    }
    // Counts what was asked for, including particles the cap turned away, so a one-shot emitter
    // does not try to make them up later.
    state.emitted += count;
}

void ParticleSystem::update(const World& world, float dt) {
    for (auto& [id, s] : emitters_) s.seen = false;
    const ParticleLooks* looks = world.service<ParticleLooks>();
    for (GameObject* o : world.objects()) {
        const auto* e = o->get<ParticleEmitter>();
        if (!e) continue;
        EmitterState& s = emitters_[o->id()];
        s.seen = true;
        const bool playing = e->isPlaying() && o->activeInHierarchy();
        const ParticleLook* known = looks ? looks->find(e->effect) : nullptr;
        // Copied into the state each update, so lookOf can answer afterwards without the world.
        s.look = known ? *known : ParticleLook{};
        const ParticleLook& look = s.look;

        // Move what is already flying before new particles join, so that they start at the nozzle.
        auto& ps = s.particles;
        for (auto& p : ps) {
            p.age += dt;
            p.vy += e->gravity * dt;
            // Held at zero, since a strong drag over a long frame would otherwise turn the
            // velocity round.
            const float keep = std::max(0.f, 1 - look.drag * dt);
            p.vx *= keep;
            p.vy *= keep;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            // Added to the place and not the velocity, so drag never damps the sway.
            if (look.wobble > 0) p.x += std::sin(p.age * 7 + p.phase) * look.wobble * dt;
            p.angle += p.spin * dt;
        }
        // remove_if keeps the order of the rest, and new particles join at the back, so the list
        // stays oldest first.
        ps.erase(std::remove_if(ps.begin(), ps.end(), [](const Particle& p) { return p.age >= p.life; }), ps.end());

        // A changed start time counts as a restart even if the emitter was never seen stopped in
        // between.
        if (playing && (!s.wasPlaying || e->startedAt() != s.startedAt)) {
            s.startedAt = e->startedAt();
            s.emitted = 0;
            s.carry = 0;
        }
        s.wasPlaying = playing;
        // A stopped or inactive emitter throws nothing new, but its particles have already been
        // moved above and fly on to their end.
        if (!playing) continue;

        const Vec3 at = o->position();
        const Vec3 ls = o->lossyScale();
        const float scale = std::max(std::fabs(ls.x), std::fabs(ls.y));
        const float turn = o->worldAngleZ();
        int count = 0;
        if (e->loop) {
            // The fraction is carried over: a rate of 30 at 60 frames a second adds 0.5 a frame,
            // so one particle leaves every second frame.
            s.carry += std::max(0.f, e->rate) * dt;
            count = static_cast<int>(s.carry);
            s.carry -= static_cast<float>(count);
        } else {
            const double total = std::max(0.f, std::round(e->rate));
            double due = total;
            if (!look.allAtOnce && e->duration > 0) {
                // The frame's own dt is included, so the first frame already pours its share. For
                // 10 particles over 2 seconds, 0.5 seconds in gives a share of 0.25 and 2 due,
                // less those already thrown.
                const double share = (world.time() - s.startedAt + dt) / e->duration;
                due = std::floor(total * std::clamp(share, 0.0, 1.0));
            }
            count = static_cast<int>(std::max(0.0, due - s.emitted));
        }
        if (count > 0) emit(*e, look, s, at, turn, scale, count);
    }
    // Whatever the loop above did not mark has lost its object or its emitter, and its particles
    // vanish with it at once.
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        if (!it->second.seen) it = emitters_.erase(it);
        else ++it;
    }
}

// The pointer leads into the emitter's own state: use it before the next update or clear, which
// may erase that state.
const std::vector<Particle>* ParticleSystem::particlesOf(std::uint64_t objectId) const {
    auto it = emitters_.find(objectId);
    if (it == emitters_.end() || it->second.particles.empty()) return nullptr;
    return &it->second.particles;
}

const ParticleLook& ParticleSystem::lookOf(std::uint64_t objectId) const {
    static const ParticleLook plain;
    auto it = emitters_.find(objectId);
    return it == emitters_.end() ? plain : it->second.look;
}

std::size_t ParticleSystem::liveCount() const {
    std::size_t n = 0;
    for (auto& [id, s] : emitters_) n += s.particles.size();
    return n;
}

}  // namespace engine
