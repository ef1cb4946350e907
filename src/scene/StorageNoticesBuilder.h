#pragma once

// The notices about the device's storage: progress not kept, stored settings kept aside.

#include "scene/BuildContext.h"

namespace brivell {

void BuildStorageNotices(BuildContext& c);

}  // namespace brivell
