#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/World.h"
#include "game/autoplay/Plays.h"

namespace game {

namespace {

using engine::Vec3;

constexpr Vec3 kBottleRests{3.21f, 0.28f, 0};
constexpr Vec3 kIntoTheBucket{3.0f, -1.95f, 0};
constexpr Vec3 kShortOfTheBucket{1.6f, -0.3f, 0};
constexpr Vec3 kLevel6Next{3.83f, -2.18f, 0};
// How far a child's finger goes in a frame while sweeping the bottle or carrying a vegetable.
constexpr float kStride = 0.09f;

// The pests in the order the child sprays them: along the back row from the right, where the
// bottle stands, so the spray only ever passes over pests that are already gone; then down to
// the front row and along it. The child lets go after the first three.
constexpr int kFirstHold[] = {5, 4, 3};
constexpr int kSecondHold[] = {2, 1, 6, 7, 8, 9, 10};
// The vegetables nearest the bucket first.
const char* const kProduce[] = {"F5", "F10", "F4", "F9", "F3", "F8", "F2", "F7", "F1", "F6"};

std::string pest(int n) { return "insect" + std::to_string(n); }

bool sprayed(engine::World& world, int n) {
    const engine::GameObject* o = world.find(pest(n));
    return o && !o->compareTag("insect");
}

int framesFor(Vec3 from, Vec3 to) {
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    return std::max(1, static_cast<int>(std::ceil(d / kStride)));
}

// Moves the held pointer from `from` to `to` a stride a frame; `from` ends at `to`.
void glide(Play& play, Vec3& from, Vec3 to) {
    const int n = framesFor(from, to);
    for (int i = 1; i <= n; ++i) play.move(engine::lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
    from = to;
}

// Holding the bottle, sweeps its spray over each pest in turn, watching each one shrink.
void sprayEach(engine::World& world, Play& play, Vec3& finger, Vec3 nozzleToZone, const int* pests, int count) {
    for (int k = 0; k < count; ++k) {
        const int n = pests[k];
        glide(play, finger, positionOf(world, pest(n)) - nozzleToZone);
        play.waitFor([&world, n] { return sprayed(world, n); }).waitSeconds(0.25);
    }
}

}  // namespace

// The child waits for the spray bottle to stand, holds it and sprays three pests, lets go, picks
// it up again and sprays the other seven, after which the bottle leaves by itself. Then the child
// drags the vegetables into the bucket (letting the first one go short of it once) and taps Next.
void playLevel6(engine::World& world, Play& play) {
    // The spray zone sits in front of the nozzle; the bottle is held by its middle.
    const Vec3 toZone = positionOf(world, "SprayCollider") - positionOf(world, "spray");
    play.waitFor([&world] { return hasComponent(world, "spray", "SprayDrag") && near(world, "spray", kBottleRests); })
        .waitSeconds(0.5);
    Vec3 finger = kBottleRests;
    play.down(finger);
    sprayEach(world, play, finger, toZone, kFirstHold, static_cast<int>(std::size(kFirstHold)));
    play.up(finger).waitSeconds(0.8);
    finger = kBottleRests;
    play.down(finger);
    sprayEach(world, play, finger, toZone, kSecondHold, static_cast<int>(std::size(kSecondHold)));
    play.waitSeconds(0.3).up(finger);

    play.waitFor([&world] {
        for (const char* item : kProduce)
            if (!hasComponent(world, item, "BasketDrag")) return false;
        return true;
    });
    play.waitSeconds(0.5);
    const char* first = kProduce[0];
    play.drag(first, kShortOfTheBucket, framesFor(positionOf(world, first), kShortOfTheBucket)).waitSeconds(0.5);
    for (const char* item : kProduce)
        play.drag(item, kIntoTheBucket, framesFor(positionOf(world, item), kIntoTheBucket)).waitSeconds(0.4);

    play.waitFor([&world] { return buttonEnabled(world, "Next") && near(world, "Next", kLevel6Next); })
        .waitSeconds(0.5)
        .tap("Next");
}

}  // namespace game
