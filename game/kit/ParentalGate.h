#pragma once
// The grown-ups' gate in front of every way out of the game to somewhere else: the store page of
// the rate buttons, a promoted app's page. `ParentalGate::ask(world, who, work)` runs `work` only
// once an adult has answered the gate's question, the sum of a round hundred and a smaller number
// written as words ("What is four hundred plus twenty-seven?"), by typing its three digits on the
// gate's keypad. A young child can neither read the question nor hit the answer by chance: every
// digit of the answer varies, so no taps learnt by heart pass more than about one try in nine
// hundred. The questions come from a generator of the gate's own, seeded afresh at each launch
// (engine/core/Launch.h), so they are not the same from one launch to the next. A wrong answer
// asks a new sum; the third wrong answer in a row locks the gate for a minute, during which it
// asks nothing and its keys do nothing; the lock's end is kept in the stored setting
// `lawnpatch.gateLockedUntil` (wall-clock seconds since 2025), so closing the game does not end
// it. Cancel, or the back key, closes the gate and drops the work. The gate changes nothing under
// it, and its shade takes every touch meant for what lies under it, so the screen it came from is
// as it was.
//
// The stored integer setting `lawnpatch.parentalGate`: 1, the default, puts the gate in front;
// 0 runs the work at once, as if there were no gate. Any other value is a warning line and the
// gate stays. Leaving the game (the back key, the exit prompt's Yes) is no way out to somewhere
// else and is never gated.
//
// The gate is a panel in the scene. The object "ParentalGate" carries this component; "GatePanel"
// (shown only while the gate asks; its shade covers the whole view and takes the touches) holds
// the card "GateCard" with the question "GateQuestion", the typed digits "GateAnswer", a line for
// what went wrong "GateNote", the keys "GateKey0" to "GateKey9" (UI buttons whose clicks call the
// steps Key0 to Key9 here) and "GateCancel" (the step Cancel). "GateClick" sounds for a key,
// "GateWrong" for a wrong answer. Wrong answers in a row and the lock-out are remembered for the
// whole game, not per scene.
//
// The trace shows the gate as "gate" events: "ask" (who asked, and the question unless it is
// locked), "wrong", "locked", "unlocked", "cancel" and "solved".
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/StepTable.h"
#include "engine/core/Trace.h"

namespace engine {
class Random;
class World;
}

namespace game {

// One question of the gate, and the number that answers it.
struct GateQuestion {
    std::string text;
    int answer = 0;
};
GateQuestion makeGateQuestion(engine::Random& random);
// 1 to 999 in words as the gate writes them: "twenty-seven", "four hundred", "four hundred and six".
std::string numberInWords(int n);

#define PARENTALGATE_STEPS(X) \
    X(Key0) X(Key1) X(Key2) X(Key3) X(Key4) X(Key5) X(Key6) X(Key7) X(Key8) X(Key9) X(Cancel)

class ParentalGate : public engine::Component {
public:
    static constexpr const char* kTypeName = "ParentalGate";
    static constexpr const char* kSettingKey = "lawnpatch.parentalGate";
    static constexpr double kLockSeconds = 60;
    static constexpr int kTriesBeforeLock = 3;
    static constexpr std::size_t kAnswerDigits = 3;
    static constexpr const char* kLockSettingKey = "lawnpatch.gateLockedUntil";

    // Runs `work` now when the gate is switched off; otherwise asks the scene's gate, which runs it
    // once solved, from its own step (so `work` holds values and handles, not raw pointers). A
    // scene without a gate opens nothing: a fault line naming `who`.
    static void ask(engine::World& world, const std::string& who, std::function<void()> work);
    // For the awake() of a component that will ask: with the gate switched on, a scene without
    // one is a fault line naming `who`, when it loads rather than when the button is pressed.
    static void expectInScene(engine::World& world, const std::string& who);

    bool isOpen() const { return open_; }
    // The scene's gate is up: it answers the back key before anything under it.
    static bool isUp(engine::World& world);
    bool locked() const;

    void awake() override;
    void update() override;
    LP_STEPS(PARENTALGATE_STEPS)

private:
    struct Key {
        engine::ObjectRef object;
        engine::Color image, text;  // as the scene draws them, for dimming and back
    };
    void open(const std::string& who, std::function<void()> work);
    void close();
    void press(int digit);
    void newQuestion();
    void showLocked();
    void enableKeys(bool on);
    void showAnswerBox(bool on);
    std::string answerShown() const;  // "4 2 ?" with two of three digits typed
    void setText(engine::ObjectRef caption, const std::string& text);
    void gateEvent(const char* what, engine::TraceFields more = {});

    bool usable_ = true;  // the scene holds the whole panel
    bool open_ = false;
    bool showingLock_ = false;
    std::string who_;
    std::function<void()> work_;
    int answer_ = 0;
    std::string typed_;
    std::string question_;
    engine::ObjectRef panel_, card_, questionText_, answerText_, note_;
    std::array<Key, 10> keys_{};
};

}  // namespace game
