/*
 * Supplies the numbers and lookups that clan quest counting needs: contract costs and profits,
 * station stock, object groups and the factories behind contracts. Data of an object type sits in
 * its quest_counting_info, while the state of a single object sits in slot_friend_list and
 * train_station_stock, which are parsed from and stored to JSON text in the object's state node.
 * The functions and controllers read both and answer 0, null or a fallback text when something is
 * absent. The registration at the end decides which objects carry the two state facets.
 */
#include "engine/neighborhood/quest_counting.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/state_node.h"
#include "engine/scene/object_classes.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {

// Numbers read with as_integer stay empty when there is none, which keeps a missing group_key_id
// apart from a group numbered 0.
quest_counting_info::quest_counting_info(json_view source)
    : extra_coins(source["extra_coins"].as_integer()), population_increase(source["population_increase"].as_integer()),
      data_resource_name(source["data_resource_name"].text()), is_factory(source["is_factory"].flag()),
      group_key_id(source["group_key_id"].as_integer()), transport_type(source["transport_type"].text()),
      coins_pick_profit(source["coins_pick_profit"].integer()), supported_arms(source["supported_arms"].text()),
      field_key(source["field_key"].text()), is_passenger_contract(source["is_passenger_contract"].flag())
{
    for (const auto& [action, actions] : source["generated_quest_events"].members())
        generated_quest_events.emplace(action, actions.texts());
    // For a type other than "slots" the slot costs are not even read, and the type stays
    // extra_params_type_none.
    if (const json_view extra = source["extra_params"]; extra["type"].text() == "slots") {
        extra_params.type = vorn_extra_params_type::extra_params_type_slots;
        for (const json_view cost : extra["slot_costs"].elements())
            extra_params.slot_costs.push_back(cost.integer());
    }
    for (const auto& [contract, coins] : source["transport_contract_profit"].members())
        transport_contract_profit.emplace(contract, coins.integer());
}

const contract_extra_params& get_extra_params_v1(const object_info& contract)
{
    return contract.facet<quest_counting_info>().extra_params;
}

amount get_transport_contract_profit(const game_object& factory, const object_info& contract)
{
    const amount* coins =
        find_in(factory.info().facet<quest_counting_info>().transport_contract_profit, contract.type_name);
    return coins ? *coins : 0;
}

void slot_friend_list::parse(game_object&, const state_node& node)
{
    // Cleared before the attribute is read, so parsing again replaces the list instead of adding
    // to it, and text that is not JSON leaves it empty.
    friends.clear();
    const std::optional<json_value> listed = json_value::parse(node.get_attribute("slot_friends"));
    if (listed)
        for (const json_view id : listed->view().elements())
            if (const std::string text = id.is_number() ? to_text(id.number()) : id.text(); !text.empty())
                friends.push_back(text);
}

void slot_friend_list::store(const game_object&, state_node& node) const
{
    if (friends.empty())
        return;
    json_value listed = json_value::array();
    for (const std::string& id : friends)
        listed.push(id);
    node.set_attribute("slot_friends", listed.dump());
}

amount city_slot_friend_list_controller::contract_cost() const
{
    const game_object* factory = game().get_field().get_object_by_id(m_item_id);
    const object_info* contract = framework().object_factory().get_object_info_by_type_id(m_contract_type_id);
    if (!factory || !contract)
        return 0;
    const std::vector<amount>& costs = get_extra_params_v1(*contract).slot_costs;
    // Must come before the index below: with no costs, size() - 1 would wrap around to a huge
    // unsigned number.
    if (costs.empty())
        return 0;
    const auto* list = factory->facet<slot_friend_list>();
    // A factory without the facet counts as having no friends seated and so pays the first cost.
    const std::size_t seated = list ? list->friends.size() : 0;
    // With costs 30, 45 and 60, one friend gives index 1 and a price of 45; five friends are
    // capped at index 2 and give 60.
    return costs[std::min(seated, costs.size() - 1)];
}

void train_station_stock::parse(game_object&, const state_node& node)
{
    platforms.clear();
    const std::optional<json_value> stations = json_value::parse(node.get_attribute("stations"));
    if (!stations)
        return;
    for (const auto& [id, stock] : stations->view().members())
        if (const std::optional<std::int64_t> platform = to_integer(id))
            platforms[*platform] = {stock["coins"].integer(), stock["passengers"].integer()};
}

void train_station_stock::store(const game_object&, state_node& node) const
{
    if (platforms.empty())
        return;
    json_value stations = json_value::object();
    for (const auto& [id, stock] : platforms)
        stations.set(
            std::to_string(id), json_value::object().set("coins", stock.coins).set("passengers", stock.passengers));
    node.set_attribute("stations", stations.dump());
}

bool is_global_train_station(const game_object& station)
{
    return station.info().superclass_name == global_station_class &&
        misc_functions::get_transport_type_by_info(station.info()) == "train";
}

