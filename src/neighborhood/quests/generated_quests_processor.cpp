// Goal counting: which goals of the active clan quests an outgoing command advances, and by how much.

#include "neighborhood/quests/generated_quests_processor.h"

#include "core/city_misc_help_functions.h"
#include "engine/collections/airport_contracts.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/collections/unique_collections.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/uber_buildings.h"
#include "engine/military/military_board.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/quest_counting.h"
#include "engine/platform/versions.h"
#include "engine/scene/scriptable_game_object.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/quests/quests_events.h"
#include "support/containers.h"
#include "support/error.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

// The same key is read at the start of a pass and written at its end, so a command that already
// holds it has been through a pass that matched at least one goal.
constexpr std::string_view events_param = "generated_quests_events";
constexpr std::string_view log_prefix = "[generated_quests_processor_private] ";
constexpr std::string_view logic_error = "try_add_goal_params already was invoked for command";

const quest_counting_info& counting(const object_info& info)
{
    return info.facet<quest_counting_info>();
}

/// The actions that an object type counts in place of `action`, else `action` itself.
std::vector<std::string> get_updated_actions(const object_info& info, std::string_view action)
{
    // Only a missing entry falls back to the action itself. An entry with an empty list makes the
    // type count nothing for that action, because the loops over the result then have no turns.
    const std::vector<std::string>* replaced = find_in(counting(info).generated_quest_events, action);
    return replaced ? *replaced : std::vector<std::string>{std::string(action)};
}

// The tests go from cheap to costly: the wildcard, the exact name, then the type's quest tags. The
// order of the first two matters, since "event" is a wildcard only on the goal's side; a command
// counted under "event" reaches no goal that names a particular class.
bool class_matches(const generated_quest_goal& goal, std::string_view klass)
{
    if (goal.klass == "event")
        return true;
    if (klass == "event")
        return false;
    if (goal.klass == klass)
        return true;
    // A goal may name a tag instead of a type, so one goal can cover several types. A class that
    // resolves to no known type matches by exact name alone.
    const object_info* info = find_info(klass);
    return info && info->has_quest_tag(goal.klass);
}

bool group_key_matches(const generated_quest_goal& goal, std::optional<std::int64_t> group_key)
{
    // A key of 0 is treated as no key at all, so objects carrying 0 are not lumped into one group.
    // A false result does not reject the goal, because the caller still tries the class.
    if (!goal.group_key || !group_key || *group_key == 0)
        return false;
    const std::optional<double> key = goal.group_key->view().as_number();
    return key && *key == static_cast<double>(*group_key);
}

bool room_matches(const generated_quest_goal& goal, std::optional<double> room)
{
    // A goal without rooms, or with an empty list of them, accepts a command from anywhere,
    // including one that names no room. Once rooms are listed, a command without a room never
    // matches.
    if (!goal.room_ids || goal.room_ids->empty())
        return true;
    return room && std::ranges::any_of(*goal.room_ids, [&](const json_value& id) {
        const std::optional<double> listed = id.view().as_number();
        return listed && *listed == *room;
    });
}

/// The command object's address. A later command may come to lie where an earlier one lay; only one that already
/// carries its events from an earlier pass is a repeat.
std::string command_identity(const vorn_command& command)
{
    return fmt::format("{}", static_cast<const void*>(&command));
}

} // namespace

void generated_quests_processor::on_init_script(engine& host)
{
    host.plug_in<generated_quests_command_processing>(this);
}

