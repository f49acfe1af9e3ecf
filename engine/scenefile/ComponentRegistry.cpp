#include "engine/scenefile/ComponentRegistry.h"

namespace engine {

const StepTable* ComponentType::steps() const {
    if (!stepsKnown_) {
        stepsKnown_ = true;
        // Step tables are static per type, so the table outlives the throwaway instance.
        auto probe = make();
        steps_ = probe->steps();
    }
    return steps_;
}

}  // namespace engine
