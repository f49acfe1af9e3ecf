#pragma once
// When the desktop window's next frame is due, where the renderer does not wait for the display
// itself: a steady beat of `rate` frames a second. A frame that ends late is followed at once
// by the next, but a stall of more than a beat starts the beat again from then, so that the game
// does not race through the frames it missed.
namespace apps {

class FramePacer {
public:
    explicit FramePacer(double rate) : period_(1.0 / rate) {}
    // The moment (seconds on the caller's steady clock) the frame after one ending at `now` is due.
    double next(double now) {
        due_ += period_;
        if (due_ < now - period_ || due_ > now + period_) due_ = now + period_;
        return due_;
    }

private:
    double period_;
    double due_ = -1e300;
};

}  // namespace apps
