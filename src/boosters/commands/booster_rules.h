#pragma once

#include "engine/boosters/booster_config.h"
#include "engine/commands/local_state.h"

#include <cstdint>
#include <string_view>
#include <vector>

/// What the booster commands share. Each `require_` refuses the command with a raised error.
namespace city::boosters {

class boosters_manager;

boosters_manager& require_boosters_manager();
const booster_item& require_booster_item(std::string_view klass);
const booster_config& require_booster_config(std::string_view type);
void require_level_in_reach(const booster_level& level, std::int64_t position, double acceleration);
/// The factory runs on boosters of that type.
void require_booster_type(const game_object& factory, std::string_view type);
/// The objects that the parameter "apply_to" lists.
std::vector<game_object*> require_listed_objects(const command_params& params);

/// Starts or raises the booster of the item "klass", and re-times the factories of "apply_to" by it.
void activate_on_factories(
    const command_params& params, std::int64_t level, local_state& state, delegate_obj_info& services);

} // namespace city::boosters
