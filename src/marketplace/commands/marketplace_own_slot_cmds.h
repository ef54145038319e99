#pragma once

#include "engine/commands/command.h"

#include <optional>
#include <string>
#include <string_view>

/// The commands of the player's own slots: lay an offer out, take the money of a sold one, clear an expired one,
/// promote one. None runs on another player's field.
namespace city::marketplace {

/// "items" says where the units come from: {"gift": [{"f_id": sender, "q": units}...], "barn": [{"q": units}]}.
/// An empty or absent list is refused.
vorn_scriptable_command create_marketplace_publish_cmd(std::string_view user_id, object_type_id item_id,
    amount real_cost, amount quantity, std::string_view slot_index, const std::optional<std::string>& items);
/// The same command, its items list as it stands, for asking its rules whatever the window holds.
vorn_scriptable_command marketplace_publish_cmd(std::string_view user_id, object_type_id item_id, amount real_cost,
    amount quantity, std::string_view slot_index, std::string_view items);
vorn_scriptable_command create_marketplace_get_reward_cmd(std::string_view user_id, std::string_view slot_index);
vorn_scriptable_command create_marketplace_cancel_cmd(std::string_view user_id, std::string_view slot_index);
vorn_scriptable_command create_marketplace_up_slot_priority_cmd(std::string_view slot_index, std::string_view user_id);

/// The items list for that many units of the material, received gifts first, then the storage; absent when the
/// storage cannot cover the rest, or there is nothing to list.
std::optional<std::string> get_items_for_marketplace_publish_cmd(std::string_view typename_, amount quantity);

void marketplace_publish_cmd_init();
void marketplace_get_reward_init();
void marketplace_cancel_cmd_init();
void marketplace_up_slot_priority_init();

} // namespace city::marketplace
