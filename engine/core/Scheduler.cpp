/*
 * Keeps timed calls and sequences in two lists and works through them in run(). Starting one
 * appends to a list and ending one only sets its cancelled flag, so entries keep their positions
 * while steps and actions call back in; compact() later erases what is flagged. Both kinds draw
 * ids from one counter that starts at 1, so a handle matches at most one entry and the default id
 * 0 matches none.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
// Absorbs rounding in summed times: ten steps of 0.1 add up to just under 1.0, yet a call due at
// 1.0 still fires.
constexpr double kTimeEpsilon = 1e-9;
}

Sequence& Sequence::wait(double seconds) {
    ops.push_back({Op::Wait, seconds, {}, {}});
    return *this;
}
Sequence& Sequence::waitFrame() {
    ops.push_back({Op::WaitFrame, 0, {}, {}});
    return *this;
}
Sequence& Sequence::waitUntil(std::function<bool()> condition) {
    ops.push_back({Op::WaitUntil, 0, std::move(condition), {}});
    return *this;
}
Sequence& Sequence::then(std::function<void()> action) {
    ops.push_back({Op::Do, 0, {}, std::move(action)});
    return *this;
}

TimerHandle Scheduler::invoke(GameObject& target, std::string step, double delay) {
    if (!world_.resolve(target.ref(), "timed call (step \"" + step + "\")")) return {};
    if (!world_.knowsStep(target, step)) {
        world_.fault("timed call of unknown step \"" + step + "\" on object \"" + target.name() + "\"");
        return {};
    }
    const std::uint64_t id = nextId_++;
    timers_.push_back({id, target.ref(), nullptr, std::move(step), world_.time() + delay});
    return {id};
}

Sequence& Scheduler::startSequence(GameObject& owner) {
    auto s = std::make_unique<Sequence>();
    s->id = nextId_++;
    s->owner = owner.ref();
    // On a destroyed owner the caller still gets a sequence to fill in; it never runs and goes at
    // the end of the frame.
    if (!world_.resolve(owner.ref(), "sequence")) s->cancelled = true;
    sequences_.push_back(std::move(s));
    // Each sequence is allocated on its own, so this reference survives growth of the list, but
    // not the compact() that erases the sequence.
    return *sequences_.back();
}

TimerHandle Scheduler::invoke(Component& owner, std::string step, double delay) {
    if (owner.removed()) return {};
    const TimerHandle h = invoke(owner.object(), std::move(step), delay);
    if (h.id) timers_.back().owner = &owner;
    return h;
}

Sequence& Scheduler::startSequence(Component& owner) {
    if (owner.removed()) {
        // Its work dies with it, and it is gone already: a sequence to fill in that never runs.
        sequences_.push_back(std::make_unique<Sequence>());
        sequences_.back()->id = nextId_++;
        sequences_.back()->cancelled = true;
        return *sequences_.back();
    }
    Sequence& s = startSequence(owner.object());
    s.ownerComponent = &owner;
    return s;
}

void Scheduler::cancel(TimerHandle handle) {
    for (auto& t : timers_)
        if (t.id == handle.id) t.cancelled = true;
    for (auto& s : sequences_)
        if (s->id == handle.id) s->cancelled = true;
}

void Scheduler::cancelAll(const GameObject& owner) {
    for (auto& t : timers_)
        if (t.target == owner.ref()) t.cancelled = true;
    for (auto& s : sequences_)
        if (s->owner == owner.ref()) s->cancelled = true;
}

void Scheduler::cancelAll(const Component& owner) {
    for (auto& t : timers_)
        if (t.owner == &owner) t.cancelled = true;
    for (auto& s : sequences_)
        if (s->ownerComponent == &owner) s->cancelled = true;
}

bool Scheduler::pending(TimerHandle handle) const {
    for (auto& t : timers_)
        if (t.id == handle.id) return !t.cancelled;
    for (auto& s : sequences_)
        if (s->id == handle.id) return !s->cancelled;
    return false;
}

void Scheduler::run() {
    const double now = world_.time();
    const std::int64_t frame = world_.frameCount();
    // Timers added by a step lie beyond this count and wait for the next run, even with zero
    // delay.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].cancelled || now + kTimeEpsilon < timers_[i].due) continue;
        // Flagged before the step is sent, so the call fires once and pending() is already false
        // inside its own step.
        timers_[i].cancelled = true;
        GameObject* target = world_.resolve(timers_[i].target);
        const std::string step = timers_[i].step;  // the vector may grow while the step runs
        if (target) (void)world_.sendStep(*target, step);  // an unknown step is its own fault line
    }
    // Counted after the timers, so a sequence started by a timed step begins in this run, while
    // one started by a sequence's action begins in the next.
    const std::size_t seqCount = sequences_.size();
    for (std::size_t i = 0; i < seqCount; ++i) {
        Sequence* s = sequences_[i].get();
        while (!s->cancelled && s->next < s->ops.size()) {
            auto& op = s->ops[s->next];
            if (op.kind == Sequence::Op::Wait) {
                // A negative resumeFrame marks a wait not yet begun. Its time counts from the run
                // that reaches it: wait(0.5) reached at 2.0 ends at the first run from 2.5 on, and
                // wait(0) passes at once.
                if (s->resumeFrame < 0) {
                    s->resumeAt = now + op.seconds;
                    s->resumeFrame = frame;
                }
                if (now + kTimeEpsilon < s->resumeAt) break;
                s->resumeFrame = -1;
                ++s->next;
            } else if (op.kind == Sequence::Op::WaitFrame) {
                if (s->resumeFrame < 0) {
                    s->resumeFrame = frame;
                    break;
                }
                if (frame <= s->resumeFrame) break;
                s->resumeFrame = -1;
                ++s->next;
            } else if (op.kind == Sequence::Op::WaitUntil) {
                if (!op.condition()) break;
                ++s->next;
            } else {
                ++s->next;
                auto action = op.action;  // the action may start sequences and grow the vector
                action();
                s = sequences_[i].get();
            }
        }
        // A sequence with no ops left ends here, so one still empty when a run reaches it is
        // finished too.
        if (s->next >= s->ops.size()) s->cancelled = true;
    }
}

void Scheduler::endOrphans() {
    // Timed calls need no such pass, since run() resolves their target when they fall due.
    for (auto& s : sequences_)
        if (!world_.resolve(s->owner)) s->cancelled = true;
}

void Scheduler::compact() {
    // run() holds indices and a pointer into these lists, so this must not be called from a step,
    // condition or action.
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](auto& s) { return s->cancelled; }),
                     sequences_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t.cancelled; }), timers_.end());
}

}  // namespace engine
