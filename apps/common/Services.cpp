#include "apps/common/Services.h"

#include "apps/common/Session.h"

namespace apps {

void installServices(engine::World&, const SessionOptions&) {}

}  // namespace apps
