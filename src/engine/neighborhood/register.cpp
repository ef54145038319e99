#include "engine/neighborhood/register.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/neighborhood/quest_counting.h"
#include "engine/scene/scene_view.h"
#include "support/containers.h"

namespace city {
namespace {

/// The train of the station that the number names; null where the station has no such train, as a plain bus station
/// has none.
train_station_stock::platform* find_train(game_object& station, std::string_view number)
{
    auto* stock = station.facet<train_station_stock>();
    const std::optional<std::int64_t> id = to_exact_integer(number);
    return stock && id ? find_in(stock->platforms, *id) : nullptr;
}

/// The train of a global station that the command names by its "object_id".
train_station_stock::platform& require_train(game_object& station, const command_params& params)
{
    auto* train = find_train(station, params.text("object_id"));
    if (!train)
        fail("station {} has no train {}", station.id(), params.text("object_id"));
    return *train;
}

/// The trains that a station's commands name: those of the station that item_id names.
key_kind station_train_kind()
{
    return {[](std::string_view value, const command_params& params) {
                game_object* station = find_named_object(params);
                return station && find_train(*station, value);
            },
        "a train of the station that item_id names",
        [](const command_params& params) {
            std::vector<std::string> others{"0"};
            const game_object* station = find_named_object(params);
            const auto* stock = station ? station->facet<train_station_stock>() : nullptr;
            if (stock && !stock->platforms.empty())
                others.push_back(to_text(stock->platforms.rbegin()->first + 1));
            return others;
        }};
}

/// A global station sends, or collects the coins of, the train that the action names by its number.
scene_view_service::action_claim acts_on_train(vorn_action action, std::string command_name)
{
    return [action, command_name](game_object& station, const vorn_action_params& params) {
        if (!is_global_train_station(station))
            return false;
        framework().scene_view().send_action_command(
            station, action, vorn_command::native(command_name, {{"object_id", params.int_value}}));
        return true;
    };
}

void add_train_commands(command_processor& processor)
{
    processor.add_key_kind("station_train", station_train_kind());
    // A bus station's action sends its bus, naming no train; the server alone decides what comes of it. A
    // global station sends the train that the action names, with its passengers.
    processor.add_native_command("send_bus", "item_id=ID:room_object [object_id=ID:station_train]",
        [](const command_params& params, local_state& state, auto&) {
            game_object& station = require_object(params);
            if (!is_global_train_station(station))
                return cmd_local_not_processed;
            require_train(station, params).passengers = 0;
            return field_changed(state, station);
        });
    // A global station's pick collects the coins of the train that the action names.
    processor.add_native_command("pick_bus", "item_id=ID:room_object object_id=ID:station_train",
        [](const command_params& params, local_state& state, auto&) {
            game_object& station = require_object(params);
            if (!is_global_train_station(station))
                fail("object {} is no global train station", station.id());
            train_station_stock::platform& train = require_train(station, params);
            if (train.coins <= 0)
                fail("train {} of station {} has no coins", params.text("object_id"), station.id());
            state.coins = bounded_sum(state.coins, std::exchange(train.coins, 0));
            return field_changed(state, station);
        });
}

/// The clan's materials have a storage of their own, which a purchase does not overfill: its sales window shows the
/// storage's message on this refusal. `before` is what the storage held before the purchase was given.
void require_clan_storage(amount before, std::string_view what)
{
    const amount after = get_clan_materials_in_barn();
    const neighborhood_room_options* options = get_neighborhood_room_options();
    if (const amount room = options ? options->get_max_materials_quantity() : 0; after > before && after > room)
        fail_as(refusal_kind::limit_reached, "{} does not fit the clan's storage: {} of {}", what, after, room);
}

} // namespace

void register_engine_neighborhood(engine& host)
{
    register_clans_buildsites(host);
    register_quest_counting_kinds(host);
    host.scene_view().add_action_claim(action_pick, acts_on_train(action_pick, "pick_bus"));
    host.scene_view().add_action_claim(action_send_bus, acts_on_train(action_send_bus, "send_bus"));
    add_train_commands(host.cmd_processor());

    auto& rules = host.component<purchase_rules>();
    rules.planned_rooms.emplace_back([](int room_id) { return is_built_by_plan(room_id); });
    rules.purchase_guards.emplace_back([](std::string_view what) {
        return
            [before = get_clan_materials_in_barn(), what = std::string(what)] { require_clan_storage(before, what); };
    });
}

} // namespace city
