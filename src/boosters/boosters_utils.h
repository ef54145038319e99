#pragma once

#include "boosters/boosters_scripting_manager.h"
#include "engine/boosters/booster_config.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The way in for every screen that shows a booster. What is missing gives null and a log line.
namespace city::boosters::boosters_utils {

boosters_manager* get_boosters_manager();

const name_map<booster_config>* get_boosters_config();
const booster_config* get_booster_config(std::string_view type);
/// A booster item may be a real object or a surrogate.
const object_info* find_item_info(std::string_view item);

bool is_factory_in_work(const game_object& factory);
std::vector<object_id> get_factories_list_by_booster_type(std::string_view type, bool check_factory_in_work);
/// The factory list of the booster commands.
std::string join_ids(const std::vector<object_id>& ids);
/// The list for an activation: a time booster goes only to the factories that are at work.
std::string get_factories_to_boost(std::string_view type);
/// The level of the item that the levels window sells at that acceleration: the plain level that follows the one
/// reached (the first while the acceleration is below it), or the force level while below the type's maximum.
bool is_level_offered(const booster_item& item, std::int64_t position, double acceleration, double maximum);

} // namespace city::boosters::boosters_utils
