// The spraying phase: the bottle arrives untouchable and is offered with "Arrow1"; held, it sprays
// and every pest arrow follows its own pest; the spray zone counts each pest once, never starts
// the sound over, and the tenth pest ends the phase in the child's hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/AudioSource.h"
#include "engine/physics/Volumes.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level6/Pests.h"
#include "game/levels/level6/Scene6.h"
#include "game/levels/level6/SprayDrag.h"
#include "tests/game/levels/level6/Level6Fixture.h"

using engine::Vec3;
using level6_test::kBottleRests;
using level6_test::kClear;
using level6_test::kHidden;
using level6_test::kOverTheGrass;
using level6_test::kShown;
using level6_test::Level6;

namespace {

// Ignores z, so a test that cares about depth checks it on its own.
void expectNear(Vec3 actual, Vec3 expected, const char* what, float within = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, within) << what;
    EXPECT_NEAR(actual.y, expected.y, within) << what;
}

TEST(Level6Spraying, TheBottleDropsInAndCannotBeTouchedUntilItStands) {
    Level6 w(Level6::Phase::Start);
    ASSERT_TRUE(w.loaded);
    w.runFor(1.5);  // half way through its elastic drop
    EXPECT_EQ(w.timesCalled("SprayCome"), 1);
    EXPECT_EQ(w.timesCalled("AddDrag1"), 0);
    // The child presses the falling bottle and keeps holding while it comes to rest.
    const Vec3 falling = w.at("spray");
    w.downAt(falling);
    // Takes the time from 1.5 to 2.1 seconds, past the moment at 2 when the bottle stands, so the
    // drag component arrives under a finger that is already down.
    w.runFor(0.6);
    ASSERT_EQ(w.timesCalled("AddDrag1"), 1);
    EXPECT_NE(w.obj("spray").getComponent<game::SprayDrag>(), nullptr);
    w.moveTo(kOverTheGrass);
    // A second move, because a drag that wrongly adopted the held finger might only record its
    // grab on the first one.
    w.moveTo({kOverTheGrass.x - 0.5f, kOverTheGrass.y});
    EXPECT_EQ(w.at("spray"), kBottleRests) << "a press before it stood does not pick it up";
    EXPECT_EQ(w.plays("spraySound"), 0);
    EXPECT_EQ(w.tint("Arrow1"), kShown);
    w.upAt(kOverTheGrass);

    // Once it stands, a press picks it up.
    w.pickUpBottle();
    w.moveTo(kOverTheGrass);
    // Near rather than equal, since the position passes through the camera's float arithmetic both
    // ways.
    expectNear(w.at("spray"), kOverTheGrass, "held bottle");
    EXPECT_EQ(w.at("spray").z, 0.f);
    EXPECT_EQ(w.plays("spraySound"), 1);
}

