#pragma once

#include "core/string_extensions.h"
#include "engine/commands/command.h"
#include "engine/platform/networks.h"
#include "support/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
struct city_tooltip_data;
struct object_info;
} // namespace city

/// Small operations on texts and on the game that many features share. Those on tables are in core/city_tables.h.
namespace city::city_utils {

// Texts.

std::string trim(std::string_view text);
/// The pieces that are not empty.
std::vector<std::string> split(std::string_view text, char delimiter = ',');

/// Unlike the plain one, it leaves a tag in the text when there is no such alternative.
std::string format_string_by_values(std::string_view text, template_choices choices);
/// Resolves the "sex" and "else_sex" tags; the other person's gender defaults to the first.
std::string get_gender_formatted_string(
    std::string_view text, vorn_gender gender = vorn_male, std::optional<vorn_gender> else_gender = {});

/// Fills the "%d" and "%s" of a loaded text.
template <class... Values>
std::string format_with_check(std::string_view format, const Values&... values)
{
    return format_checked(format, {text_value(values)...});
}

// Quests.

/// Into the quests, and into the tutorial while one runs.
void fire_event(std::string_view event_id, amount count = 1);
/// "<tag>:<action>" for each quest tag of the type and of the material it produces, then "event:<action>".
void emmit_event_by_quest_tags(const object_info* info, std::string_view action, amount count = 1);

struct fast_move_result {
    city::game_object& game_object;
    bool complete_stage; ///< The building has reached the stage that was asked for.
};

/// The field object behind a "go to" button: by the first tag, else by the second. Either may be empty.
std::optional<fast_move_result> fast_move_logic(std::string_view buildsite_quest_tag, std::string_view stage_quest_tag);
/// On arriving in a room: the camera goes to the object that carries the room's `focus_object` quest tag, if any.
void focus_room_object(int room_id, bool animated);
/// The HUD button of the competition that this reward belongs to; empty when it belongs to none.
std::string construct_target_tag(const object_info* info);

// What a contract yields. A factory answers for its first contract.

bool is_coins_contract(const object_info* contract);
bool is_exp_contract(const object_info* contract);
bool is_resource_contract(const object_info* contract, std::string_view resource);
bool is_coins_factory(const object_info* factory);
bool is_resource_factory(const object_info* factory, std::string_view resource);

/// For a field object's `set_tooltips`.
city_tooltip_data create_tooltip(std::string text, std::string icon = "", rgba color = {}, int font_flags = 0);

// Commands.

std::optional<std::string> get_command_param(const vorn_command& command, std::string_view name);

struct command_description {
    std::string command_name;
    command_params params;
    std::optional<std::string> server_dir;
    std::optional<bool> has_cmd_id;
};

/// Schedules a scriptable command for the current room.
void send_command(command_description description, callback on_complete = {}, callback on_error = {});

} // namespace city::city_utils
