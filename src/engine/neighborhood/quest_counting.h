#pragma once

#include "engine/model/game_object.h"
#include "support/json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;

// The engine's classes of field objects that clan quest goals tell apart.
constexpr std::string_view beltway_kind = "vorn_city_beltway_base";
constexpr std::string_view leisure_kind = "vorn_leisure_base";
constexpr std::string_view regional_station_kind = "city_transport_regional_station";
constexpr std::string_view factory_kind = "vorn_factory_base";
constexpr std::string_view coast_hotel_kind = "vorn_coast_hotel";
constexpr std::string_view airport_transport_factory_kind = "vorn_airport_transport_factory_base";
// The classes of the airport's flight contracts: a coins flight, and the general one.
constexpr std::string_view coins_airport_transport_contract_kind = "vorn_coins_airport_transport_contract_info";
constexpr std::string_view airport_transport_contract_kind = "vorn_airport_transport_contract_info";

enum class vorn_extra_params_type { extra_params_type_none, extra_params_type_slots };

/// A contract's extra parameters. A slots contract, `"extra_params": {"type": "slots", "slot_costs": [30, 45, 60]}`,
/// is priced by how many friends sit in its factory's slots: the cost for none, one, two..., the last for more.
struct contract_extra_params {
    vorn_extra_params_type type = vorn_extra_params_type::extra_params_type_none;
    std::vector<amount> slot_costs;
};

/// What counting a command towards clan quest goals reads of an object type.
struct quest_counting_info {
    explicit quest_counting_info(json_view source);

    std::optional<amount> extra_coins;         ///< A leisure site's income per collection.
    std::optional<amount> population_increase; ///< A house's population per collection.
    std::string data_resource_name;            ///< The resource that a regional station's pick carries.
    bool is_factory = false;
    std::optional<std::int64_t> group_key_id;
    /// An action name to the actions that stand in for it: "pick_factory" to what the object's picks count as.
    name_map<std::vector<std::string>> generated_quest_events;
    std::string transport_type;         ///< "train" for a global station.
    amount coins_pick_profit = 0;       ///< A coast hotel's coins per pick.
    std::string supported_arms;         ///< The arms type of a military unit.
    std::string field_key;              ///< The zone whose ground the object stands on; empty for any.
    bool is_passenger_contract = false; ///< A flight contract that carries passengers.
    contract_extra_params extra_params;
    /// An airport transport factory's own coins on each of its flight contracts, by contract type name.
    name_map<amount> transport_contract_profit;
};

/// The extra parameters of a contract type.
const contract_extra_params& get_extra_params_v1(const object_info& contract);

/// What an airport transport factory adds of its own to a flight contract's profit; 0 for a contract it lacks.
amount get_transport_contract_profit(const game_object& factory, const object_info& contract);

/// The friends who sit in the slots of a factory with slots contracts. The state's attribute "slot_friends" holds
/// their user ids as a JSON list.
struct slot_friend_list : object_facet<slot_friend_list> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    std::vector<std::string> friends;
};

/// The price of a slots contract in one factory, by the friends in its slots.
class city_slot_friend_list_controller {
public:
    city_slot_friend_list_controller(std::int64_t item_id, object_type_id contract_type_id)
        : m_item_id(item_id), m_contract_type_id(contract_type_id)
    {
    }

    /// 0 without the factory, the contract or its slot costs.
    amount contract_cost() const;

private:
    std::int64_t m_item_id;
    object_type_id m_contract_type_id;
};

/// What a global train station holds for each of its platforms (the command's "object_id"): the coins that a pick of
/// the platform collects and the passengers that a send moves. The state's attribute "stations" holds them as JSON,
/// `{"12": {"coins": 40, "passengers": 6}}`.
struct train_station_stock : object_facet<train_station_stock> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    struct platform {
        amount coins = 0;
        amount passengers = 0;
    };
    std::map<std::int64_t, platform> platforms;
};

/// The class of the global stations, whose trains the station's actions name, each by its "object_id".
constexpr std::string_view global_station_class = "train_station_global_terrain_base";
/// A global station of trains: of that class, and of transport type "train".
bool is_global_train_station(const game_object& station);

namespace misc_functions {
/// "train" for a global station; empty for anything else.
const std::string& get_transport_type_by_info(const object_info& info);
amount get_coins_profit_on_transport_by_station(const game_object& station, std::int64_t platform);

/// The object types of a group key, in the order of the city data.
std::vector<const object_info*> get_objects_info_by_group_key_id(std::int64_t group_key_id);
/// The type name of the factory that makes the contract, the first such factory in the city data; "" when none does.
std::string get_factory_by_contract(std::string_view contract_type_name);
/// A factory makes it.
bool is_contract(const object_info& info);
/// The field objects of a group key, in field order.
std::vector<game_object*> get_objects_by_group_key_id(std::int64_t group_key_id);
/// The shop category of the group's first type that the shop sells; "unknown" when it sells none of them.
std::string get_shop_category_by_group_key_id(std::int64_t group_key_id);
/// The shop at the group's category, with its first type there selected.
void show_objects_in_shop_with_group_key_id(std::int64_t group_key_id);
} // namespace misc_functions

/// What a station sends from one of its platforms.
class city_bus_station_controller {
public:
    explicit city_bus_station_controller(const game_object& station) : m_station(station) {}

    amount get_passengers_to_send(std::int64_t platform) const;

private:
    const game_object& m_station;
};

/// The game's objects of those classes; called once by the engine.
void register_quest_counting_kinds(engine& host);

} // namespace city
