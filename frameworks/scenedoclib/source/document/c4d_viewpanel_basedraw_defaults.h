// The container entries a new view starts with, in their file order.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;

void FillBaseDrawDefaults(BaseContainer& bc);

}  // namespace scenedoc
