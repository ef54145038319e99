#pragma once

#include "spaceport/chain_descriptor.h"
#include "support/types.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
class widget;
struct object_info;
struct part_slot_entry;
} // namespace city

/// What the screens of a chain share.
namespace city::spaceport {

/// The parameters of the chains' reward info windows.
struct mission_reward_info_params {
    std::vector<std::string> rewards; ///< The prototypes and buildings to show.
    bool locked = false;
};

/// The type is a construction site (its `build_site` is set).
bool is_build_site(const object_info& info);
/// Every type name that the info requires, in order; none without an info.
std::vector<std::string> get_requires(const object_info* info);
/// A building that the prototype requires still stands as a construction site.
bool is_require_buildsites(const game_object& object);
/// The field objects of those types, in the list's order; a type without one is left out.
std::vector<game_object*> get_required_prototypes(const std::vector<std::string>& type_names);
/// Opens the object's window on that page; the callback runs when that window ends.
void show_metro_style_dialog_with_end_callback(const game_object& object, std::string_view page, callback on_end);
amount get_required_material_count(const game_object& object);
amount get_collected_material_count(const game_object& object);
/// The prototypes and buildings that a mission unlocks, in the chain's reward info window.
void show_mission_reward_info_dlg(const chain_descriptor& chain, const std::vector<std::string>& rewards, bool locked);
/// The coins that one launch of the contract pays: the least of the first "coins" of its certain "put" rolls. None,
/// with an error log, when the contract has no "put" rolls to read.
std::optional<amount> get_contract_coins_reward(const chain_descriptor& chain, const object_info* contract);
/// To the tutorial, then to the quests.
void fire_event(std::string_view event_id, amount count);
/// The part slots of the assembly factory of that quest tag; none without one.
std::span<const part_slot_entry> get_need_parts_for_assembly_factory(
    const chain_descriptor& chain, std::string_view tag);

} // namespace city::spaceport
