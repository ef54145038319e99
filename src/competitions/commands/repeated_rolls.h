#pragma once

#include "engine/commands/local_state.h"

namespace city::competitions {

/// Applies the rolls `times` times over, as that many draws would: a sure roll takes and gives its quantities that
/// many times over in one step, whatever the count; a roll that happens by chance or draws from a range is drawn once
/// for each time.
void apply_rolls_times(const drop_rolls& rolls, amount times, local_state& state, delegate_obj_info& services);

} // namespace city::competitions