void generated_quests_processor::try_add_generated_quests_processing(vorn_command& command)
{
    // The serial rises even for passes that return early, and the first pass gets 1, so the 0 that
    // m_backlog_pass starts with belongs to no pass.
    ++m_pass_serial;
    // The manager is looked up on first need and then kept. While there is none, a pass leaves the
    // command untouched and the next pass looks again.
    if (!m_manager)
        m_manager = framework().find_component<generated_quests_manager>();
    if (!m_manager)
        return;
    if (!m_manager->has_waiting_generated_quests()) {
        vrblog("quests", "{}[try_add_generated_quests_processing] active quest not found", log_prefix);
        return;
    }
    pass current{.command = command, .serial = m_pass_serial};
    // The earlier value is copied before any counting, because the end of this pass writes under
    // the same key and the repeat check needs to know what the command brought with it.
    if (const std::string* carried = command.get_params().find(events_param))
        current.carried = *carried;
    if (const std::string* room = command.get_params().find("room_id"))
        current.room = to_number(*room);
    add_additional_command_params(current);
    // The parameter is written only when some goal matched, so a command that advances nothing is
    // sent without it.
    if (!current.events.empty())
        command.add_param(events_param, current.events);
}

void generated_quests_processor::add_additional_command_params(pass& current) const
{
    const vorn_command& command = current.command;
    const std::string& name = command.get_command_name();
    if (name.empty())
        return;
    const command_params& params = command.get_params();
    const std::optional<std::int64_t> item_id = params.find_integer("item_id");
    // The object stays null when the command has no "item_id" or the field holds no object of that
    // id. The branches below rely on this: most need an object, while the military one needs there
    // to be none.
    game_object* object = item_id ? game().get_field().get_object_by_id(*item_id) : nullptr;
    const std::optional<std::int64_t> group_key = object ? counting(object->info()).group_key_id : std::nullopt;
    const bool multi_pick = params.find("multi_pick") != nullptr;

    if ((name == "pick" || name == "clean") && object) {
        const object_info& info = object->info();
        const std::string& type = info.type_name;
        // A pick or clean of this kind counts towards nothing, not even the factory or house goals
        // further down.
        if (object->is_object_type(beltway_kind))
            return;
        // The mere presence of "multi_pick", whatever its value, keeps a leisure building out of
        // this branch; the checks then go on down the chain, where the house branch excludes it
        // too.
        if (object->is_object_type(leisure_kind) && !multi_pick) {
            try_add_goal_params(current, "event", "pick_leisure", type, 1, group_key);
            if (const std::optional<amount> extra = counting(info).extra_coins) {
                const double coins = static_cast<double>(*extra);
                // The tax is a percentage on top of the base, rounded down before the buff is
                // added. With 50 extra coins and a tax of 5 this gives 52.5, so 52, and a buff of
                // 10 makes it 62. A negative buff is ignored rather than subtracted.
                double collected = std::floor(coins + coins * game().tax / 100);
                if (const amount buff = object->scripting_object().buff_effect(*extra); buff >= 0)
                    collected += static_cast<double>(buff);
                try_add_goal_params(current, "event", "leisure_tax_collect", type, collected, group_key);
            }
        } else if (object->is_object_type(regional_station_kind)) {
            // What the pick carries, each when it moves something.
            const auto carried = [&params](std::string_view key) {
                // The empty-key test covers types that name no data resource. A parameter that is
                // absent or not a number counts as 0, which the callers below skip.
                const std::string* value = key.empty() ? nullptr : params.find(key);
                return value ? to_number(*value).value_or(0) : 0;
            };
            const std::string& resource = counting(info).data_resource_name;
            // The resource name becomes part of the action, so a goal for one resource is not
            // advanced by a train carrying another.
            if (const double units = carried(resource); units > 0)
                try_add_goal_params(current, "event", "pick_station_trains_" + resource, type, units, group_key);
            if (const double coins = carried("coins"); coins > 0)
                try_add_goal_params(current, "event", "pick_station_coins", type, coins, group_key);
        } else if (object->is_object_type(factory_kind) || counting(info).is_factory) {
            count_factory(current, *object);
        } else if (object->is_object_type("vorn_building_base") && !multi_pick) {
            if (const std::optional<amount> population = counting(info).population_increase) {
                const amount collected = object->scripting_object().get_buffed_resource(*population);
                // Both house goals hang on this test: a pick that yields no population does not
                // count as a picked house either.
                if (collected > 0) {
                    try_add_goal_params(
                        current, "event", "house_population_collect", type, static_cast<double>(collected), group_key);
                    try_add_goal_params(current, "event", "pick_house", type, 1, group_key);
                }
            }
        }
        return;
    }
    // Here "item_id" gives the station and "object_id" the platform, with 0 when the latter is
    // missing. Stations of another transport type fall through, and since no later branch tests
    // these two command names, they count nothing.
    if ((name == "pick_bus" || name == "send_bus") && object &&
        misc_functions::get_transport_type_by_info(object->info()) == "train") {
        const std::int64_t platform = params.find_integer("object_id").value_or(0);
        if (name == "pick_bus") {
            if (const amount coins = misc_functions::get_coins_profit_on_transport_by_station(*object, platform);
                coins > 0)
                try_add_goal_params(current, "event", "pick_global_station_coins", object->info().type_name,
                    static_cast<double>(coins), group_key);
        } else if (const amount passengers = city_bus_station_controller(*object).get_passengers_to_send(platform);
                   passengers > 0) {
            try_add_goal_params(current, "event", "send_global_station_trains_passengers", object->info().type_name,
                static_cast<double>(passengers), group_key);
        }
        return;
    }
    if (name == "multi_pick_object" && object && object->is_object_type("vorn_uber_house_base")) {
        const std::vector<std::string>& pick_params = house_info(*object).pick_params;
        const amount collected = resources(*object).main_resource;
        // The first pick parameter alone decides which goal is advanced: "house" counts population
        // and any other value counts leisure tax. An empty list counts nothing.
        if (!pick_params.empty() && collected > 0)
            try_add_goal_params(current, "event",
                pick_params.front() == "house" ? "house_population_collect" : "leisure_tax_collect",
                object->info().type_name, static_cast<double>(collected), group_key);
        return;
    }
    if (name == "military_complete_order" && !object) {
        try_add_goal_params(current, "event", "military_complete_order", "event", 1);
        const std::optional<std::int64_t> index = params.find_integer("order_index");
        const vorn_military_board* board = military_board();
        // The order is fetched only when both the index and the board exist. Without it the points
        // goal is skipped, but the completed order has already been counted above. The points go
        // to goals of type "user", a different list from the "event" goals.
        if (const military_order* order = index && board ? board->board_order(*index) : nullptr)
            try_add_goal_params(
                current, "user", "count", "military_points_collect", static_cast<double>(order->military_points));
        return;
    }
    if (name == "sell_barn") {
        // For a sale "item_id" is read as the id of a type, not of an object on the field. The
        // group key found at the top could therefore belong to an unrelated object, which is why
        // nullopt is passed instead.
        const object_info* item = item_id ? find_info(*item_id) : nullptr;
        const std::string* quantity = params.find("quantity");
        if (item && quantity)
            try_add_goal_params(
                current, "event", "sell_barn", item->type_name, to_number(*quantity).value_or(0), std::nullopt);
    }
}

