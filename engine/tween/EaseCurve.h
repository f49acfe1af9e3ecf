#pragma once
// Penner's easing curves: pure functions on 0..1 with f(0) = 0 and f(1) = 1 exactly, chosen from a
// table by EaseCurve.
#include <optional>
#include <string_view>

namespace engine {

enum class EaseCurve {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};

using EaseFunction = float (*)(float);

// The curve's function (a table lookup).
EaseFunction easeFunction(EaseCurve curve);
inline float ease(EaseCurve curve, float t) { return easeFunction(curve)(t); }
// Names as scene files and traces write them: "linear", "easeOutSine", "easeInOutBack"...
std::string_view easeName(EaseCurve curve);
std::optional<EaseCurve> easeFromName(std::string_view name);

}  // namespace engine
