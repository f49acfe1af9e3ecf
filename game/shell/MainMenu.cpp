#include "game/shell/MainMenu.h"

#include "engine/core/StepTable.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/ParentalGate.h"
#include "game/kit/SceneHelpers.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/VelkoAdHandler.h"
#include "game/shell/GameManager.h"

namespace game {

bool isStoreAddress(const std::string& url) {
    const std::string scheme = "https://";
    // The comparison is case-sensitive, and a text shorter than the scheme fails here too, which
    // keeps the index on the next line in range.
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    if (url.size() == scheme.size() || url[scheme.size()] == '/') return false;  // no host
    // Unsigned matters: as signed values, bytes above 0x7f could be negative and would be refused
    // as if they were control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

void MainMenu::awake() {
    const std::pair<const char*, engine::ObjectRef> fields[] = {{"Policy", Policy}, {"CloseBtns", CloseBtns}};
    for (auto& [name, o] : fields)
        if (o.empty()) world().fault(std::string("MainMenu on \"") + object().name() + "\": field " + name + " is not set");
    if (!isStoreAddress(storeUrl))
        world().fault("MainMenu on \"" + object().name() + "\": storeUrl \"" + storeUrl +
                            "\" is not an https address; Rate will open nothing");
}

void MainMenu::start() {
    world().app().setFullScreen(false);
    // Nobody is asked for consent to personalised adverts, so none is given on a family's behalf:
    // the video network is told so, as every advert request already says it is for a child.
    VelkoAdHandler::initializeSDK(world(), false);
    check = true;
    if (!engine::soundPlaying(world(), "bgS")) engine::playSound(world(), "bgS");
    enableButton(world(), "play", true);
    enableButton(world(), "rate", true);
    if (auto* insect = named(world(), "insect"))
        engine::tween(*insect, engine::TweenRequest::moveTo(5.26f, -1.65f).speed(1).loop(engine::LoopMode::Loop));
}

void MainMenu::update() {
    world().app().setOrientation(engine::Orientation::LandscapeLeft);
    // The back key goes to the topmost thing showing: the gate and the parents' corner answer it
    // themselves, then the policy panel, then the exit prompt; only on the bare menu does it open
    // the prompt.
    if (ParentalGate::isUp(world())) return;
    engine::Input& input = engine::Input::of(world());
    if (policyShown()) {
        if (input.takeBack()) CloseBtn();
    } else if (promptShown_) {
        if (input.takeBack()) No();
    } else if (check && input.takeBack()) {
        check = false;
        promptShown_ = true;
        if (auto* pop = named(world(), "pop"))
            engine::tween(*pop, engine::TweenRequest::moveTo(-0.2f, 0.09f).time(1.5f).ease(engine::EaseCurve::OutElastic));
        enableButtons(false);
    }
}

bool MainMenu::policyShown() {
    const engine::GameObject* p = world().resolve(Policy);
    return p && p->activeInHierarchy();
}

void MainMenu::enableButtons(bool on) {
    enableButton(world(), "PrivacyPolicies", on);
    enableButton(world(), "play", on);
    enableButton(world(), "rate", on);
    // The grown-ups' button goes quiet with the rest while the prompt or the policy is up.
    if (world().find("parentsButton")) enableButton(world(), "parentsButton", on);
}

void MainMenu::clickPlay() {
    Analytics::Log_GameStart(world(), "MainMEnu");
    GameManager::route(world(), SceneIndex::Level1);
}

void openStorePage(engine::World& world, const std::string& url, const std::string& who) {
    // Tested again at the moment of opening, since awake only reports a bad address and lets the
    // menu run on.
    if (!isStoreAddress(url)) {
        world.log().error(who + ": storeUrl \"" + url + "\" is not an https address; nothing opened");
        return;
    }
    if (!world.app().openUrl(url)) world.log().warning(who + ": the store page did not open");
}

// The store page is a way out of the game: only a grown-up gets there.
void MainMenu::clickRate() {
    engine::World& w = world();
    // The answer may come later, so the callback takes its own copy of the address and no pointer
    // to the menu. It holds the world by reference, so the world must still exist when the gate
    // calls back.
    ParentalGate::ask(w, "MainMenu", [&w, url = storeUrl] { openStorePage(w, url, "MainMenu"); });
}

// The two objects are handled separately, so one that does not resolve does not stop the other
// from changing.
void MainMenu::showPolicy(bool on) {
    if (auto* p = world().resolve(Policy, "MainMenu.Policy")) p->setActive(on);
    if (auto* c = world().resolve(CloseBtns, "MainMenu.CloseBtns")) c->setActive(on);
}

void MainMenu::PrivacyPolicy() {
    showPolicy(true);
    // Keeps the back key from bringing up the exit prompt over the open panel; CloseBtn sets it
    // again.
    check = false;
    enableButtons(false);
}

void MainMenu::CloseBtn() {
    showPolicy(false);
    enableButtons(true);
    check = true;
}

void MainMenu::Yes() { world().app().quit(); }

void MainMenu::No() {
    promptShown_ = false;
    if (auto* pop = named(world(), "pop"))
        engine::tween(*pop, engine::TweenRequest::moveTo(10.6f, 0.f).time(1.5f).ease(engine::EaseCurve::OutElastic));
    enableButtons(true);
}

void MainMenu::ShowBanner() { VelkoAdHandler::showBanner(world()); }

LP_STEP_TABLE(MainMenu, MAINMENU_STEPS)

}  // namespace game