void generated_quests_processor::count_factory(pass& current, const game_object& factory) const
{
    const object_info& info = factory.info();
    const std::optional<std::int64_t> group_key = counting(info).group_key_id;
    // The list is kept because it serves twice: here for the pick itself, by 1, and at the end
    // with the name of each picked resource appended.
    const std::vector<std::string> factory_actions = get_updated_actions(info, "pick_factory");
    for (const std::string& action : factory_actions)
        try_add_goal_params(current, "event", action, info.type_name, 1, group_key);

    const command_params& params = current.command.get_params();
    // The contract is sought in the command first, then in the factory's contract output, then in
    // its fill output. The first hit wins; with none, only the pick of the factory counts.
    const object_info* contract = find_info(params.text("klass"));
    if (!contract)
        contract = find_info(factory.scripting_object().get_contract_output());
    if (!contract)
        contract = find_info(factory.scripting_object().get_output_fill_int());
    if (!contract)
        return;

    std::vector<neighborhood_utils::picked_resource> picked =
        neighborhood_utils::get_picked_resources(contract, factory.id());
    // Empty means that the picked quantities stand as they are. The hotel, airport and slots cases
    // may each set it in that order, and a later case replaces what an earlier one set.
    std::optional<double> coins;
    if (factory.is_object_type(coast_hotel_kind))
        coins = static_cast<double>(counting(info).coins_pick_profit);
    const bool is_flight = contract->kind == airport_transport_contract_kind;
    if (is_flight || contract->kind == coins_airport_transport_contract_kind) {
        double stops = 0;
        // The selling price is the fallback for a contract without a flight record. Its stops then
        // remain 0, so it is handled as a flight without stops.
        double profit = static_cast<double>(contract->cost_sell_game);
        if (const flight_contract_record* flight = get_contract_info(*contract)) {
            stops = flight->stops;
            profit = flight->coins;
        }
        // A flight with stops pays nothing at pick-up: its coins come from the factory itself.
        if (is_flight && factory.is_object_type(airport_transport_factory_kind)) {
            if (stops > 0) {
                profit = 0;
                // The final coins are only written into entries that already exist, so a passenger
                // contract needs a "coins" entry for the factory's profit to land in.
                if (counting(*contract).is_passenger_contract)
                    picked.push_back({"coins", 0});
            }
            // With a contract worth 500 and a factory profit of 120, a flight without stops gives
            // 620, while one with stops gives 120.
            profit += static_cast<double>(get_transport_contract_profit(factory, *contract));
        }
        // The increase is applied last, so it works on the sum of the contract's and the factory's
        // coins. It needs a buff section on the contract, the airport collection and the
        // controller; if one is missing, the profit stays as it is.
        const std::string& section = contract->facet<airport_contract_info>().buff_section_name;
        const unique_building_controller* controller = get_unique_building_controller();
        if (!section.empty() && get_unique_collection_info(airport_collection) && controller)
            profit = controller->increase_airport_contract_productivity(profit, section);
        coins = profit;
    }
    if (get_extra_params_v1(*contract).type == vorn_extra_params_type::extra_params_type_slots)
        coins = static_cast<double>(city_slot_friend_list_controller(factory.id(), contract->type_id).contract_cost());
    // Only "coins" entries are overwritten, as whole numbers; other resources keep the quantity
    // they were picked with.
    if (coins)
        for (neighborhood_utils::picked_resource& resource : picked)
            if (resource.item_type == "coins")
                resource.quantity = to_whole(*coins);

    const std::vector<std::string> contract_actions = get_updated_actions(*contract, "pick_contract");
    for (const std::string& action : contract_actions)
        try_add_goal_params(current, "event", action, contract->type_name, 1, group_key);
    // Each resource is counted once under the contract's type and once under the factory's. With
    // unreplaced actions, 300 picked coins advance "pick_contract_coins" for the contract and
    // "pick_factory_coins" for the factory, both by 300 and both with the factory's group key.
    for (const neighborhood_utils::picked_resource& resource : picked) {
        const auto quantity = static_cast<double>(resource.quantity);
        for (const std::string& action : contract_actions)
            try_add_goal_params(
                current, "event", action + "_" + resource.item_type, contract->type_name, quantity, group_key);
        for (const std::string& action : factory_actions)
            try_add_goal_params(
                current, "event", action + "_" + resource.item_type, info.type_name, quantity, group_key);
    }
}

