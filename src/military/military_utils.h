#pragma once

#include "engine/ui/widget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
struct military_branch;
struct object_info;
} // namespace city

/// The rules that the military windows share. `get_produced_obj_info` is in engine/scene/upgrade_rules.h.
namespace city::military::military_utils {

/// None while the points reach no rank.
std::optional<int> get_current_military_level();

// The rewards of a rank.

struct reward_entry {
    std::string text;
    std::string image_name;
    const city::object_info* object_info = nullptr; ///< Never null in a list that was made here.
    widget cell;                                    ///< For a window that remembers where it shows the entry.
};

using reward_list = std::vector<reward_entry>;

/// A type without an object info is left out.
void add_reward_to_table(std::string_view type_name, reward_list& rewards);
void add_military_rewards_list_to_table(const std::vector<std::string>& type_names, reward_list& rewards);
/// The buildsites of the rank, which counts from 1, and then its prototypes.
reward_list get_rank_rewards(int military_level);

/// The branch of a military factory or of one of its production lines; null for any other building.
const military_branch* find_branch_of(const object_info& factory_or_line);
/// The branch's base on the field, when it is full: a ready contract of the branch's lines is then offered for sale.
game_object* find_full_base(const object_info& factory_or_line);

bool is_factory(const object_info& info);
bool is_base(const object_info& info);
bool is_factory_or_base(const object_info& info);
bool is_object_military_prototype(const object_info& info);
/// A reward that goes into the storage.
bool is_military_house(const object_info* info);

void show_reward_info_dialog(const object_info* info);
void info_button_action_for_house(const object_info* info);
void fill_info_button_rewards(const widget& button, const object_info* info);
/// Empty for a reward that has no lock.
std::string get_lock_image_name(const object_info* info, bool is_rank_ahead, std::string_view dialog_name = "");

// Objects.

/// Goes to an object of that type. False, with nothing changed, when none stands on the field.
bool show_on_field_by_object_info(const object_info& info);

} // namespace city::military::military_utils

namespace city::military::military_objects {

/// The headquarters, or the plot that waits for it.
game_object* get_pentagon();
/// Goes there, if either stands on the field.
void go_to_pentagon();

} // namespace city::military::military_objects
