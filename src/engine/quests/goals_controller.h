#pragma once

#include "engine/quests/quest.h"
#include "support/lifetime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;

/// What the button of a goal does. A goal names it in "button_action", without the "show_goal_".
enum vorn_show_goal_action {
    show_goal_not_show,
    show_goal_no_button,
    show_goal_invite_friend,
    show_goal_room_on_map,
    show_goal_visit_friend_room,
    show_goal_contract_help,
    show_goal_repare_help,
    show_goal_show_open_url,
    show_goal_open_inbox,
    show_goal_invite_neighbors,
    show_goal_post_to_wall,
    show_goal_buy_for_real,
    show_goal_send_material_to_friend,
    show_goal_ask_friend_for_object,
    show_goal_send_gift_to_friend,
    show_goal_show_in_shop,
    show_goal_show_add_to_wish_dlg,
    show_goal_show_on_field,
    show_goal_show_material_factory_on_field,
    show_goal_show_on_field_building_state_at_first,
    show_goal_show_in_barn,
    show_goal_show_buy_location,
    show_goal_show_go_to_registration,
    show_goal_show_enter_name,
};

/// The windows that get a controller; a quest names one as its "window".
constexpr std::string_view multi_quest_goals_dlg_name = "multi_quest_goals_dlg";
constexpr std::string_view city_quest_search_dlg_name = "city_quest_search_dlg";

/// Carries out what a quest's window offers for its goals. Indices are 0-based; one that names no goal does nothing.
class goals_controller {
public:
    explicit goals_controller(const vorn_quest& quest);

    const vorn_quest& quest;
    /// The quest's id, kept to look the quest up again once it may have gone.
    const vorn_quest_id id;

    /// Seconds left; 0 for a quest without a time limit.
    std::int64_t action_time() const;
    const std::string& top_plate_bg() const;

    vorn_show_goal_action get_goal_button_action_type(int index) const;
    /// Leads the player to where the goal can be done; a line "execute_goal QUEST INDEX" of the transcript.
    void execute_goal(int index) const;
    void send_goal_request(int index) const;
    /// Sends the social request that the goal's class names.
    void post_to_wall(int index) const;
    void on_send_material_to_friend() const;
    /// Buys the goal for its `unlock_cost`, with the command "quest_goal_buy".
    void on_do_it(int index) const;

    /// Called whenever the quest or the game's state has changed.
    void set_update_dlg_callback(callback update) { m_update_dlg = std::move(update); }

private:
    callback m_update_dlg;
    lifetime m_life;
};

struct goals_window_params {
    std::shared_ptr<goals_controller> controller;
};

/// What the player does on the field for a goal's action, such as "pick:house_base": the configuration's
/// "goal_user_actions".
std::vector<std::string> get_user_action_by_goal_klass_action(std::string_view goal_action);

/// What the goal's button does: its own, or what its custom action decides.
vorn_show_goal_action goal_button_action(const vorn_quest_goal& goal);

/// The quest window's "Complete" button buys the goal: one not reached, with a price, and no button that asks the
/// player to register or to enter his name.
bool is_goal_sold(const vorn_quest_goal& goal);

/// For a command's rules: any other quest refuses the command.
const vorn_quest& require_active_quest(vorn_quest_id id);

void register_goals_controller(engine& host);

} // namespace city
