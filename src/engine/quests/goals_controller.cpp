/*
 * Decides what the button of a quest's goal does, carries it out, and sells goals for gold.
 * goal_button parses the button's settings from the goal; goal_button_action turns them into one
 * vorn_show_goal_action, and execute_goal acts on it. A purchase starts in on_do_it, which asks
 * the player and schedules a command, and ends in buy_goal, which checks the sale again before it
 * charges. Each goals_controller also listens for notifications, so that its window can refresh.
 * register_goals_controller adds the command and the two windows that get such a controller.
 */
#include "engine/quests/goals_controller.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/browser.h"
#include "engine/platform/networks.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/custom_action.h"
#include "engine/scene/navigation.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr auto goal_buy_command = "quest_goal_buy";

// Each name is its enumerator without the "show_goal_" prefix. A new enumerator needs a row here
// and a case in execute_goal; without the row, a goal that names it keeps show_goal_not_show.
constexpr std::pair<std::string_view, vorn_show_goal_action> button_actions[] = {
    {"not_show", show_goal_not_show},
    {"no_button", show_goal_no_button},
    {"invite_friend", show_goal_invite_friend},
    {"room_on_map", show_goal_room_on_map},
    {"visit_friend_room", show_goal_visit_friend_room},
    {"contract_help", show_goal_contract_help},
    {"repare_help", show_goal_repare_help},
    {"show_open_url", show_goal_show_open_url},
    {"open_inbox", show_goal_open_inbox},
    {"invite_neighbors", show_goal_invite_neighbors},
    {"post_to_wall", show_goal_post_to_wall},
    {"buy_for_real", show_goal_buy_for_real},
    {"send_material_to_friend", show_goal_send_material_to_friend},
    {"ask_friend_for_object", show_goal_ask_friend_for_object},
    {"send_gift_to_friend", show_goal_send_gift_to_friend},
    {"show_in_shop", show_goal_show_in_shop},
    {"show_add_to_wish_dlg", show_goal_show_add_to_wish_dlg},
    {"show_on_field", show_goal_show_on_field},
    {"show_material_factory_on_field", show_goal_show_material_factory_on_field},
    {"show_on_field_building_state_at_first", show_goal_show_on_field_building_state_at_first},
    {"show_in_barn", show_goal_show_in_barn},
    {"show_buy_location", show_goal_show_buy_location},
    {"show_go_to_registration", show_goal_show_go_to_registration},
    {"show_enter_name", show_goal_show_enter_name},
};

struct goal_button {
    explicit goal_button(json_view source)
        : custom_action(source["custom_action"].text()), custom_action_param(source["custom_action_param"].text())
    {
        // A missing or unknown name matches no row and leaves the action at its default.
        const std::string wanted = source["button_action"].text();
        for (const auto& [name, named_action] : button_actions)
            if (name == wanted)
                action = named_action;
    }

    vorn_show_goal_action action = show_goal_not_show;
    /// A custom action script that the goal's button runs, which also chooses the button's kind.
    std::string custom_action;
    std::string custom_action_param;
};

struct quest_plate {
    explicit quest_plate(json_view source) : top_plate_bg(source["top_plate_bg"].text()) {}

    std::string top_plate_bg;
};

struct goal_user_actions {
    static constexpr std::string_view section = "goal_user_actions";

    explicit goal_user_actions(json_view source)
    {
        for (const auto& [goal_action, user_actions] : source.members())
            by_goal_action.emplace(goal_action, user_actions.texts());
    }

    name_map<std::vector<std::string>> by_goal_action;
};

void show_in_shop(std::string_view klass)
{
    framework().dialogs().show_shop_dialog_with_category("all", klass);
}

/// The class is a type name or a quest tag. What the player does not have yet is shown in the shop.
void show_on_field(std::string_view klass)
{
    const game_object* by_type = misc_functions::find_object_on_field(klass);
    // A type name wins over a quest tag: the tag is tried only when no object of that type stands
    // on the field.
    const game_object* object = by_type ? by_type : field().find_object_by_quest_tag(klass);
    if (!object)
        return show_in_shop(klass);
    go_to_object(*object);
}

void show_material_factory(std::string_view material)
{
    const object_info* info = find_info(material);
    // Leads to the building that produces the material. A material that is unknown or names no
    // producer is looked for itself, and show_on_field falls back to the shop if that is not on
    // the field either.
    show_on_field(info && !info->produce_on.empty() ? info->produce_on : material);
}

