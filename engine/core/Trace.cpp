#include "engine/core/Trace.h"

#include <cmath>

namespace engine {

double roundForTrace(double v) {
    double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0" in the trace
}

}  // namespace engine
