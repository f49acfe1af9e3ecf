#pragma once
// The main menu (scene index 0): starts the ad and analytics SDKs (once per process, with no
// consent to personalised adverts: nobody has been asked for it), keeps the
// music going, starts the game, opens the store page, shows and hides the privacy-policy panel,
// and answers the back key with an exit prompt ("pop") whose Yes quits. The back key does one
// thing: it closes the policy panel or the prompt when one is up, and opens the prompt only on
// the bare menu (the gate and the parents' corner, in front of it, take it first).
//
// States: idle (check true, buttons on), prompt shown (check false, buttons off; the back key
// dismisses it as No does), prompt dismissed (check false, buttons on: the back key stays quiet
// until the policy panel has been opened and closed, or the menu starts anew), policy shown
// (check false, buttons off; the back key closes it).
//
// storeUrl is the store page, set in the scene; only an https address is opened, and only once a
// grown-up has passed the scene's parental gate (game/kit/ParentalGate.h; with the setting
// lawnpatch.parentalGate at 0, Rate opens it at once).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/StepTable.h"

namespace engine {
class World;
}

namespace game {

#define MAINMENU_STEPS(X) \
    X(clickPlay) X(clickRate) X(PrivacyPolicy) X(CloseBtn) X(Yes) X(No) X(ShowBanner)

class MainMenu : public engine::Component {
public:
    static constexpr const char* kTypeName = "MainMenu";

    engine::ObjectRef Policy;
    engine::ObjectRef CloseBtns;
    bool check = false;
    std::string storeUrl;

    void awake() override;
    void start() override;
    void update() override;

    LP_STEPS(MAINMENU_STEPS)

private:
    void enableButtons(bool on);
    // Shows or hides the privacy-policy panel and its close button.
    void showPolicy(bool on);
    bool policyShown();
    bool promptShown_ = false;  // "pop" is in, or on its way in
};

// True for an address the menu may hand to the device: "https://" followed by a host and no
// blanks or control characters.
bool isStoreAddress(const std::string& url);
// What every rate button does: opens the store page at `url` if it is a store address, through the
// engine's checked opener; otherwise, or when nothing opened, a line that names `who`.
void openStorePage(engine::World& world, const std::string& url, const std::string& who);

}  // namespace game