void send_request(std::string_view name)
{
    const social_requests& requests = framework().networks().requests_processor;
    // A name for which no request can be created sends nothing.
    if (const auto request = requests.create_request(name))
        requests.send_request(*request);
}

// Runs some time after the player agreed, so the quest and the sale are checked anew: the goal may
// have been reached meanwhile. is_goal_sold also ensures a positive cost, so the roll always takes
// gold: a cost of 5 becomes -5.
vorn_cmd_local_status buy_goal(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const vorn_quest& quest = require_active_quest(params.integer("quest_id"));
    const std::int64_t index = params.integer("goal");
    // The goal's key has named a goal of the quest.
    const vorn_quest_goal* goal = quest.get_goal(index);
    // The quest window's "Complete" button.
    if (!is_goal_sold(*goal))
        fail("goal {} of quest {} is not for sale", index, quest.id);

    apply_rolls(certain_rolls({{"gold", -goal->unlock_cost}}), state, services);
    quests_processor().reach_goal(quest.id, index);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

} // namespace

goals_controller::goals_controller(const vorn_quest& quest) : quest(quest), id(quest.id)
{
    // The handler captures this, so the controller must stay at its address while it is
    // subscribed; the windows therefore share it through a pointer. Inside, this->quest is spelled
    // out because plain quest would name the constructor's parameter, which is not captured.
    framework().notify_center().subscribe(m_life, [this](const notification& event) {
        const bool is_about_goal = event.is(events::quests_goal_ready) || event.is(events::quests_goal_auto_complete);
        // A change of the country concerns every quest, while the two goal events count only when
        // they carry this quest's id. The callback is called through a copy, so it may replace
        // m_update_dlg without destroying the function that is running.
        if (event.is(events::country_state_changed) || (is_about_goal && event.value.as_integer() == this->quest.id))
            call_if_set(callback(m_update_dlg));
    });
}

std::int64_t goals_controller::action_time() const
{
    // The maximum end date stands for no time limit, so it must not reach the calculation of the
    // remaining time.
    return quest.end_date_time == end_date_max_value ? 0 : quest_api::get_quest_remaining_time(quest);
}

const std::string& goals_controller::top_plate_bg() const
{
    return quest.facet<quest_plate>().top_plate_bg;
}

vorn_show_goal_action goals_controller::get_goal_button_action_type(int index) const
{
    const vorn_quest_goal* goal = quest.get_goal(index);
    return goal ? goal_button_action(*goal) : show_goal_not_show;
}

void goals_controller::execute_goal(int index) const
{
    const vorn_quest_goal* goal = quest.get_goal(index);
    if (!goal)
        return;
    trace("execute_goal {} {}", quest.id, index);
    // A custom action replaces the button's own and returns before the switch. The switch thus
    // sees only actions named in "button_action", although get_goal_button_action_type could also
    // ask a script.
    if (const goal_button& button = goal->facet<goal_button>(); !button.custom_action.empty()) {
        run_custom_action(button.custom_action, button.custom_action_param);
        return;
    }

    dialog_service& dialogs = framework().dialogs();
    // There is a case for each enumerator and no default, so a compiler that checks switches over
    // enums can report a new one that was forgotten.
    switch (get_goal_button_action_type(index)) {
    case show_goal_show_on_field:
    case show_goal_show_on_field_building_state_at_first: show_on_field(goal->object_klass); break;
    case show_goal_show_material_factory_on_field: show_material_factory(goal->object_klass); break;
    case show_goal_show_in_shop:
    case show_goal_show_add_to_wish_dlg: show_in_shop(goal->object_klass); break;
    case show_goal_room_on_map:
    case show_goal_show_buy_location:
        // Only the first of the goal's rooms is highlighted, and a goal without rooms opens no
        // map.
        if (!goal->rooms.empty())
            dialogs.show_map_dialog_with_highlight(goal->rooms.front(), quest.id);
        break;
    case show_goal_show_open_url: open_url(goal->url); break;
    case show_goal_open_inbox: dialogs.show_request_message_dialog(); break;
    case show_goal_invite_friend:
    case show_goal_invite_neighbors: dialogs.show_invite_friends_dialog(); break;
    case show_goal_visit_friend_room:
    case show_goal_contract_help:
    case show_goal_repare_help:
    case show_goal_send_gift_to_friend: dialogs.show_friends_dialog(); break;
    case show_goal_send_material_to_friend: on_send_material_to_friend(); break;
    case show_goal_ask_friend_for_object: send_goal_request(index); break;
    case show_goal_post_to_wall: post_to_wall(index); break;
    case show_goal_buy_for_real: dialogs.show_add_bucks_dialog(); break;
    case show_goal_show_in_barn: dialogs.show_barn_dialog(goal->object_klass); break;
    case show_goal_show_go_to_registration: dialogs.show_registration_dialog(); break;
    case show_goal_show_enter_name: dialogs.show_enter_name_dialog(); break;
    case show_goal_not_show:
    case show_goal_no_button: break;
    }
}

