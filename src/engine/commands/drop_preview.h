#pragma once

#include "engine/model/drop.h"

namespace city {

/// What the next application of the rolls will give, summed by type name; what they take is negative. Nothing is
/// given and no draw is spent.
item_amounts preview_drop_rolls_by_type(const drop_rolls& rolls);

} // namespace city
