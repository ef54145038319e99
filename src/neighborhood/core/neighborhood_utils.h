#pragma once

#include "core/floating_tooltip.h"
#include "engine/platform/networks.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/records/player_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
struct object_info;
} // namespace city

/// The way in to the clans for every feature: the manager, the clans' tooltips, boxes and texts, and the openers of
/// their windows. The floating tooltip itself lives below the clans, in core.
namespace city::neighborhood_utils {

using neighborhood::dialog_callbacks;
using neighborhood::neighborhood_info;
using neighborhood::neighborhood_manager;
using neighborhood::player_info;

/// Null, with a log line, while the clan layer is not ready.
neighborhood_manager* get_neighborhood_manager();

// Tooltips.

/// Shows it now when none is queued, else once those before it begin to drift away.
void add_queued_tooltip(
    std::string_view text, vector2 center, const tooltip_colors& colors, tooltip_options options = {});
void show_next_queued_tooltip();
void show_server_unavailable_tooltip();
void show_chat_unavailable_tooltip();
/// Widget tooltips are switched off: nothing shows.
void show_widget_tooltip(const widget& target, std::string_view text, double duration);
void show_neighborhood_no_free_space_tooltip(const widget& target);
void show_neighborhood_higher_level_required_tooltip(const widget& target);
void show_build_neighborhood_house_tooltip(const widget& target);
void show_join_request_already_sent_tooltip(const widget& target);

// Boxes and notices.

/// What the callers of some boxes give them.
struct message_params {
    callback on_ok_callback;
    callback on_close_callback;
    bool over_non_modals = false;
    std::string button_text;
    std::string text_value;
};

void show_internet_connection_lost_tooltip(const widget& ignored = {});
void show_not_enough_space_for_sale();
void show_not_enough_space_in_barn();
void show_alredy_active_order();
void show_alredy_taken_order(std::string_view user_id = "");
void show_not_allow_to_unlock_skin();
void show_neighborhood_not_found_msgbox(const message_params& options = {});
void show_neighborhood_access_type_changed_msgbox(const message_params& options = {});
void show_unaccessible_object_msgbox();
void show_neighborhood_already_in_clan_msgbox(const message_params& options = {});
void show_neighborhood_is_full_msgbox(const message_params& options = {});
void return_friend_request_already_sent();
/// The tag of the message that a member has left or been removed.
constexpr std::string_view remove_user_tag = "remove_user_from_neighborhood";
/// Queued for the room while the player is at home outside the clan's room, else shown at once; one at a time.
void show_remove_user_from_neighborhood_msg(
    std::string_view name, std::optional<int> room_id = {}, std::optional<vorn_gender> gender = {});
/// One at a time, whatever its text.
void show_cant_apply_material_dlg(const std::string& text);
void show_cant_apply_material_msg(object_type_id material);
void show_cant_apply_pack_materials_msg();
void join_neighborhood_request_sent();

/// Whether the clan can take one more member; when not, the widget's tooltip says so.
bool check_if_neighborhood_has_free_space(const neighborhood_info* record, const widget& target);
/// The box about missing resources, whose button finds a resource building that can help.
void show_build_resource_object(const game_object& object);
void focus_resources_object(const game_object& object);

// Texts.

std::string get_formatted_string(std::string_view key, std::string_view default_text);
inline std::string format_string(std::string_view text)
{
    return std::string(text);
}
inline amount get_formatted_digit(amount number)
{
    return number;
}
/// Without white space at either end, as UTF-8 counts it.
std::string get_filtered_neighborhood_text(std::optional<std::string_view> text);
std::string get_country_name_by_index(std::string_view country);
/// The default player name for nothing.
std::string get_player_info_name(const player_info* info);
std::string message_time_to_str(std::optional<double> seconds);
/// The largest whole unit only: "3h".
std::string message_time_to_short_str(std::optional<double> seconds);
std::string get_ban_tooltip_text(std::optional<double> hours);

/// More experience first, then more material gifts.
bool sort_neighborhood_search(const neighborhood_info& a, const neighborhood_info& b);

// The room's generator of building skins, and the keys of building places.

std::int64_t culc_seed(std::int64_t seed);
std::int64_t culc_rund_number(std::int64_t seed);
std::string culc_building_key(std::int64_t x, std::int64_t y);

/// What picking a contract yields.
struct picked_resource {
    std::string item_type; ///< A type name, "coins" or "exp".
    amount quantity = 0;

    bool operator==(const picked_resource&) const = default;
};
std::vector<picked_resource> get_picked_resources(const object_info* contract, object_id object);

// The clan windows.

void show_ui_neighborhood_dlg(int tab_id, const neighborhood_info* record = nullptr,
    const dialog_callbacks* callbacks = nullptr,
    const std::optional<neighborhood::additional_view_param>& view = std::nullopt);
void show_neighborhood_invite_friends_dlg();
void show_leave_neighborhood_dlg(callback on_leave_complete);
void show_neighborhood_info_dlg();
void show_neighborhood_sales_materials_dlg();
void show_get_absent_material_dlg(const object_info* material);
void show_neighborhood_alert_apply_materials_dlg(object_id item_id, std::string_view klass,
    std::vector<neighborhood::needed_material> materials, std::string_view request_object, callback apply_callback);
/// As if by the window's own close button; nothing for a tag that is not on the desktop.
void close_scriptable_dlg(std::string_view tag);

} // namespace city::neighborhood_utils
