#pragma once

#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/quests/quest.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class window;
struct user_profile;
} // namespace city

/// What the top pages and reward windows of every competition share.
namespace city::competitions::competition_utils {

/// The widget helpers that the competition windows share with every other window.
using ui_utils::get_texture_name;
using ui_utils::set_control_property;

/// The icon of a basic reward (coins, experience, ...), without the tablet suffix; empty for any other type.
std::string_view get_reward_image_by_type_name(std::string_view reward_name);
/// That icon for this device, or else the type's shop image.
std::string get_reward_image(const object_info& info);

/// Every item of the quest's "complete" rolls, in their order.
std::vector<vorn_reward_item> get_quest_rewards(const vorn_quest& quest);

/// Null when the player has no social profile.
const user_profile* get_player_profile();
std::string get_username_for_top(std::string_view first_name, std::string_view last_name, std::string_view city_name);

/// Tells the server that the player has seen the top while holding these points.
void set_view_user_top_cache(vorn_quest_id competition_id, amount self_points);

/// Tells the player why the top's list is not there yet or may be stale; nothing once it is loaded.
void report_top_network_state();
/// Tells the player that the competition has ended and its results are being calculated.
void report_results_calculating();
/// The window that lists a prize place's rewards; nothing for a place without any.
void show_place_rewards(int place, std::vector<vorn_reward_item> rewards);
/// Completes the quest of the player's place reward: the quests hear of it, its success window opens, and then
/// `on_taken` runs. The caller adds what a refusal does and schedules it.
vorn_command create_place_reward_command(const vorn_quest& quest, callback on_taken);

/// Shows the window at once in one of these rooms, or in the main city when none is given.
void queue_competition_reward(const window& dialog, std::vector<int> rooms = {});

} // namespace city::competitions::competition_utils
