// The simulated child plays the final level through with pointer input only: it touches the door
// while the truck arrives (to no effect), opens it, lets go of the basket once beside the truck
// before loading it, shuts the door, and on the end screen presses Replay after its first round
// of the game and Home otherwise.
#include <algorithm>

#include "tests/game/levels/final/FinalFixture.h"

#include "game/autoplay/Autoplay.h"
#include "game/shell/GameManager.h"

namespace final_test {
namespace {

// Counts the presses and releases that reach an object, whatever else it carries. The counts
// live with the test: the component goes with its scene.
struct Counts {
    std::vector<double> downs;
    int ups = 0;
};
class Touches : public engine::Component {
public:
    static constexpr const char* kTypeName = "Touches";
    explicit Touches(Counts& counts) : counts_(counts) {}
    void pointerDown() override { counts_.downs.push_back(world().time()); }
    void pointerUp() override { ++counts_.ups; }

private:
    Counts& counts_;
};

struct Round {
    int level1Starts;  // rounds of the game the child has begun before this final level
    const char* presses;
    game::SceneIndex next;
};

TEST(FinalPlay, TheChildPlaysAgainAfterItsFirstRoundAndGoesHomeOtherwise) {
    const Round rounds[] = {{0, "clickHome", game::SceneIndex::Menu},
                            {1, "clickReply", game::SceneIndex::Level1},
                            {2, "clickHome", game::SceneIndex::Menu}};
    for (const Round& r : rounds) {
        SCOPED_TRACE(::testing::Message() << r.level1Starts << " rounds begun");
        Final f;
        ASSERT_TRUE(f.loaded);
        game::Autoplayer child(f.world(), f.player());
        for (int i = 0; i < r.level1Starts; ++i) {
            ASSERT_TRUE(f.load("level1"));
            child.beforeFrame();
        }
        if (r.level1Starts > 0) {
            ASSERT_TRUE(f.load("final"));
        }
        Counts door, basket;
        f.obj("truckPart1").addComponent<Touches>(door);
        f.obj("basket").addComponent<Touches>(basket);
        const auto from = f.read().mark();
        game::GameManager::Instance().sceneNumber = -1;
        for (int frame = 0; frame < 40 * 60 && f.world().sceneName() == "final"; ++frame) {
            child.beforeFrame();
            f.frames(1);
        }
        EXPECT_EQ(f.world().sceneName(), "loading");
        EXPECT_EQ(game::GameManager::Instance().sceneNumber, game::indexOf(r.next));
        EXPECT_EQ(f.levelSteps(from), (std::vector<std::string>{"NextStep1", "clickDoor", "BasketCome", "AddDrag1", "LidUp",
                                                               "clickDoor", "TruckOut", "CameraMove", "NextCome",
                                                               r.presses}));
        // Three touches of the door, the first while the truck was still coming; two pick-ups of
        // the basket, the first let go off the truck.
        ASSERT_EQ(door.downs.size(), 3u);
        EXPECT_LT(door.downs[0], f.stepTime("NextStep1"));
        EXPECT_EQ(basket.downs.size(), 2u);
        EXPECT_EQ(basket.ups, 1);
        EXPECT_FALSE(child.finished());
        EXPECT_EQ(child.memory().goingHome, r.next == game::SceneIndex::Menu);
    }
}

}  // namespace
}  // namespace final_test
