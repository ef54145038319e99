#pragma once

#include "engine/ui/widget.h"
#include "neighborhood/records/chat_records.h"
#include "neighborhood/records/neighborhood_records.h"
#include "ui_common/confirm_choice.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
struct object_info;
} // namespace city

/// The clan's windows, which open by name, with what their openers hand them.
namespace city::neighborhood {

class neighborhood_manager;

/// The tabs of the main clan window.
namespace ui_neighborhood_tab_ids {
constexpr int create_and_edit_neighborhood = 1;
constexpr int levels = 2;
constexpr int search = 3;
constexpr int view_and_edit_users = 4;
constexpr int starter = 5;
} // namespace ui_neighborhood_tab_ids

constexpr std::string_view ui_neighborhood_dlg = "ui_neighborhood";
/// The tag of a clan window opened while another was open.
constexpr std::string_view ui_neighborhood_second_tag = "ui_neighborhood_second";
constexpr std::string_view ui_neighborhood_create_dlg = "ui_neighborhood_create_dlg";
constexpr std::string_view ui_neighborhood_user_tooltip = "ui_neighborhood_user_tooltip";
constexpr std::string_view ui_neighborhood_offline_gifts_dlg = "ui_neighborhood_offline_gifts_dlg";
constexpr std::string_view ui_neighborhood_level_up_dlg = "ui_neighborhood_level_up_dlg";
constexpr std::string_view ui_neighborhood_invite_friend_dlg = "ui_neighborhood_invite_friend_dlg";
constexpr std::string_view ui_neighborhood_leave_dlg = "ui_neighborhood_leave_dlg";
constexpr std::string_view ui_neighborhood_message_dlg = "ui_neighborhood_message_dlg";
constexpr std::string_view neighborhood_alert_apply_materials_dlg = "neighborhood_alert_apply_materials_dlg";
constexpr std::string_view neighborhood_sales_materials_dlg = "neighborhood_sales_materials_dlg";
constexpr std::string_view city_clans_absent_materila_dlg = "city_clans_absent_materila_dlg";
constexpr std::string_view ui_generated_quests_dlg = "ui_generated_quests_dlg";
constexpr std::string_view city_chat_waiting_ask_material = "city_chat_waiting_ask_material";
constexpr std::string_view ui_neighborhood_confirm_dlg = "ui_neighborhood_confirm_dlg";
constexpr std::string_view ui_neighborhood_edit_emblem = "ui_neighborhood_edit_emblem";
constexpr std::string_view ui_neighborhood_filter_dlg = "ui_neighborhood_filter_dlg";
constexpr std::string_view ui_neighborhood_level = "ui_neighborhood_level";
constexpr std::string_view ui_neighborhood_select_type_bubble = "ui_neighborhood_select_type_bubble";

/// What a caller of the clan window wants to hear; every member may be left out.
struct dialog_callbacks {
    callback update_callback;
    callback join_neighborhood_callback;
    callback success_show_callback;
    callback error_callback;
    callback get_info_success_callback;
    callback get_info_error_callback;
    callback request_callback;
};

/// How a caller narrows the clan window.
struct additional_view_param {
    std::vector<int> tab_id; ///< The one or two tabs to offer.
    /// Absent: shown while the clan competitions run.
    std::optional<bool> show_common_top_button;
    bool show_raiting_exp = false;
};

struct ui_neighborhood_params {
    /// The window finds the manager itself when it is not set.
    neighborhood::neighborhood_manager* neighborhood_manager = nullptr;
    std::optional<int> set_activ_tab;
    /// Absent for the own clan.
    std::optional<std::string> viewed_neighborhood_id;
    callback m_update_callback;
    callback m_join_neighborhood_callback;
    std::optional<neighborhood::additional_view_param> additional_view_param;
};

/// What the clan window offers to the modules that refresh it.
class neighborhood_window {
public:
    virtual ~neighborhood_window() = default;
    /// Reads the viewed clan again and refreshes the tabs, the members, the search button and the results.
    virtual void update_dlg() = 0;
    /// The same, drawn from the records as they now stand where the player has scrolled the members and the results:
    /// what follows the clans' records once they are taken back, played again or changed from outside.
    virtual void show_clans_changed() = 0;
    /// Runs the current search again without the search cache.
    virtual void ui_search_neighborhood() = 0;
};

/// The window that shows one clan by itself, as a rule another player's.
class neighborhood_show_window {
public:
    virtual ~neighborhood_show_window() = default;
    /// Redraws the clan's figures and panel from its record as it now stands, and the member rows from the profiles at
    /// hand, where the player has scrolled them.
    virtual void show_clan_changed() = 0;
};

/// What the create and edit window is opened with; without the manager it does not start.
struct ui_neighborhood_create_params {
    bool m_param_dlg_edit_mode = false; ///< False founds a new clan; true edits the own one.
    neighborhood::neighborhood_manager* m_neighborhood_manager = nullptr;
    callback m_create_complete_callback; ///< A clan was founded; before the window ends.
    callback m_change_complete_callback; ///< The changes were saved; before the window ends.
};

/// The clan's create and edit window.
class neighborhood_create_window {
public:
    virtual ~neighborhood_create_window() = default;
    virtual void close_dialog() = 0;
    /// The form of the player's own clan follows its record, where the player has not changed a field.
    virtual void follow_clan() = 0;
};

/// The clan layer's two-button confirmation.
using neighborhood_confirm_params = confirm_choice;

struct ui_neighborhood_confirm_params {
    std::optional<neighborhood_confirm_params> m_params; ///< Without it the window logs and ends at once.
};

/// What the emblem editor is opened with.
struct ui_neighborhood_edit_emblem_params {
    std::optional<emblem_info> neighborhood_emblem_info;       ///< Without it the editor starts from a random emblem.
    std::function<void(const emblem_info&)> complete_callback; ///< On save, with the edited emblem.
    callback update_uniq_emblem_item_alert;                    ///< When the editor ends.
};

/// The member actions tooltip, a widget of its own.
class neighborhood_user_tooltip {
public:
    virtual ~neighborhood_user_tooltip() = default;
    /// Lets go of the input and destroys itself.
    virtual void release_widget() = 0;
};

/// A material gift received while the player was away.
struct offline_gift {
    std::string sender_user_id;
    object_type_id item_id = 0;
    amount count = 0;

