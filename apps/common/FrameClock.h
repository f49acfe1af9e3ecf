#pragma once
// The clock of a game played in real time (the desktop window, the browser page): each frame's
// step is the real time since the last frame, at most kMaxStep (a stall, a hidden page, a debugger
// does not throw the game forward), and the first frame takes the run's fixed step.
namespace apps {

class FrameClock {
public:
    static constexpr double kMaxStep = 0.1;
    explicit FrameClock(double firstStep) : firstStep_(firstStep) {}
    // The step of the frame that starts at `now` (seconds on any steady clock).
    double step(double now) {
        const double dt = first_ ? firstStep_ : now - last_;
        first_ = false;
        last_ = now;
        return dt < 0 ? 0 : (dt > kMaxStep ? kMaxStep : dt);
    }
    bool first() const { return first_; }

private:
    double firstStep_;
    double last_ = 0;
    bool first_ = true;
};

}  // namespace apps
