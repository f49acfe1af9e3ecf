/*
 * Holds an action back until an addition sum is typed correctly on the scene's keypad, and runs it
 * from the last key press. ask() finds the gate by name and opens it; press() collects digits and
 * ends in a solved gate, a new sum or the lock; update() handles the back key and the end of a
 * lock. Per-scene state sits in the component, while the count of wrong answers, the lock and the
 * question generator sit in a GateMemory owned by the world. awake() must have found the panel's
 * parts first, since ask() refuses a gate it marked incomplete.
 */
#include "game/kit/ParentalGate.h"

#include <algorithm>
#include <memory>

#include "engine/core/Launch.h"
#include "engine/core/Printable.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "engine/media/Caption.h"
#include "engine/media/UiImage.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"

namespace game {

namespace {

// Scene objects are looked up by these exact names, so renaming one here means renaming it in the
// scene too.
constexpr const char* kGateObject = "ParentalGate";
constexpr const char* kPanel = "GatePanel";
constexpr const char* kCard = "GateCard";
constexpr const char* kQuestion = "GateQuestion";
constexpr const char* kAnswer = "GateAnswer";
constexpr const char* kNote = "GateNote";
constexpr const char* kCancel = "GateCancel";
constexpr const char* kClick = "GateClick";
constexpr const char* kWrong = "GateWrong";

// Three digits a question, each place of the answer as likely as any other: nothing a child can
// learn to tap without reading (a blind try passes about once in nine hundred), and nothing an
// adult has to work at (a round hundred and a number below one hundred, in either order).
constexpr const char* kOnes[] = {"",        "one",     "two",       "three",    "four",    "five",    "six",
                                 "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
                                 "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. Entries 0 and 1 are not read, because numbers below twenty come whole
// from kOnes.
constexpr const char* kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

constexpr float kCardFrom = 0.7f;  // the card pops up to full size
constexpr float kCardSeconds = 0.2f;
constexpr float kDimmed = 0.35f;   // alpha of a locked key

constexpr const char* kNotQuite = "Not quite. Try this one.";
constexpr const char* kPleaseWait = "Please wait a minute";
constexpr const char* kTooMany = "Too many wrong answers.";

// The lock-out is stored as seconds since 2025 (an integer setting holds those until 2093).
constexpr std::int64_t kLockEpoch = 1735689600;

std::int64_t lockClock(engine::World& world) { return engine::launchOf(world).wallClock(world) - kLockEpoch; }

// What the gate remembers for the whole game: a child cannot wear the lock out by leaving the
// screen and coming back, nor by closing the game (the lock's end is a stored setting), and the
// questions follow on from one another, fresh each launch.
struct GateMemory {
    explicit GateMemory(std::uint32_t seed) : questions(seed) {}
    // Goes back to zero on a solved question and when a lock starts. Cancelling leaves it as it
    // is, so two wrong answers, a cancel and one more wrong answer still lock the gate.
    int wrongInARow = 0;
    // In world time, not wall-clock time; -1 lies in the past, so a fresh memory is unlocked.
    double lockedUntil = -1;
    engine::Random questions;
};

// Made on first use and then shared by every gate of this world. The stored lock is read only at
// that moment; afterwards lockedUntil alone decides.
GateMemory& memory(engine::World& world) {
    if (auto* m = world.service<GateMemory>()) return *m;
    GateMemory& m = world.own(std::make_unique<GateMemory>(engine::launchOf(world).freshSeed));
    // A lock that a restart cut short goes on for what is left of it, and never longer than a
    // whole lock (a clock put back must not lock the gate for longer).
    const std::int64_t left = world.settings().getInt(ParentalGate::kLockSettingKey, 0) - lockClock(world);
    // Turns the wall-clock remainder into world time. A stored end of 1060 read at 1020 leaves 40
    // seconds; read at 500 it would leave 560, which is cut to 60.
    if (left > 0) m.lockedUntil = world.time() + std::min<double>(static_cast<double>(left), ParentalGate::kLockSeconds);
    return m;
}

// Only an exact 0 switches the gate off; a missing setting counts as 1, and a mistyped value keeps
// the gate and logs who asked.
bool gateSwitchedOn(engine::World& world, const std::string& who) {
    const int setting = world.settings().getInt(ParentalGate::kSettingKey, 1);
    if (setting == 0) return false;
    if (setting != 1)
        world.log().warning(std::string(ParentalGate::kSettingKey) + " is " + std::to_string(setting) +
                            ", not 0 or 1: the parental gate stays in front of " + who);
    return true;
}

// Null both when the object is missing and when it lacks the component, so callers need one check
// for either.
ParentalGate* gateOf(engine::World& world) {
    engine::GameObject* o = world.find(kGateObject);
    return o ? o->getComponent<ParentalGate>() : nullptr;
}

// Scales the alpha the key already has, so a key drawn at 0.8 dims to 0.28 and keeps its colour.
engine::Color faded(engine::Color c) { return {c.r, c.g, c.b, c.a * kDimmed}; }

}  // namespace

LP_STEP_TABLE(ParentalGate, PARENTALGATE_STEPS)

void ParentalGate::ask(engine::World& world, const std::string& who, std::function<void()> work) {
    if (!gateSwitchedOn(world, who)) {
        if (work) work();
        return;
    }
    // From here each failure drops the work with a fault line: a broken scene must not become a
    // way past the gate.
    ParentalGate* gate = gateOf(world);
    if (!gate) {
        world.fault(who + ": there is no parental gate in this scene; nothing opened");
        return;
    }
    if (!gate->usable_) {
        world.fault(who + ": the parental gate of this scene is incomplete; nothing opened");
        return;
    }
    gate->open(who, std::move(work));
}

bool ParentalGate::isUp(engine::World& world) {
    const ParentalGate* gate = gateOf(world);
    return gate && gate->open_;
}

void ParentalGate::expectInScene(engine::World& world, const std::string& who) {
    if (world.settings().getInt(kSettingKey, 1) == 0) return;  // a scene needs no gate that is off
    if (!gateOf(world))
        world.fault(who + ": the scene has no \"" + kGateObject + "\" with a ParentalGate; its way out would open nothing");
}

bool ParentalGate::locked() const {
    // The small margin keeps rounding in the summed time from holding the lock past its end.
    return world().time() + 1e-9 < memory(world()).lockedUntil;
}

// Checks every part and reports each fault instead of stopping at the first, so one load shows all
// that the scene lacks. Any fault clears usable_.
void ParentalGate::awake() {
    const std::string who = "ParentalGate on \"" + object().name() + "\": ";
    auto broken = [&](const std::string& what) {
        world().fault(who + what);
        usable_ = false;
    };
    auto find = [&](const char* name) -> engine::GameObject* {
        engine::GameObject* o = world().find(name);
        if (!o) broken(engine::quote(name) + " is missing");
        return o;
    };
    auto caption = [&](const char* name, engine::ObjectRef& into) {
        if (engine::GameObject* o = find(name)) {
            if (!o->get<engine::Caption>()) broken(engine::quote(name) + " has no caption to write in");
            into = o->ref();
        }
    };
    if (engine::GameObject* p = find(kPanel)) {
        panel_ = p->ref();
        p->setActive(false);  // the gate shows only while it asks
    }
    if (engine::GameObject* c = find(kCard)) card_ = c->ref();
    caption(kQuestion, questionText_);
    caption(kAnswer, answerText_);
    caption(kNote, note_);
    for (int d = 0; d < 10; ++d) {
        const std::string name = numbered("GateKey", d);
        engine::GameObject* k = find(name.c_str());
        if (!k) continue;
        auto* image = k->get<engine::UiImage>();
        auto* label = k->get<engine::Caption>();
        if (!k->get<engine::UiButton>() || !image || !label) {
            broken(engine::quote(name) + " needs a UI image, a caption and a UI button");
            continue;
        }
        // The drawn colours are kept because enableKeys() always dims from these. Dimming the
        // current colour instead would fade a key further on each lock and leave nothing to
        // restore.
        keys_[static_cast<std::size_t>(d)] = Key{k->ref(), image->color, label->color};
    }
    if (engine::GameObject* c = find(kCancel); c && !c->get<engine::UiButton>())
        broken(engine::quote(kCancel) + " has no UI button to press");
}

void ParentalGate::update() {
    if (!open_) return;
    // Taken only while the gate is open, so at other times the key press is left for whatever else
    // reads it.
    if (engine::Input::of(world()).takeBack()) {
        // The back key leaves; what the screen does with it goes on without the gate in the way.
        close();
        gateEvent("cancel", {{"by", "back"}});
        return;
    }
    // showingLock_ is what the panel shows, locked() is what the clock says. When they part, the
    // minute is over and the same panel goes on with a fresh sum, without a new ask.
    if (showingLock_ && !locked()) {
        showingLock_ = false;
        setText(note_, "");
        newQuestion();
        gateEvent("unlocked", {{"question", question_}});
    }
}

void ParentalGate::open(const std::string& who, std::function<void()> work) {
    // Set before the open_ check, so a second ask replaces the first one's work, which is then
    // never run.
    who_ = who;
    work_ = std::move(work);
    if (open_) return;  // a second ask while it is up only changes what a solved gate runs
    open_ = true;
    if (auto* p = world().resolve(panel_, "ParentalGate.panel")) p->setActive(true);
    if (auto* card = world().resolve(card_, "ParentalGate.card")) {
        card->setLocalScale({kCardFrom, kCardFrom, 1});
        engine::tween(*card, engine::TweenRequest::scaleTo(1, 1).time(kCardSeconds).ease(engine::EaseCurve::OutBack));
    }
    setText(note_, "");
    // The lock may have begun in an earlier scene or before a restart, so an ask can open straight
    // into the waiting panel.
    if (locked()) {
        showLocked();
        gateEvent("ask", {{"who", who_}, {"locked", true}});
    } else {
        newQuestion();
        gateEvent("ask", {{"who", who_}, {"question", question_}});
    }
}

// Every way out passes through here, and it drops the work. A caller that still wants to run it
// must move it out first, as press() does.
void ParentalGate::close() {
    open_ = false;
    showingLock_ = false;
    work_ = nullptr;
    typed_.clear();
    if (auto* card = world().resolve(card_)) engine::stopTweens(*card);
    if (auto* p = world().resolve(panel_)) p->setActive(false);
}

std::string numberInWords(int n) {
    // Works down by recursion: 406 gives "four", " hundred", " and " and then "six", while 400
    // stops after " hundred".
    if (n >= 100) return numberInWords(n / 100) + " hundred" + (n % 100 ? " and " + numberInWords(n % 100) : "");
    if (n < 20) return kOnes[n];
    // 27 gives "twenty" and "-seven"; 40 has no ones digit and stays "forty".
    return std::string(kTens[n / 10]) + (n % 10 ? std::string("-") + kOnes[n % 10] : "");
}

// The parts never carry into each other: 4 and 27 make 427. The sum has to keep exactly
// kAnswerDigits digits, because press() judges the answer at the third key.
GateQuestion makeGateQuestion(engine::Random& random) {
    const int hundreds = random.range(1, 10);
    const int rest = random.range(1, 100);
    const std::string round = numberInWords(hundreds * 100), small = numberInWords(rest);
    const bool roundFirst = random.range(0, 2) == 0;
    return {"What is " + (roundFirst ? round : small) + " plus " + (roundFirst ? small : round) + "?", hundreds * 100 + rest};
}

void ParentalGate::newQuestion() {
    const GateQuestion q = makeGateQuestion(memory(world()).questions);
    answer_ = q.answer;
    // Cleared before answerShown() is called, so the new sum starts with three question marks.
    typed_.clear();
    question_ = q.text;
    setText(questionText_, question_);
    setText(answerText_, answerShown());
    showAnswerBox(true);
    enableKeys(true);
}

// The counterpart of newQuestion(), which undoes each change made here: the texts, the answer box
// and the keys. The note is the exception; update() clears it.
void ParentalGate::showLocked() {
    showingLock_ = true;
    typed_.clear();
    question_.clear();
    setText(questionText_, kPleaseWait);
    setText(answerText_, "");
    showAnswerBox(false);
    setText(note_, kTooMany);
    enableKeys(false);
}

void ParentalGate::enableKeys(bool on) {
    for (Key& k : keys_) {
        engine::GameObject* o = world().resolve(k.object);
        if (!o) continue;
        if (auto* b = o->get<engine::UiButton>()) b->interactable = on;
        if (auto* image = o->get<engine::UiImage>()) image->color = on ? k.image : faded(k.image);
        if (auto* label = o->get<engine::Caption>()) label->color = on ? k.text : faded(k.text);
    }
}

void ParentalGate::showAnswerBox(bool on) {
    // The box is an image on the same object as the answer's caption. awake() does not ask for it,
    // so a scene without one just shows no box.
    if (auto* o = world().resolve(answerText_))
        if (auto* box = o->get<engine::UiImage>()) box->enabled = on;
}

std::string ParentalGate::answerShown() const {
    std::string shown;
    for (std::size_t i = 0; i < kAnswerDigits; ++i) {
        if (i) shown += ' ';
        shown += i < typed_.size() ? typed_[i] : '?';
    }
    return shown;
}

void ParentalGate::setText(engine::ObjectRef caption, const std::string& text) {
    if (auto* o = world().resolve(caption))
        if (auto* c = o->get<engine::Caption>()) c->text = text;
}

void ParentalGate::gateEvent(const char* what, engine::TraceFields more) {
    // Puts the action first, ahead of the caller's own fields.
    more.insert(more.begin(), {"do", what});
    world().trace("gate", std::move(more));
}

void ParentalGate::press(int digit) {
    // Tests showingLock_ rather than locked(), so keys stay dead until update() has put up a new
    // question, even if the minute has just run out.
    if (!open_ || showingLock_) return;
    engine::playSound(world(), kClick);
    typed_ += static_cast<char>('0' + digit);
    setText(answerText_, answerShown());
    if (typed_.size() < kAnswerDigits) return;
    GateMemory& m = memory(world());
    // typed_ holds exactly three digits here, so stoi cannot fail. "042" reads as 42 and is simply
    // wrong, as no sum is below 101.
    if (std::stoi(typed_) == answer_) {
        m.wrongInARow = 0;
        if (world().settings().getInt(kLockSettingKey, 0) != 0) world().settings().storeInt(kLockSettingKey, 0);
        // Moved out because close() clears work_. It runs last, with the gate already closed, so
        // work that asks again opens the gate afresh.
        std::function<void()> work = std::move(work_);
        const std::string who = who_;
        close();
        gateEvent("solved", {{"who", who}});
        if (work) work();
        return;
    }
    engine::playSound(world(), kWrong);
    gateEvent("wrong", {{"typed", typed_}});
    if (++m.wrongInARow >= kTriesBeforeLock) {
        // Starts the count again, so three new tries follow the lock.
        m.wrongInARow = 0;
        m.lockedUntil = world().time() + kLockSeconds;
        // The same end on the wall clock, for the next launch: locking at 1000 stores 1060.
        world().settings().storeInt(kLockSettingKey, static_cast<int>(lockClock(world()) + static_cast<std::int64_t>(kLockSeconds)));
        showLocked();
        gateEvent("locked", {{"seconds", kLockSeconds}});
        return;
    }
    // newQuestion() leaves the note alone, so this line stays up beside the next sum.
    setText(note_, kNotQuite);
    newQuestion();
}

void ParentalGate::Key0() { press(0); }
void ParentalGate::Key1() { press(1); }
void ParentalGate::Key2() { press(2); }
void ParentalGate::Key3() { press(3); }
void ParentalGate::Key4() { press(4); }
void ParentalGate::Key5() { press(5); }
void ParentalGate::Key6() { press(6); }
void ParentalGate::Key7() { press(7); }
void ParentalGate::Key8() { press(8); }
void ParentalGate::Key9() { press(9); }

// Works during a lock too; closing the panel does not shorten the lock.
void ParentalGate::Cancel() {
    if (!open_) return;
    close();
    gateEvent("cancel", {{"by", "button"}});
}

}  // namespace game