    bool operator==(const offline_gift&) const = default;
};

struct ui_neighborhood_offline_gifts_params {
    std::vector<offline_gift> data;
};

struct ui_neighborhood_leave_params {
    callback m_leave_complete_callback; ///< When the player confirms, before the window ends.
};

struct neighborhood_message_params {
    std::string caption;
    std::string dlg_text;
    std::optional<std::string> ok_button_text;
    callback ok_callback;
};

struct ui_neighborhood_message_params {
    std::optional<neighborhood_message_params> m_params; ///< Without it the window ends at once.
};

/// A material that a room building still needs.
struct needed_material {
    const city::object_info* object_info = nullptr;
    amount quantity = 0;
    amount collected = 0;
};

struct neighborhood_alert_apply_materials_params {
    object_id item_id = 0;
    std::string klass;
    std::vector<needed_material> materials;
    std::string request_object; ///< The type name of a missing required object, or "".
    callback apply_callback;
};

struct city_clans_absent_materila_params {
    const object_info* material_object_info = nullptr; ///< Without it the window ends at once.
};

struct city_chat_waiting_ask_material_params {
    callback on_ok_callback;
    callback on_request_callback;
};

/// The clan room's building window, as the chat finds it on the desktop.
constexpr std::string_view city_clans_metro_style_dlg = "city_clans_metro_style_dlg";

/// What the room's building window offers the chat.
class room_building_window {
public:
    virtual ~room_building_window() = default;
    /// The player's role changed: the upgrades page follows it.
    virtual void update_role() = 0;
    /// A skin-unlock request for the object ended: a new one may be asked for.
    virtual void try_reset_request_on_unlock_skin(game_object& object) = 0;
};

/// The headquarters bubble, as the chat finds it on the desktop.
constexpr std::string_view ui_neighborhood_bubble = "ui_neighborhood_bubble";

/// What the headquarters bubble offers the chat.
class headquarters_help_bubble {
public:
    virtual ~headquarters_help_bubble() = default;
    /// The player's own help request, listed anew.
    virtual void add_help_request(const chat_message& message) = 0;
    /// Draws the bubble again from the records it shows: the clan's and the player's help request.
    virtual void follow_records() = 0;
};

/// Redraws an open headquarters bubble from its records.
void follow_headquarters_bubble();

/// The chat's windows for asking the clan for a material.
constexpr std::string_view city_chat_ask_material = "city_chat_ask_material";

/// The chest bank's windows.
constexpr std::string_view ui_chest_bank_dlg = "ui_chest_bank_dlg";
constexpr std::string_view chest_bank_success_dlg = "chest_bank_success_dlg";
constexpr std::string_view chest_bank_animation_open_dlg = "chest_bank_animation_open_dlg";

/// Rewards are single-pair maps of type name to quantity; `chest_level` is the chest picture, the level reached plus 1.
struct chest_bank_success_params {
    std::vector<item_amounts> rewards; ///< Without one the window ends at once.
    int chest_level = 1;
};

struct chest_bank_animation_open_params {
    std::vector<item_amounts> chest_rewards; ///< Without one the window ends at once.
    int chest_level = 1;
};

} // namespace city::neighborhood
