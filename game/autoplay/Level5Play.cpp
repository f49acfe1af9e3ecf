#include <string>

#include "engine/physics/Volumes.h"
#include "game/autoplay/Plays.h"

namespace game {

namespace {

struct Tool {
    const char* object;
    const char* drag;  // its drag component, there while it may be picked up
    const char* zone;  // the object under it that must meet the spot
};
constexpr Tool kShovel{"spon", "SponDiging", "SponCollider"};
constexpr Tool kPacket{"packet", "PacketDrag", "PacketCollider"};
constexpr Tool kTank{"waterTank", "WaterDrag", "WaterCollider"};

constexpr int kSpots = 10;
constexpr int kDragFrames = 24;
const engine::Vec3 kInTheSky{1.2f, 1.7f, 0};
const engine::Vec3 kLevel5Next{3.77f, -2.18f, 0};
// A spot far from the first one, which the child tries before the right one.
const char* const kWrongSpot = "Mud6";

std::string spot(int n) { return "Mud" + std::to_string(n); }

bool armed(engine::World& world, const std::string& name) {
    auto* o = world.find(name);
    auto* v = o ? o->get<engine::BoxVolume>() : nullptr;
    return v && v->enabled;
}

// Where the finger takes the tool so that its zone comes down on the spot.
engine::Vec3 onto(engine::World& world, const Tool& tool, const std::string& spotName) {
    return positionOf(world, spotName) - (positionOf(world, tool.zone) - positionOf(world, tool.object));
}

// The tool is offered at spot n: it can be picked up and that spot waits for it.
void waitForOffer(engine::World& world, Play& play, const Tool& tool, int n) {
    play.waitFor([&world, tool, n] { return hasComponent(world, tool.object, tool.drag) && armed(world, spot(n)); })
        .waitSeconds(0.3);
}

// Each spot in turn. At the first one the child first does it wrong: lets go of the shovel up in
// the sky, and puts the packet and the tank down on another spot; each goes back to its place.
void workTheSpots(engine::World& world, Play& play, const Tool& tool) {
    for (int n = 1; n <= kSpots; ++n) {
        waitForOffer(world, play, tool, n);
        if (n == 1) {
            if (&tool == &kShovel) {
                play.drag(tool.object, kInTheSky, kDragFrames);
            } else {
                const engine::Vec3 wrong = onto(world, tool, kWrongSpot);
                play.drag(tool.object, wrong, kDragFrames, true).waitSeconds(0.3).up(wrong);
            }
            waitForOffer(world, play, tool, n);
        }
        play.drag(tool.object, onto(world, tool, spot(n)), kDragFrames);
    }
}

}  // namespace

// The child digs the ten spots, taps the packet's top while the packet is still coming (nothing
// happens), taps it again once it may be cut and once more as it flies off, sows and waters the
// ten spots, and presses Next when it has slid in.
void playLevel5(engine::World& world, Play& play) {
    workTheSpots(world, play, kShovel);

    play.waitFor([&world] { return positionOf(world, "packet").x < 5 && !buttonEnabled(world, "packetP"); }, false)
        .tap("packetP");
    play.waitFor([&world] { return buttonEnabled(world, "packetP"); }).waitSeconds(0.4).tap("packetP").tap("packetP");
    workTheSpots(world, play, kPacket);

    workTheSpots(world, play, kTank);

    play.waitFor([&world] { return buttonEnabled(world, "Next") && near(world, "Next", kLevel5Next); })
        .waitSeconds(0.5)
        .tap("Next");
}

}  // namespace game
