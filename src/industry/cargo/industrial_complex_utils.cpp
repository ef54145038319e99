/*
 * Wraps the cargo ships' commands in plain functions: the may_ functions dry-run a command to
 * learn whether it would pass, and their counterparts schedule that same command. The command
 * types are registered by load(). Beside them stand the questions that the windows ask about a
 * container, its price and its station, and the request for new orders. Ships go into delayed
 * callbacks by id, since the answer comes after the call has returned.
 */
#include "industry/cargo/industrial_complex_utils.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/industry/cargo_ship.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "industry/cargo/cargo_ship_cmds.h"

namespace city::industry::industrial_complex_utils {
namespace {

/// The tutorial hears it first while it runs.
void fire_event(std::string_view event_id, amount count)
{
    if (tutorial().is_active())
        tutorial().fire_event(event_id, count);
    // The quests get the event too, whether or not the tutorial has taken it.
    quests_processor().fire_event(event_id, count);
}

void schedule_logged(vorn_scriptable_command command, callback on_complete = {})
{
    // Read before the command is moved into schedule below; each log callback holds its own copy
    // of the name.
    const std::string name = command.get_command_name();
    command.append_complete_callback([name] { vrblog("commands", "{} complete_callback", name); });
    command.append_error_callback([name] { vrblog("commands", "{} error_callback", name); });
    schedule(std::move(command), std::move(on_complete));
}

// Runs on the answer to the start command, so the ship is looked up again by id. A ship with the
// quest tags "a" and "b" fires "a:shipping_resources_complete" and
// "b:shipping_resources_complete", each with a count of 1.
void on_ship_started(object_id id)
{
    const game_object* ship = find_object(id);
    if (!ship)
        return errlog("industrial_ship_start error: empty object or info");
    for (const std::string& tag : ship->info().quest_tags)
        fire_event(tag + ":shipping_resources_complete", 1);
}

} // namespace

void load()
{
    industrial_ship_activate_init();
    industrial_ship_start_init();
    industrial_ship_skip_init();
    shipping_resources_generate_init();
    industrial_ship_force_init();
    shipping_resources_load_init();
}

bool is_built_station(const object_info& resource)
{
    const shipping_resources_config* config = get_shipping_resources_config();
    const shipping_resource_info* industrial = config ? config->get_shipping_resource_info("industrial") : nullptr;
    if (!industrial)
        return false;
    // An unfinished station does not end the search: if the first tag finds one still being built
    // and the second a finished one, the answer is true.
    for (const std::string& tag : industrial->get_buildings_by_resource(resource.type_name))
        if (game_object* station = quests_processor().find_object_on_field_by_quest_tag(tag);
            station && station->scripting_object().is_final_stage())
            return true;
    return false;
}

amount get_slot_cost_in_tb(const shipping_slot& slot)
{
    const object_info* resource = find_info(slot.resource_id);
    // An unknown resource must not come back as 0, which callers read as a stock that already
    // holds everything.
    if (!resource)
        fail("Invalid object_info for: {}", slot.resource_id);
    const amount stock = game().get_resource(resource->type_name);
    // With 4 in stock and a slot of 10, this is the price of 6; with 10 or more it is 0. Comparing
    // first keeps a zero or negative count away from the price function.
    return stock >= slot.quantity ? 0 : get_cost_buy_real_ex(*resource, slot.quantity - stock);
}

void resources_load(
    const game_object& ship, const shipping_slot& slot, amount buy_real, callback on_complete, callback on_error)
{
    // Goes straight to schedule, past schedule_logged, because this command also has an error
    // callback to pass on. The price travels as the caller gives it and is not worked out again
    // here.
    schedule(create_shipping_resources_load_cmd(ship.id(), slot.index, buy_real), std::move(on_complete),
        std::move(on_error));
}

bool may_activate_ship(const game_object& ship)
{
    return bool(framework().cmd_processor().dry_run(create_industrial_ship_activate_cmd(ship.id())));
}

void activate_ship(const game_object& ship)
{
    schedule_logged(create_industrial_ship_activate_cmd(ship.id()));
}

bool may_start_ship(const game_object& ship)
{
    return bool(framework().cmd_processor().dry_run(create_industrial_ship_start_cmd(ship.id())));
}

bool may_skip_ship(const game_object& ship)
{
    return bool(framework().cmd_processor().dry_run(create_industrial_ship_skip_cmd(ship.id())));
}

void start_ship(const game_object& ship)
{
    // Captures the id by value: the reference may no longer be valid when the answer arrives.
    schedule_logged(create_industrial_ship_start_cmd(ship.id()), [id = ship.id()] { on_ship_started(id); });
}

void skip_ship(const game_object& ship)
{
    schedule_logged(create_industrial_ship_skip_cmd(ship.id()));
}

void generate_shipping_resources(const game_object& ship)
{
    schedule_logged(create_shipping_resources_generate_cmd(ship.id(), ship.info().type_name));
}

void force_ship(const game_object& ship)
{
    schedule_logged(create_industrial_ship_force_cmd(ship.id()));
}

void update_shipping_resources()
{
    const shipping_resources_config* config = get_shipping_resources_config();
    const shipping_resource_info* industrial = config ? config->get_shipping_resource_info("industrial") : nullptr;
    if (!industrial)
        return;
    // Walks the config's ship types and not the field, so a type without a ship on the field is
    // skipped, as is an object without cargo ship state.
    for (const std::string& type_name : industrial->get_ships()) {
        const game_object* ship = misc_functions::find_object_on_field(type_name);
        const auto* order = ship ? ship->facet<cargo_ship_state>() : nullptr;
        // A ship that holds an order keeps it, so calling this again does not replace it.
        if (order && !order->has_order)
            generate_shipping_resources(*ship);
    }
}

} // namespace city::industry::industrial_complex_utils
