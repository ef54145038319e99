/*
 * Sets up the headquarters building: its object class, its two actions, the board and the opener
 * of the orders window. It also keeps the field owner's military points, which travel as an
 * attribute of the country node. The building's default action is chosen at the moment it is asked
 * for, so it changes as soon as the tutorial becomes due or is done.
 */
#include "engine/military/military_headquarters.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/military/military_board.h"
#include "engine/military/military_order_dialogs.h"
#include "engine/model/game_state.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

struct field_owner {
    static constexpr std::string_view attribute = "owner_military_points";

    // Stays 0 until a state brings the attribute, and returns to 0 on a reset.
    amount military_points = 0;
};

void keep_owner_points(engine& host)
{
    field_owner& owner = host.add_component<field_owner>();
    const auto parse = [&owner](const state_node& state) {
        // The current value is the fallback, so an answer without the attribute, or without a
        // country node, changes nothing.
        if (const state_node* country = state.get_country_node())
            owner.military_points = country->get_integer(owner.attribute, owner.military_points);
    };
    // Saving writes the same attribute that parsing reads, so the points survive a save and load.
    host.game_state().add_handler({.name = "military_field_owner",
        .reset_data = [&owner] { owner = {}; },
        .parse_game_state = parse,
        .parse_server_response = parse,
        .save = [&owner](state_node& country) { country.set_attribute(owner.attribute, owner.military_points); }});
}

/// The bubble goes first.
scene_view_service::action_handler leaving_the_field(callback then)
{
    // The callback is captured by value because the handler runs long after this function has
    // returned.
    return [then](game_object&, const vorn_action_params&) {
        framework().scene_view().reset_selected_object();
        then();
    };
}

} // namespace

vorn_action vorn_military_pentagon::get_default_action(vorn_action_params*)
{
    return get_orders_action();
}

vorn_action get_orders_action()
{
    return tutorial().check_can_start_military_tutorial() ? action_military_start_tutorial : action_military_orders;
}

amount owner_military_points()
{
    return framework().component<field_owner>().military_points;
}

void register_military_headquarters(engine& host)
{
    // Registers the component that the board lookups search for; without it they would answer
    // null.
    register_military_board(host);
    keep_owner_points(host);
    host.object_classes().add_kind<vorn_military_pentagon>("vorn_military_pentagon", "vorn_buildsite_base");
    host.scene_view().add_action(action_military_orders, leaving_the_field(show_orders_dialog));
    host.scene_view().add_action(
        action_military_start_tutorial, leaving_the_field([] { tutorial().start_military_tutorial(); }));
    // Opens the same window as the action but leaves the selected object alone, and ignores the
    // command's parameters.
    host.dialogs().add_opener("show_orders_dialog", {}, [](const command_params&) { show_orders_dialog(); });
}

} // namespace city
