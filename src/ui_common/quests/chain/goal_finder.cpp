/*
 * Takes a press on a goal's Find button to a single destination. on_find_action cancels the
 * scene's tools, asks the controller for the goal's action type, tries the craft building shortcut
 * and otherwise switches on the type. Three types end in search_for_goal, which tries the craft
 * tutorial, the craft targets, the house and leisure collections and a goal request, in that
 * order, and logs an error if none fits. The branches differ in what they do to open windows: some
 * close all modals first, some end just the quest window, and some leave it open.
 */
#include "ui_common/quests/chain/goal_finder.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/browser.h"
#include "engine/platform/networks.h"
#include "engine/scene/collection_search.h"
#include "engine/scene/navigation.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "ui_common/quests/chain/chain_quest.h"
#include "ui_common/quests/craft_navigation.h"

namespace city::chain_quest {
namespace {

constexpr vorn_quest_id craft_tutorial_quest_id = 10300001;

// Compares by content, since `text` is a string_view, and stops at the first match. With no names
// the fold gives false.
template <class... Names>
bool is_one_of(std::string_view text, Names... names)
{
    return ((text == names) || ...);
}

// An unknown class yields an empty view, so callers can compare the result without a null check of
// their own.
std::string_view shop_department_of(const vorn_quest_goal& goal)
{
    const object_info* info = find_info(goal.object_klass);
    return info ? info->shop_department : std::string_view();
}

void close_all_modals()
{
    framework().windows().close_all_modals();
}

// False means that no navigation was started, and on_find_action then carries on to its switch.
bool goto_craft_building(const vorn_quest_goal& goal)
{
    auto* craft = framework().find_component<craft_navigation>();
    if (!craft || !is_one_of(shop_department_of(goal), "craft_shops", "craft_factories"))
        return false;
    // The info needs no second null check: the department matched above, which takes an existing
    // info.
    craft->goto_craft_object_by_quest_tag(find_info(goal.object_klass)->max_count_tag);
    return true;
}

// Returns false without navigating when the action is not a craft one, so that the caller can go
// on searching.
bool goto_craft_target(craft_navigation& craft, const vorn_quest_goal& goal)
{
    const std::string& action = goal.object_action;
    const bool is_about_material = is_one_of(action, "craft_put_contract", "craft_pick_contract");
    const bool is_about_factory = is_one_of(action, "craft_pick_contract_factory", "craft_buy_slot");

    // This test has to come before the two below it. "event" and "craft_materials" name no
    // particular factory, and the later branches would pass them on as a type name or a tag. For
    // example, "craft_pick_contract" with class "event" goes to any materials factory, but with
    // another class to the factory of that type.
    if ((is_about_material || is_about_factory) && is_one_of(goal.object_klass, "event", "craft_materials"))
        craft.goto_any_materials_factory(action);
    else if (is_about_material)
        craft.goto_produce_factory_by_type_name(goal.object_klass);
    else if (is_about_factory)
        craft.goto_craft_object_by_quest_tag(goal.object_klass);
    else if (action == "craft_force_contract")
        craft.goto_produce_factory_by_contract_name(goal.object_klass);
    else if (is_one_of(
                 action, "complete_craft_order_board", "complete_craft_order_board_slot", "craft_order_board_reward"))
        craft.goto_craft_orders_object();
    else if (action == "sell_from_craft_shed_reward")
        craft.goto_craft_warehouse_object();
    else if (is_one_of(action, "send_airplane_order", "complete_airplane_order_reward"))
        craft.goto_craft_airport_plane_object();
    else
        return false;
    return true;
}

// An object that is ready to collect wins over one that is not. If the player has neither, the
// shop opens at the category of this kind.
void find_object_by_resource_type(const collection_kind& kind)
{
    const game_object* ready = find_ready_collection_object(kind);
    const game_object* object = ready ? ready : find_collection_object(kind);
    if (!object) {
        framework().dialogs().show_shop_dialog_with_category(kind.shop_category);
        return;
    }
    go_to_object(*object);
}

/// For the goals that the engine has no road to.
void search_for_goal(const goals_controller& controller, int index, const vorn_quest_goal& goal)
{
    if (auto* craft = framework().find_component<craft_navigation>()) {
        // If the tutorial does not start, its quest is handled like the others by the craft
        // targets below.
        if (controller.quest.id == craft_tutorial_quest_id && craft->start_craft_tutorial())
            return;
        if (goto_craft_target(*craft, goal))
            return;
    }
    if (is_one_of(goal.object_klass, "population_collect", "population") || goal.object_action == "pick_house")
        return find_object_by_resource_type(house_collection);
    if (goal.object_klass == "tax_collect" || goal.object_action == "pick_leisure")
        return find_object_by_resource_type(leisure_collection);

    // Tried last, so a goal that also matches a craft target or a collection is never sent as a
    // request.
    if (framework().networks().requests_processor.get_request_info(goal.request_name)) {
        // Goals of this department stop here with a log line: no request goes out, and the error
        // below is not reported for them.
        if (shop_department_of(goal) == "mining_industry_materials")
            return conlog("request goal skip by shop_department");
        return controller.send_goal_request(index);
    }
    // The message counts goals from one, so index 0 is logged as goal 1.
    log_error("on_find_action", "goal {} not found for quest {}", index + 1, controller.quest.id);
    errlog("type = {}, klass = {}, action = {}", goal.object_type, goal.object_klass, goal.object_action);
}

} // namespace

void on_find_action(goals_controller& controller, int index, const window& quest_window, callback refresh)
{
    const vorn_quest_goal& goal = controller.quest.goals.at(index);
    framework().scene_view().cancel_tools();

    const vorn_show_goal_action action = controller.get_goal_button_action_type(index);
    // When this fails, show_goal_show_on_field has no case of its own below and takes the default
    // branch.
    if (action == show_goal_show_on_field && goto_craft_building(goal))
        return;

    dialog_service& dialogs = framework().dialogs();
    switch (action) {
    case show_goal_not_show:
    case show_goal_no_button:
    case show_goal_invite_friend: search_for_goal(controller, index, goal); break;
    case show_goal_room_on_map:
        // Checked before the modals are closed, so a goal without rooms leaves the quest window as
        // it was.
        if (goal.rooms.empty())
            break;
        close_all_modals();
        dialogs.show_map_dialog_with_highlight(goal.rooms.front(), goal.quest_id);
        break;
    case show_goal_visit_friend_room:
    case show_goal_contract_help:
    case show_goal_repare_help:
        close_all_modals();
        dialogs.show_friends_dialog();
        break;
    case show_goal_show_open_url:
        close_all_modals();
        open_url(goal.url);
        break;
    case show_goal_open_inbox:
        close_all_modals();
        dialogs.show_request_message_dialog();
        break;
    case show_goal_invite_neighbors:
        close_all_modals();
        dialogs.show_invite_friends_dialog();
        break;
    case show_goal_post_to_wall:
        controller.post_to_wall(index);
        quest_window.end_dialog();
        break;
    case show_goal_buy_for_real:
        dialogs.show_add_bucks_dialog();
        quest_window.end_dialog();
        break;
    case show_goal_send_material_to_friend:
        controller.on_send_material_to_friend();
        quest_window.end_dialog();
        break;
    case show_goal_ask_friend_for_object:
    case show_goal_send_gift_to_friend: break;
    case show_goal_show_in_shop:
    case show_goal_show_add_to_wish_dlg:
        // Handed over before the goal is executed, so that it is in place for whatever the goal
        // opens. No window is closed here, which is why the quest window needs the refresh.
        controller.set_update_dlg_callback(std::move(refresh));
        controller.execute_goal(index);
        break;
    default:
        close_all_modals();
        controller.execute_goal(index);
        break;
    }
}

} // namespace city::chain_quest
