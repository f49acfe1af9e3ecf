#pragma once
// The loading screen that every scene change passes through. From its start it shows the medium
// rectangle, fills its bar 0 -> 0.5 in 2 s and 0.5 -> 1 in 2 s, counts the visit at the halfway
// point (GameManager::CounterAdNumber) and asks for an interstitial on odd counts, then hides the
// rectangle and opens the scene stored in GameManager::sceneNumber. Adverts never hold it up.
//
// With any network it swaps the plain `loading` picture for `loadingAd`, the one laid out around
// the advert; offline both stay as the scene has them. The three fields must name objects with a
// UI image; a scene that does not is reported once when it loads, and the screen still moves on.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class UiImage;
}

namespace game {

class LoadingS : public engine::Component {
public:
    static constexpr const char* kTypeName = "LoadingS";
    static constexpr float kHalfSeconds = 2;

    engine::ObjectRef fillBar;
    engine::ObjectRef loading;
    engine::ObjectRef loadingAd;
    static inline int sceneInd = 0;

    void awake() override;
    void start() override;

    // The first half of the bar; its end starts the second half.
    void FillBarFilling();
    // The second half, from wherever the bar stands; its end leaves the screen.
    void ComplateLoading();

private:
    engine::UiImage* image(engine::ObjectRef o, const char* field);
    void setFill(float value);
    void halfway();
    void leave();
};

}  // namespace game