void goals_controller::send_goal_request(int index) const
{
    if (const vorn_quest_goal* goal = quest.get_goal(index))
        send_request(goal->request_name);
}

// Unlike send_goal_request, which uses the goal's request_name, this takes the name of the request
// from object_klass.
void goals_controller::post_to_wall(int index) const
{
    if (const vorn_quest_goal* goal = quest.get_goal(index))
        send_request(goal->object_klass);
}

void goals_controller::on_send_material_to_friend() const
{
    framework().dialogs().show_friends_dialog();
}

void goals_controller::on_do_it(int index) const
{
    const vorn_quest_goal* goal = quest.get_goal(index);
    if (!goal)
        return;
    // Nothing is charged here. The callback keeps the command by value, with the quest's id and
    // the goal's index, so it can run after this call has returned; whether the goal is for sale
    // is decided in buy_goal.
    const auto command = vorn_command::native(goal_buy_command, {{"quest_id", quest.id}, {"goal", index}});
    framework().dialogs().ask_to_spend_tarvbucks(
        {.product = goal->description, .price = goal->unlock_cost, .ok_callback = [command] { schedule(command); }});
}

std::vector<std::string> get_user_action_by_goal_klass_action(std::string_view goal_action)
{
    // A missing configuration and an action that it does not list both give an empty list. The
    // caller gets a copy.
    const auto* config = framework().object_factory().config<goal_user_actions>();
    const auto* actions = config ? find_in(config->by_goal_action, goal_action) : nullptr;
    return actions ? *actions : std::vector<std::string>();
}

// A custom action overrides "button_action" entirely: its script is created for this call and
// asked for the kind. When no such script can be created the answer is show_goal_not_show, even if
// the goal names a button action as well.
vorn_show_goal_action goal_button_action(const vorn_quest_goal& goal)
{
    const goal_button& button = goal.facet<goal_button>();
    if (button.custom_action.empty())
        return button.action;
    const auto script = framework().modules().create<custom_action_script>(button.custom_action);
    return script ? script->get_goal_action_type(goal) : show_goal_not_show;
}

// All conditions must hold: a goal with unlock_cost 0 is not sold, nor is one already reached at
// any price. The action is worked out first, so a goal with a custom action has its script asked
// even when the cost alone would settle the matter.
bool is_goal_sold(const vorn_quest_goal& goal)
{
    const vorn_show_goal_action action = goal_button_action(goal);
    return !goal.is_reached() && goal.unlock_cost > 0 && action != show_goal_show_go_to_registration &&
        action != show_goal_show_enter_name;
}

const vorn_quest& require_active_quest(vorn_quest_id id)
{
    const vorn_quest* quest = quests_processor().find_active_quest(id);
    // The dereference below relies on fail not returning.
    if (!quest)
        fail("quest {} is not active", id);
    return *quest;
}

void register_goals_controller(engine& host)
{
    host.cmd_processor().add_native_command(
        goal_buy_command, "quest_id=ID:active_quest goal=N:quest_goal_index", buy_goal);
    // Both windows take the same parameters and differ only in name. Each opening makes a new
    // controller, which lives as long as something holds the shared pointer. The lambda copies a
    // string_view, which stays valid after the loop because both names are constants backed by
    // literals.
    for (const std::string_view name : {multi_quest_goals_dlg_name, city_quest_search_dlg_name})
        quest_windows().add_window(name, [name](const vorn_quest& quest) {
            return show_dialog(name, goals_window_params{std::make_shared<goals_controller>(quest)});
        });
}

} // namespace city
