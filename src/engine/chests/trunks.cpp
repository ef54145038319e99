/*
 * Connects the engine to a chests manager that it reaches only through the `trunk_scripting`
 * interface. register_trunks_host() puts the manager into the `trunks` component and installs
 * handlers for the game state, the turn and processed commands. Each of these looks the manager up
 * again when it runs and does nothing while there is none. Commands that count as play actions are
 * turned into "key=object id" events, and the configuration says what such a key may drop.
 */
#include "engine/chests/trunks.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game_state.h"
#include "engine/model/mechanics_probability.h"
#include "engine/model/object_factory.h"
#include "engine/model/state_node.h"
#include "engine/module.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

/// More chests on start, or actions, than any configuration needs is damaged data.
constexpr std::size_t most_entries = 100;

/// Engine command to the key of the play action that it is.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> play_action_keys = {{
    {"pick", "pick"},
    {"create", "create_item_on_field"},
    {"sell", "sell_item"},
    {"force_contract", "contract_acceleration"},
    {"force_build", "build_acceleration"},
}};

/// Hands the turn's tick to the hosted manager.
class trunks_host final : public listener {
public:
    void on_timer(millis tick) override
    {
        if (trunks* component = get_trunks(); component && component->trunk_scripting)
            component->trunk_scripting->on_timer(tick);
    }
};

/// Collecting from a house, a leisure building, a military factory, a regional station, a ring road hub or a
/// population picker is an action of its own.
std::string pick_key(const object_info& info)
{
    // The superclass is tested before the kind, so an object that fits both is keyed by its
    // superclass. A "house" gives "pick_house"; an object that fits no case keeps the plain
    // "pick".
    const std::string& superclass = info.superclass_name;
    if (superclass == "house" || superclass == "leisure")
        return "pick_" + superclass;
    if (superclass == "military_factory_base")
        return "military_factory_pick";
    if (superclass == "population_picker_base")
        return "population_picker_pick";
    if (info.kind == "vorn_station_base")
        return "pick_train_passengers";
    if (info.kind == "vorn_city_beltway_base")
        return "beltway_pick_coins";
    return "pick";
}

// Null both when the game has no chests component and when the component holds no manager, so
// callers need a single check.
trunk_scripting* hosted()
{
    trunks* component = get_trunks();
    return component ? component->trunk_scripting : nullptr;
}

void report_play_action(const vorn_command& command, const std::set<object_id>& touched)
{
    trunk_scripting* manager = hosted();
    const std::string key = trunk_event_key(command.get_command_name());
    if (!manager || key.empty() || command.is_scriptable())
        return;
    // The command's own "item_id" comes first. Without it the greatest touched id stands in, as
    // the set is ordered: {4, 9} gives 9. With neither there is no object to report, and the event
    // is dropped.
    std::optional<std::int64_t> id = command.get_params().find_integer("item_id");
    if (!id && !touched.empty())
        id = *touched.rbegin();
    if (!id)
        return;
    // Only a pick depends on the kind of object. If the object is no longer on the field, the
    // plain key is reported: picking house 12 sends "pick_house=12", or "pick=12" once it is gone.
    const game_object* object = key == "pick" ? field().get_object_by_id(*id) : nullptr;
    const std::string action = object ? pick_key(object->info()) : key;
    manager->on_trunk_event_callback(action + "=" + to_text(*id), "");
}

} // namespace

// `level` is set only if the source holds an integer, which keeps a level of 0 apart from an
// absent one. A missing version reads as -1.
trunk_config::trunk_config(json_view source)
    : level(source["level"].as_integer() ? std::optional<int>(source["level"].small()) : std::nullopt),
      version(source["version"].integer(-1)), max_drop_chests(source["max_drop_chests"].small()),
      chest_quest_tag(source["chest_quest_tag"].text()), npc_name(source["npc_name"].text()),
      time_buffer(source["time_buffer"].integer()), title(source["title"].text()),
      description(source["description"].text()), shop_items(source["shop_items"].texts()),
      rewards(source["rewards"].texts())
{
    for (const auto& [name, quantity] : source["chests_on_start"].members()) {
        // Entries past the limit are dropped without an error, and the first 100 are kept.
        if (chests_on_start.size() == most_entries)
            break;
        chests_on_start.emplace_back(std::string(name), quantity.small());
    }
    for (const auto& [key, action] : source["actions"].members()) {
        if (actions.size() == most_entries)
            break;
        actions.emplace(
            std::string(key), trunk_action{action["percent_drop"].number(), read_drop_rolls(action["rolls"])});
    }
}

const trunk_action* trunk_config::get_trunk_actions_map(std::string_view action) const
{
    // The keys are the ones that pick_key() and trunk_event_key() produce, so a new key there
    // drops nothing until the configuration lists it under "actions".
    return find_in(actions, action);
}

const trunk_config* get_trunk_config()
{
    return framework().object_factory().config<trunk_config>();
}

trunks* get_trunks()
{
    return framework().find_component<trunks>();
}

std::string trunk_event_key(std::string_view command)
{
    // Translates by exact name, so "sell" gives "sell_item". An empty result tells
    // report_play_action() to ignore the command.
    for (const auto& [name, key] : play_action_keys)
        if (name == command)
            return std::string(key);
    return {};
}

void register_trunks_host(engine& host, trunk_scripting& manager)
{
    // Only the address is kept, so `manager` must outlive its stay in the component.
    host.add_component<trunks>().trunk_scripting = &manager;
    host.game_state().add_handler({
        .name = std::string(chests_attribute),
        .reset_data =
            [] {
                if (trunk_scripting* scripting = hosted())
                    scripting->reset_data();
            },
        .parse_game_state =
            [](const state_node& state) {
                if (trunk_scripting* scripting = hosted())
                    scripting->parse_game_state(state);
            },
        .parse_server_response =
            [](const state_node& response) {
                if (trunk_scripting* scripting = hosted())
                    scripting->parse_server_response(response);
            },
        .save =
            [](state_node& country) {
                // Without a manager the attribute is not written at all, rather than being
                // overwritten with an empty record.
                if (const trunk_scripting* scripting = hosted())
                    country.set_attribute(chests_attribute, scripting->get_trunks_json());
            },
    });
    // This is an assignment, so it takes the place of a callback that was set on the hook before.
    host.cmd_processor().hooks.on_local_processed = report_play_action;
    host.modules().start(host.add_component<trunks_host>(), "trunks_host");

    host.dialogs().add_opener("set_mechanics_probability",
        {text_key("mechanic", "NAME").required(), signed_key("value").required()}, [](const command_params& arguments) {
            set_mechanics_probability_for_tests(
                arguments.text("mechanic"), static_cast<int>(arguments.integer("value")));
        });
}

} // namespace city