namespace misc_functions {

const std::string& get_transport_type_by_info(const object_info& info)
{
    return info.facet<quest_counting_info>().transport_type;
}

amount get_coins_profit_on_transport_by_station(const game_object& station, std::int64_t platform)
{
    const auto* stock = station.facet<train_station_stock>();
    const auto* found = stock ? find_in(stock->platforms, platform) : nullptr;
    // A station without the stock facet and a platform it does not list both give 0, the same
    // answer as for a train with no coins.
    return found ? found->coins : 0;
}

std::vector<const object_info*> get_objects_info_by_group_key_id(std::int64_t group_key_id)
{
    return framework().object_factory().get_objects_info_where(
        [&](const object_info& info) { return info.facet<quest_counting_info>().group_key_id == group_key_id; });
}

std::string get_factory_by_contract(std::string_view contract_type_name)
{
    // Walks the factory types anew on each call, as does is_contract, which relies on the empty
    // result to mean that no factory makes the contract.
    for (const object_info* info : framework().object_factory().get_object_info_by_superclass("factory"))
        if (contains(info->contracts, contract_type_name))
            return info->type_name;
    return "";
}

bool is_contract(const object_info& info)
{
    return !get_factory_by_contract(info.type_name).empty();
}

std::vector<game_object*> get_objects_by_group_key_id(std::int64_t group_key_id)
{
    return game().get_field().get_objects_of_types(
        [&](const object_info& info) { return info.facet<quest_counting_info>().group_key_id == group_key_id; });
}

namespace {

/// The group's first type that the shop sells: one with a shop department.
const object_info* first_in_shop(std::int64_t group_key_id)
{
    for (const object_info* info : get_objects_info_by_group_key_id(group_key_id))
        if (!info->shop_department.empty())
            return info;
    return nullptr;
}

} // namespace

std::string get_shop_category_by_group_key_id(std::int64_t group_key_id)
{
    const object_info* info = first_in_shop(group_key_id);
    return info ? info->shop_department : "unknown";
}

void show_objects_in_shop_with_group_key_id(std::int64_t group_key_id)
{
    // Uses the same first type as get_shop_category_by_group_key_id, so both agree on the
    // category. They differ when nothing is for sale: the shop opens at "all" with no type
    // selected, while the other answers "unknown".
    const object_info* info = first_in_shop(group_key_id);
    framework().dialogs().show_shop_dialog_with_category(
        info ? std::string_view(info->shop_department) : "all", info ? std::string_view(info->type_name) : "");
}

} // namespace misc_functions

amount city_bus_station_controller::get_passengers_to_send(std::int64_t platform) const
{
    const auto* stock = m_station.facet<train_station_stock>();
    const auto* found = stock ? find_in(stock->platforms, platform) : nullptr;
    // The send_bus command sets a global station's count to 0, so read the number before that
    // command runs.
    return found ? found->passengers : 0;
}

void register_quest_counting_kinds(engine& host)
{
    // Goes by transport type alone, while is_global_train_station also asks for the class; having
    // stock does not by itself make a station global.
    host.game().get_field().add_facet<train_station_stock>(
        [](const object_info& info) { return info.facet<quest_counting_info>().transport_type == "train"; });
    host.game().get_field().add_facet<slot_friend_list>([](const object_info& info) {
        // One slots contract among the type's contracts is enough for the facet. A contract name
        // that resolves to no type is passed over.
        return std::ranges::any_of(info.contracts, [](const std::string& name) {
            const object_info* contract = framework().object_factory().get_object_info_by_type_name(name);
            return contract && get_extra_params_v1(*contract).type == vorn_extra_params_type::extra_params_type_slots;
        });
    });
    auto& classes = host.object_classes();
    classes.add_kind<vorn_building_base>(leisure_kind, "vorn_building_base");
    classes.add_kind<vorn_building_base>(regional_station_kind, "vorn_building_base");
    classes.add_kind<vorn_building_base>(factory_kind, "vorn_building_base");
    // This kind and the next name factory_kind, added just above, where the others name the plain
    // building base.
    classes.add_kind<vorn_building_base>(coast_hotel_kind, factory_kind);
    classes.add_kind<vorn_building_base>(airport_transport_factory_kind, factory_kind);
    // A regional station's pick carries its cargo under the name of the station's resource.
    host.cmd_processor().add_key_family("station_cargo", [](const command_params& params) {
        const game_object* station = find_named_object(params);
        // The branches differ in type, so the conditional yields a std::string copy, which the
        // const reference keeps alive to the end of the lambda. No object, another kind of object
        // or an empty resource name all end in an empty key list.
        const std::string& resource = station && station->is_object_type(regional_station_kind)
            ? station->info().facet<quest_counting_info>().data_resource_name
            : "";
        return resource.empty() ? std::vector<std::string>{} : std::vector<std::string>{resource};
    });
}

} // namespace city