TEST(Level6Spraying, HoldingTheBottleSpraysAndLettingGoPutsItBack) {
    Level6 w;
    ASSERT_TRUE(w.loaded);
    // Unlike a carried vegetable, which is raised to 60, the held bottle keeps its drawing order;
    // this value is compared both during and after the hold.
    const int restOrder = w.order("spray");
    EXPECT_EQ(w.tint("Arrow1"), kShown);
    EXPECT_TRUE(w.pestArrowsShown().empty());

    // Marked before the pick-up, so the counts below cover exactly one hold: one start and one
    // stop of sound and spray.
    const auto from = w.read().mark();
    w.pickUpBottle();
    EXPECT_EQ(w.tint("Arrow1"), kHidden);
    EXPECT_EQ(w.plays("spraySound", from), 1);
    EXPECT_EQ(w.emitted("SprayParticle", "play", from), 1);
    EXPECT_EQ(w.plays("click", from), 0) << "the bottle makes no click";
    EXPECT_EQ(w.order("spray"), restOrder);
    EXPECT_EQ(w.pestArrowsShown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    w.moveTo(kOverTheGrass);
    w.runFor(0.5);  // held still: nothing is sprayed by itself
    // LeftCount counts the pests hit so far, so it stays at 0 while the zone is over bare grass.
    EXPECT_EQ(w.state().LeftCount, 0);
    w.upAt(kOverTheGrass);
    EXPECT_EQ(w.at("spray"), kBottleRests);
    EXPECT_EQ(w.order("spray"), restOrder);
    EXPECT_EQ(w.tint("Arrow1"), kShown);
    EXPECT_TRUE(w.pestArrowsShown().empty());
    EXPECT_EQ(w.stops("spraySound", from), 1);
    EXPECT_EQ(w.emitted("SprayParticle", "stop", from), 1);
    EXPECT_TRUE(w.world().app().cursorVisible());
    EXPECT_NE(w.obj("spray").getComponent<game::SprayDrag>(), nullptr) << "it can be picked up again";
}

TEST(Level6Spraying, EveryPestArrowFollowsItsOwnPest) {
    Level6 w;
    ASSERT_TRUE(w.loaded);
    // Three pests from different places in the row, then a wait until they are gone, so the next
    // pick-up must show a list with gaps.
    w.spray({1, 3, 7});
    w.letThemShrink();
    const std::vector<int> stillThere = {2, 4, 5, 6, 8, 9, 10};

    // On the pick-up...
    w.pickUpBottle();
    EXPECT_EQ(w.pestArrowsShown(), stillThere);
    // Arrow numbers run one ahead of pest numbers because "Arrow1" belongs to the bottle: pest 2
    // has "Arrow3" and pest 10 has "Arrow11". The hidden ones, 2, 4 and 8, belong to pests 1, 3
    // and 7.
    for (const char* arrow : {"Arrow3", "Arrow5", "Arrow6", "Arrow7", "Arrow9", "Arrow10", "Arrow11"})
        EXPECT_EQ(w.tint(arrow), kShown) << arrow;
    for (const char* arrow : {"Arrow2", "Arrow4", "Arrow8"}) EXPECT_EQ(w.tint(arrow), kHidden) << arrow;

    // ...and on every drag update, even when something else set them meanwhile.
    for (int i = 0; i < 4; ++i) {
        // Even passes clear all ten arrows and odd passes show them all. The update must therefore
        // show seven again on one pass and hide three on the next; an update that did only one of
        // these would fail.
        for (int n = 1; n <= game::kPests; ++n) game::setTint(w.world(), game::pestArrowName(n), i % 2 ? kShown : kClear);
        w.moveTo({kOverTheGrass.x, kOverTheGrass.y + 0.1f * static_cast<float>(i)});
        EXPECT_EQ(w.pestArrowsShown(), stillThere) << "update " << i;
        EXPECT_EQ(w.tint("Arrow1"), kHidden);
    }
}

TEST(Level6Spraying, AShrinkingPestKeepsItsArrowUntilItIsGone) {
    Level6 w;
    ASSERT_TRUE(w.loaded);
    w.pickUpBottle();
    w.sprayHeld(4);
    engine::GameObject& pest = w.obj("insect4");
    int updates = 0;
    // One move is one frame, so the number of moves measures time. The limit of 120 ends the loop
    // if the pest never shrinks.
    while (pest.localScale().x > 0 && updates < 120) {
        EXPECT_EQ(w.tint("Arrow5"), kShown) << "scale " << pest.localScale().x;
        w.moveTo(kOverTheGrass);
        ++updates;
    }
    // At 60 frames a second, 60 updates make one second; the slack of 2 covers the frames spent
    // around the hit itself.
    EXPECT_NEAR(updates, 60, 2) << "the pest shrinks away in a second";
    EXPECT_EQ(pest.localScale().y, 0.f);
    EXPECT_EQ(pest.localScale().z, 1.f) << "only x and y shrink";
    // Arrows are refreshed by drag updates, and the last one may have run before the scale reached
    // zero, so one more is given.
    w.moveTo(kOverTheGrass);
    EXPECT_EQ(w.tint("Arrow5"), kHidden);
    EXPECT_EQ(w.pestArrowsShown(), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
}

TEST(Level6Spraying, EachPestCountsOnceWhateverTheOrderAndTheReleases) {
    Level6 w;
    ASSERT_TRUE(w.loaded);
    w.pickUpBottle();
    w.sprayHeld(6);
    // The second pass comes while pest 6 is still shrinking, so the object is there to be met
    // again.
    w.sprayHeld(6);  // back over the same pest
    w.sprayHeld(2);
    EXPECT_EQ(w.state().LeftCount, 2);
    // PestNum holds the pest hit last, not a total: it is 2 here after pest 2, and 9 further down
    // after pest 9.
    EXPECT_EQ(w.state().PestNum, 2);
    engine::GameObject& six = w.obj("insect6");
    // These two changes keep a pest from counting again: without its tag it is no longer taken for
    // a pest, and without its volume the zone cannot meet it.
    EXPECT_EQ(six.tag(), "Untagged");
    EXPECT_FALSE(six.get<engine::BoxVolume>()->enabled);
    w.upAt(kOverTheGrass);
    EXPECT_EQ(w.state().LeftCount, 2) << "a release keeps the count";
    w.letThemShrink();
    // Pest 6 is already gone and adds nothing, pest 9 adds one, so the count goes from 2 to 3.
    w.spray({6, 9});
    EXPECT_EQ(w.state().LeftCount, 3);
    EXPECT_EQ(w.state().PestNum, 9);
    EXPECT_EQ(w.timesCalled("SprayOut"), 0);
}

TEST(Level6Spraying, AHitNeverStartsTheSprayOver) {
    Level6 w;
    ASSERT_TRUE(w.loaded);
    const auto from = w.read().mark();
    w.pickUpBottle();
    for (int n : {1, 2, 3, 4}) w.sprayHeld(n);
    EXPECT_EQ(w.plays("spraySound", from), 1) << "only the pick-up started it";
    // Without this, a hit that stopped the sound would also leave the play count at 1.
    EXPECT_TRUE(engine::soundPlaying(w.world(), "spraySound"));
    w.upAt(kOverTheGrass);
}

TEST(Level6Spraying, TheTenthPestEndsThePhaseInTheChildsHand) {
    Level6 w;
    ASSERT_TRUE(w.loaded);
    // Four pests here, three in the next hold and two in the third make nine, which also shows
    // that the count carries over from one pick-up to the next.
    w.spray({10, 2, 8, 4});  // any order, over several pick-ups
    w.spray({6, 1, 9});
    w.pickUpBottle();
    w.sprayHeld(3);
    w.sprayHeld(7);
    EXPECT_EQ(w.state().LeftCount, 9);
    const auto from = w.read().mark();
    // Worked out before the move, while the bottle is still held, and kept for comparison once it
    // flies off.
    const Vec3 lastHit = w.overPest(5);
    w.moveTo(lastHit);

    // At once, with the finger still down.
    EXPECT_EQ(w.timesCalled("SprayOut"), 1);
    EXPECT_EQ(w.obj("spray").getComponent<game::SprayDrag>(), nullptr);
    EXPECT_EQ(w.stops("spraySound", from), 1);
    EXPECT_EQ(w.emitted("SprayParticle", "stop", from), 1);
    EXPECT_FALSE(engine::soundPlaying(w.world(), "spraySound"));
    // Covers the bottle's own arrow and those of all ten pests.
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(w.tint("Arrow" + std::to_string(n)), kHidden) << "Arrow" << n;
    // The tenth hit sets the count back to 0 instead of leaving it at 10, while PestNum keeps the
    // last pest.
    EXPECT_EQ(w.state().LeftCount, 0);
    EXPECT_EQ(w.state().PestNum, 5);
    EXPECT_EQ(w.emitted("Parti1", "play", from), 1);
    EXPECT_EQ(w.plays("task4", from), 1);
    EXPECT_EQ(w.plays("task", from), 1);

    // The bottle no longer follows, nor goes back when the finger lifts: it flies out.
    w.moveTo(kOverTheGrass);
    w.upAt(kOverTheGrass);
    EXPECT_GT(w.at("spray").x, lastHit.x) << "on its way out, not following the finger";
    w.runFor(1);
    EXPECT_EQ(w.timesCalled("BucketCome"), 1);
    // A local position, so it is measured from the bottle's parent.
    expectNear(w.obj("spray").localPosition(), {8.5f, 0.005f, 0}, "the bottle after leaving");
    EXPECT_EQ(w.plays("spraySound", from), 0);

    // And never answers again.
    const auto later = w.read().mark();
    // Pressed at the bottle's new place rather than its old one, so the press would reach it if it
    // still answered.
    w.downAt(w.at("spray"));
    w.moveTo({w.at("spray").x - 3, 0});
    w.upAt({w.at("spray").x - 3, 0});
    expectNear(w.obj("spray").localPosition(), {8.5f, 0.005f, 0}, "the bottle after a press");
    EXPECT_EQ(w.plays("spraySound", later), 0);
    EXPECT_EQ(w.emitted("SprayParticle", "play", later), 0);
    EXPECT_EQ(w.tint("Arrow1"), kHidden);
}

TEST(Level6Spraying, TheSprayZoneAnswersOnlyToPestsAndOnlyOnItsOwnObject) {
    Level6 w;
    ASSERT_TRUE(w.loaded);
    // A vegetable is not a pest, and a pest arriving in another zone object is not counted.
    w.pickUpBottle();
    // How far the zone lies from the bottle. Subtracting it from a target gives the bottle
    // position that puts the zone there. It is taken now because the zone is renamed below and can
    // then no longer be looked up by its old name.
    const Vec3 zone = w.at("SprayCollider") - w.at("spray");
    w.moveTo(w.at("F8") - zone);
    w.moveTo(kOverTheGrass);
    EXPECT_EQ(w.state().LeftCount, 0);
    EXPECT_EQ(w.obj("F8").tag(), "Veggies");
    // Same object, same volume, different name: the name is all that changes, so it alone explains
    // why the next pest is ignored.
    w.obj("SprayCollider").setName("OtherZone");
    w.moveTo(w.at("insect1") - zone);
    w.moveTo(kOverTheGrass);
    EXPECT_EQ(w.state().LeftCount, 0);
    // Tag and scale are untouched as well, so the pest was neither marked as hit nor started
    // shrinking.
    EXPECT_EQ(w.obj("insect1").tag(), "insect");
    EXPECT_EQ(w.obj("insect1").localScale().x, 1.f);
}

}  // namespace