void generated_quests_processor::try_add_goal_params(pass& current, std::string_view goal_type, std::string_view action,
    std::string_view klass, double count, std::optional<std::int64_t> group_key) const
{
    // The map is keyed by goal type, such as "event" or "user", despite its name; the action is
    // compared entry by entry in the loop.
    const std::vector<goal_entry>* entries = find_in(m_manager->get_goals_by_action_map(), goal_type);
    if (!entries)
        return;
    const bool is_sale = action == "sell_barn";
    for (const goal_entry& entry : *entries) {
        const shared_quest& quest = entry.order_quest;
        // Goals that are already done are skipped so they gather no further counts. The goal index
        // starts at 0, whereas the manager numbers counters from 1, hence the + 1 here and in the
        // callback.
        if (!quest || !m_manager->quest_is_active(quest.get()) ||
            m_manager->check_quest_counter_ready(quest.get(), entry.goal_index + 1))
            continue;
        if (entry.goal.action != action)
            continue;
        // Either match is enough: a goal with a group key still accepts an object outside the
        // group whose class fits.
        if (!group_key_matches(entry.goal, group_key) && !class_matches(entry.goal, klass))
            continue;
        if (!room_matches(entry.goal, current.room))
            continue;
        // A sale repeats the quantity exactly as the command's parameter spells it; the counter
        // itself still advances by the numeric count.
        const std::string count_text = is_sale ? current.command.get_params().text("quantity") : to_text(count);
        // For the first goal of quest 42, a leisure pick of type "cinema" gives
        // "event:pick_leisure:cinema:1:42:0". The index in the text stays zero-based.
        const std::string element =
            fmt::format("{}:{}:{}:{}:{}:{}", goal_type, action, klass, count_text, entry.quest_id, entry.goal_index);
        // The counting methods are const but this call writes the backlog, hence the cast.
        const_cast<generated_quests_processor*>(this)->process_stacktrace_for_command(current, element);
        if (!current.events.empty())
            current.events += ",";
        current.events += element;
        // The count that the answer brings lands beneath the commands sent after this one: one of them run again
        // behind a refusal meets the quest as it stood when it was first processed, and the count is made again on top.
        current.command.append_complete_callback([id = entry.quest_id, goal_number = entry.goal_index + 1, count] {
            framework().cmd_processor().land_outside("a clan quest's count", [id, goal_number, count] {
                // The manager is looked up again because the server's answer arrives later, and it
                // may be gone by then. For the same reason the callback holds copied numbers and
                // no reference to the entry.
                if (generated_quests_manager* manager = framework().find_component<generated_quests_manager>())
                    manager->advance_goal(id, goal_number, count);
            });
        });
        ++current.matches;
    }
}

