#pragma once
// Level 5, the garden bed. Ten spots are dug with the shovel, then sown from the seed packet (once
// its top has been cut off), then watered with the tank; a phase works the spots strictly in the
// order 1 to 10 and offers its tool over and over, one spot at a time. After the tenth watering
// ten flowers pop up and Next leads through the loading screen to level 6.
//
// `counter` is the spot being worked on in the running phase (0 between phases) and is copied
// into GameManager::ColliderCount whenever it changes: the tools and their zones read that to know
// which spot, heap, seed or plant is current. Only the current spot's volume is enabled, so a
// tool dragged over any other spot does nothing. A tool's zone finishes the spot on contact and
// calls ShowelRotate, PacketRotate or WaterRotate here; the phase's last step for the spot calls
// its entry step (SponCome, PacketIn, WaterIn) again.
#include "engine/core/Component.h"
#include "engine/core/StepTable.h"

namespace game {

#define SCENE5_STEPS(X) \
    X(SponCome) X(AddDrag1) X(ShowelRotate) X(MudMove) X(MudParticleMove) X(ShowelMoveBack) X(SponOut) \
    X(SeedPacketCome) X(CutPacketOn) X(clickCut) X(Seeding) X(PacketIn) X(PacketDrag) X(PacketRotate) \
    X(SeedMove) X(PacketRotateBack) X(PacketMoveBack) X(PacketOut) \
    X(DigColliderTrue2) X(WaterIn) X(WaterDrag) X(WaterRotate) X(WaterParticlesPlay) X(WaterSeedha) \
    X(WaterOut) X(NextCome) X(clickNext)

class Scene5 : public engine::Component {
public:
    static constexpr const char* kTypeName = "Scene5";
    static constexpr int kSpots = 10;

    int counter = 0;

    void start() override;
    LP_STEPS(SCENE5_STEPS)
    // Places the hint arrow "Arrow" at (pX, pY) and sets it bobbing there.
    void downArrow(float pX, float pY);

    // One phase's walk over the spots: its tool, where the tool rests while it is offered, and
    // the steps that offer it and that end the phase.
    struct Phase;

private:
    // The spot cycle: on to the next spot and bring the tool to it, or, after the tenth, end the
    // phase half a second later.
    void nextSpot(const Phase& phase);
    void setCounter(int value);
};

}  // namespace game