void generated_quests_processor::process_stacktrace_for_command(const pass& current, const std::string& element)
{
    const std::string identity = command_identity(current.command);
    conlog("Additional processing for command [command_addr = {}]", identity);
    const version_service& versions = framework().version_provider();
    if (!versions.custom_feature_enabled("stacktrace_feature"))
        return;
    std::string stack = get_stack_trace();
    if (is_ios_build() || is_qt_build())
        stack += "\nscript stack:\n" + get_stack_trace();
    const auto report = [&] {
        conlog("Found a logic error");
        if (const std::optional<std::int64_t> id = current.command.get_params().find_integer("cmd_id"); id && *id > 0)
            conlog("Now cmd_id = {}", *id);
        conlog("{}", stack);
        // The backlog is emptied before fail is called, so that happens even if fail does not
        // return.
        m_command_backlog.clear();
        fail("{}", logic_error);
    };
    if (versions.custom_feature_enabled("stacktrace_feature_command_history")) {
        const auto* earlier = find_in(m_command_backlog, identity);
        // A repeat needs all three signs. The serial keeps the second matching goal of one pass
        // from looking like a second pass, and the carried events rule out a new command that
        // merely lies at an old address.
        if (earlier && m_backlog_pass != current.serial && current.carried) {
            conlog("Found prev stacktrace for command [command_addr = {}]", identity);
            int number = 0;
            for (const std::string& trace : *earlier)
                conlog("<{}> {}", ++number, trace);
            report();
        }
        // The first match of a pass replaces the whole backlog; further matches of the same pass
        // leave it alone, so one trace per pass is kept.
        if (!earlier || m_backlog_pass != current.serial) {
            m_command_backlog.clear();
            m_command_backlog[identity].push_back(stack);
            m_backlog_pass = current.serial;
        }
        return;
    }
    if (current.carried && *current.carried == element)
        report();
}

} // namespace city::neighborhood
