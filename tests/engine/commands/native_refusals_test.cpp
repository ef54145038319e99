#include "engine/announcements/cross_promo.h"
#include "engine/announcements/event_time_extension.h"
#include "engine/growth.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/sales.h"
#include "engine/native_game.h"
#include "engine/offers/coins_to_gold.h"
#include "engine/offers/sale_controller.h"
#include "engine/quests/goals_controller.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/object_classes.h"
#include "engine/transport/regional_routes.h"
#include "engine/transport/register.h"
#include "engine/transport/ring_road.h"
#include "engine/transport/station.h"
#include "engine/transport/transit.h"
#include "engine/transport/vehicle_contracts.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

class native_refusals : public native_game {
protected:
    void expect_each(std::span<const refusal_case> cases)
    {
        for (const auto& [setup, command, refusal] : cases) {
            if (setup)
                setup();
            expect_refused(command, refusal);
        }
    }

    /// A sale of the shop, of one set of that pack, running from now for a day.
    void start_shop_sale(std::int64_t id, std::string_view pack)
    {
        shop_sale sale;
        sale.info = {.sale_type = "neighborhood_items", .name = "builders' week", .id = id};
        sale.info.buy_objects_sets.push_back({{std::string(pack), sale_buy_info{0.3, -25}}});
        sale.start_time = game().get_server_time_msec();
        sale.end_time = sale.start_time + 86'400'000;
        m_engine.sales().add_sale(std::move(sale));
    }
};

/// The shop's own goods: packs, rights, buildings limited in number or room, and what only a factory makes.
class shop_refusals : public native_refusals {
protected:
    shop_refusals()
    {
        add_type("festive_star", R"({"type_id": 7001, "is_material": true})");
        add_type("star_pack", R"({"type_id": 7002, "is_pseudo": true, "drops": {"create": {"festive_star": 500}}})");
        add_type("lucky_clover", R"({"type_id": 7003, "is_material": true})");
        add_type("clover_pack",
            R"({"type_id": 7004, "is_pseudo": true, "drops": {"create": {"gold": -25, "lucky_clover": 1}}})");
        add_type("tree_points", R"({"type_id": 7005, "is_pseudo": true})");
        add_type("harbour_seal", R"({"type_id": 7101, "item_type": "inventory", "cost_sell_game": 5})");
        add_type("harbour_badge", R"({"type_id": 7102, "item_type": "inventory"})");
        // A material whose id is what a 64-bit id cut to 32 bits would name.
        add_type("lantern_glass", R"({"type_id": 2, "is_material": true})");
        add_type("ferry_dock", R"({"type_id": 7201, "contracts": ["reed_skiff"]})");
        add_type("reed_skiff", R"({"type_id": 7202, "stage_length": 600000})");
        add_type("lamp_workshop",
            R"({"type_id": 7203, "kind": "vorn_building_base", "cost_buy_game": 300, "max_count": 2, "max_count_tag": "fair_factory"})");
        add_type("stall_unlock", R"({"type_id": 7204, "superclass_name": "unlocker", "cost_buy_real": 20})");
        add_type("harbour_gate", R"({"type_id": 7205, "kind": "vorn_building_base", "accessible_rooms": [200]})");
        add_type("harbour_hall", R"({"type_id": 7206, "kind": "vorn_building_base", "accessible_rooms": [200]})");
        add_type(
            "sappers_plot", R"({"type_id": 7207, "kind": "vorn_building_base", "require_unlock": "sappers_rank"})");
        add_type("sappers_line", R"({"type_id": 7208, "kind": "vorn_building_base", "place": "sappers_plot"})");
    }
};

/// The engine's own commands take a count, an index or an id only as a whole number in its range, and a name only
/// when it is that of the record that the command's other parameters point to.
TEST_F(shop_refusals, each_damaged_parameter_is_refused_and_changes_nothing)
{
    // A warehouse page that lists the seal alone.
    m_engine.cmd_processor().add_storage_sale_list(
        [](const object_info& item) { return item.type_name == "harbour_seal"; });
    const refusal_case cases[] = {
        {[&] { game().gold = 100; }, "create klass=star_pack price=-25", "price=-25 is not a whole number from 0 (N)"},
        {{}, "create klass=star_pack price=2.5", "price=2.5 is not a whole number from 0 (N)"},
        // A pack whose contents name the price in gold takes that, and the price sent must still be sound.
        {{}, "create klass=clover_pack price=-25", "price=-25 is not a whole number from 0 (N)"},
        {{}, "create klass=clover_pack price=lots", "price=lots is not a whole number from 0 (N)"},
        {{}, "create klass=star_pack item_id=0", "wrong item_id: 0"},
        {{}, "create klass=star_pack item_id=4.5", "wrong item_id: 4.5"},
        {{}, "create klass=star_pack x=lots y=2", "x=lots is not a whole number (INT)"},
        {[&] { game().set_barn_quantity("star_pack", 2); }, "move_from_barn klass=star_pack item_id=-3",
            "wrong item_id: -3"},
        {[&] { game().set_barn_quantity("harbour_seal", 3); }, "sell_barn klass=harbour_seal item_id=7102 quantity=1",
            "item_id=7102 is not the type id of the type that klass names (klass_type_id)"},
        {{}, "sell_barn klass=harbour_seal item_id=7101.5 quantity=1",
            "item_id=7101.5 is not a whole number from 0 (ID)"},
        {[&] { game().set_barn_quantity("harbour_badge", 1); }, "sell_barn klass=harbour_badge item_id=7102 quantity=1",
            "no warehouse offers harbour_badge for sale"},
        {{}, "ask_material_gift item_id=lots", "item_id=lots is not a whole number from 0 (ID)"},
        {{}, "ask_material_gift item_id=4294967298", "item_id=4294967298 is not the type id of a material (material)"},
        // The ask window lists the materials only: a pack, or a building, is asked of nobody.
        {{}, "ask_material_gift item_id=7002", "item_id=7002 is not the type id of a material (material)"},
        {{}, "ask_material_gift item_id=7205", "item_id=7205 is not the type id of a material (material)"},
        {{}, "ask_material_gift message=please", "item_id is left out: it names the type id of a material (material)"},
    };
    expect_each(cases);
    expect_sent("sell_barn klass=harbour_seal item_id=7101 quantity=1");
    EXPECT_EQ(game().get_barn_items_count_by_type_name("harbour_seal"), 2);
    expect_sent("ask_material_gift item_id=2");
}

/// What the shop would not offer in the state at hand, its command refuses: the player gets nothing for nothing and
/// loses nothing.
TEST_F(shop_refusals, a_purchase_fits_the_state_that_the_shop_offers_it_in)
{
    const refusal_case cases[] = {
        // A contract is put on its factory, never bought as a building to sell.
        {{}, "create klass=reed_skiff x=3 y=3", "reed_skiff is a contract, not a building"},
        // What holds nothing is not sold for a price.
        {[&] { game().gold = 100; }, "create klass=tree_points price=10", "tree_points holds nothing to buy"},
        // A building with a limit is not bought once that many stand, as the shop locks it.
        {[&] {
             game().coins = 1000;
             place("lamp_workshop", R"({"id": 7601, "x": 40, "y": 40})");
             place("lamp_workshop", R"({"id": 7602, "x": 44, "y": 40})");
         },
            "create klass=lamp_workshop x=48 y=40", "lamp_workshop stands at most 2 times"},
        // A right is bought once.
        {[&] { game().set_unlocker("stall_unlock", true); }, "create klass=stall_unlock",
            "stall_unlock is bought already"},
        // A building stands only in the rooms of its type.
        {{}, "create klass=harbour_gate x=3 y=3", "harbour_gate is not built in room 0"},
        {[&] { game().set_barn_quantity("harbour_hall", 1); }, "move_from_barn klass=harbour_hall x=3 y=3",
            "harbour_hall is not built in room 0"},
        // What the storage holds as a material is never placed, nor bought to stand on the field.
        {[&] { game().set_barn_quantity("harbour_seal", 1); }, "move_from_barn klass=harbour_seal x=3 y=3",
            "harbour_seal is no building"},
        {{}, "create klass=harbour_badge x=3 y=3", "harbour_badge is no building"},
        // A line stands on a plot that a rank opens.
        {[&] {
             game().coins = 100000;
             game().gold = 1000;
             game().level = 90;
         },
            "create klass=sappers_line x=4 y=4", "the requirements of sappers_line are not met"},
    };
    expect_each(cases);
    game().set_unlocker("sappers_rank", true);
    expect_sent("create klass=sappers_line x=4 y=4");
}

TEST_F(shop_refusals, a_pack_that_costs_more_gold_than_held_is_money_short_to_its_window)
{
    game().gold = 10;
    // The price on the wire, and the price that the pack's contents name.
    for (const std::string_view line : {"klass=star_pack price=25", "klass=clover_pack price=25"}) {
        SCOPED_TRACE(line);
        const rule_verdict verdict = processor().dry_run(vorn_command::native("create", params_of(line)));
        EXPECT_TRUE(verdict.is_refused_as(refusal_kind::money_short)) << verdict.reason;
    }
    expect_refused("create klass=star_pack price=25", "not enough gold for star_pack");
}

/// What a bubble collects: a rapid-collection house from all the buildings of its zone, a station what it has
/// gathered once its interval has passed, a hub of the ring road its coins.
class collection_refusals : public native_refusals {
protected:
    collection_refusals()
    {
        register_uber_buildings(m_engine);
        register_stations(m_engine);
        register_ring_road(m_engine);
        add_type("residents_office", R"({"type_id": 7301, "kind": "vorn_uber_house_base", "pick_params": ["house"]})");
        add_type("tax_office", R"({"type_id": 7302, "kind": "vorn_uber_house_base", "pick_params": ["leisure"]})");
        add_type("brookfield_halt", R"({"type_id": 7303, "kind": "vorn_station_base", "transport_type": "train",
            "station_tag": "brookfield_halt", "capacity_resource_name": "passengers_capacity",
            "store_resource_name": "passengers_store", "data_resource_name": "passengers",
            "resource_limit": 300, "coins_limit": 600, "minimum_pick_interval": 60000})");
        add_type("sun_hub", R"({"type_id": 7304, "kind": "vorn_city_beltway_base", "station_tag": "ring_sun"})");
        add_type("relay_mast", R"({"type_id": 7305, "kind": "vorn_uber_telecom_base", "coins_limit": 500})");
        m_engine.clock().set_server_time(1700000000 * ms_per_second);
    }
};

TEST_F(collection_refusals, each_damaged_parameter_is_refused_and_changes_nothing)
{
    const refusal_case cases[] = {
        {[&] {
             place("residents_office",
                 R"({"id": 950, "main_resource": 30, "main_resource_limit": 100, "objects": "1,3"})");
         },
            "multi_pick_object item_id=950 items=1,2", "house 950 gathers nothing from 1,2"},
        {{}, "multi_pick_object item_id=950 items=3,3", "house 950 gathers nothing from 3,3"},
        {{}, "multi_pick_object item_id=950 items=1.5", "house 950 gathers nothing from 1.5"},
        {{}, "multi_pick_object item_id=950 items=3", "house 950 gathers from all of 1,3, not from 3"},
        {[&] {
             game().set_resource("passengers_capacity", 100);
             game().set_resource("passengers_store", 90);
             place("brookfield_halt",
                 R"({"id": 901, "current_collected_passenger": 40, "current_collected_coins": 200})");
         },
            "pick item_id=901 resources_to_pick=-5 coins_to_pick=50",
            "resources_to_pick=-5 is not a whole number from 0 (N)"},
        {{}, "pick item_id=901 resources_to_pick=5 coins_to_pick=lots",
            "coins_to_pick=lots is not a whole number from 0 (N)"},
        {[&] { place("sun_hub", R"({"id": 19601, "active": 1, "coins_left": 400})"); },
            "pick item_id=19601 coins_to_pick=2.5", "coins_to_pick=2.5 is not a whole number from 0 (N)"},
    };
    expect_each(cases);
    expect_sent("pick item_id=901 resources_to_pick=5 coins_to_pick=50");
    expect_sent("pick item_id=19601 coins_to_pick=2");
}

/// What a bubble would not offer in the state at hand, its command refuses.
TEST_F(collection_refusals, a_collection_fits_the_state_that_its_bubble_offers_it_in)
{
    const refusal_case cases[] = {
        // The population house gives no more than the city has room for.
        {[&] {
             game().set_resource("max_population_with_tax_rate", 1000);
             game().set_resource("population", 990);
             place("residents_office",
                 R"({"id": 950, "main_resource": 30, "main_resource_limit": 100, "objects": "1,3"})");
             place("tax_office", R"({"id": 952, "main_resource": 40, "main_resource_limit": 100, "objects": "1,3"})");
         },
            "multi_pick_object item_id=950 items=1,3", "house 950 gathers 30 residents for a room of 10"},
        {{}, "multi_pick_object item_id=952", "house 952 gathers from all of 1,3, not from none"},
        // A station is collected as its bubble offers it: not again within its shortest interval, nor without a store.
        {[&] {
             game().set_resource("passengers_capacity", 100);
             place("brookfield_halt",
                 R"({"id": 905, "current_collected_passenger": 40, "current_collected_coins": 200, "last_pick_time": 1699999990})");
         },
            "pick item_id=905 resources_to_pick=5 coins_to_pick=50", "station 905 has nothing to collect now"},
        {[&] {
             answer_object(905, "last_pick_time=1699990000");
             game().set_resource("passengers_capacity", 0);
         },
            "pick item_id=905 resources_to_pick=0 coins_to_pick=50", "station 905 has nothing to collect now"},
        // The tower's bubble collects its whole store.
        {[&] { place("relay_mast", R"({"id": 953, "coins_left": 300})"); }, "pick item_id=953 coins_to_pick=100",
            "tower 953 gives its 300 coins at once, not 100"},
    };
    expect_each(cases);
    expect_sent("pick item_id=953 coins_to_pick=300");
    game().set_resource("passengers_capacity", 100);
    expect_sent("pick item_id=905 resources_to_pick=0 coins_to_pick=50");
    expect_sent("multi_pick_object item_id=952 items=1,3");
}

/// The trains' own windows: the transit window loads a train at its station, the route editor adds each stop that
/// the scheme joins to the one before, over finished ways.
class transport_refusals : public native_refusals {
protected:
    transport_refusals()
    {
        register_stations(m_engine);
        register_regional_routes(m_engine);
        register_transit(m_engine);
        m_engine.object_factory().set_config("regional_routes", json_of(R"({"0": {"max_length": 3, "stations": [
            {"tag": "hub_central", "connected": {"east_halt": [["way_central_east"]],
                "north_halt": [["way_central_north"]], "bay_halt": [["way_central_bay"]]}},
            {"tag": "east_halt", "connected": {"hub_central": [["way_central_east"]], "north_halt": [["way_east_north"]]}},
            {"tag": "north_halt", "connected": {"hub_central": [["way_central_north"]], "east_halt": [["way_east_north"]]}},
            {"tag": "bay_halt", "too_far": true, "connected": {"hub_central": [["way_central_bay"]]}},
            {"tag": "crown_halt", "connected": {}}]}})"));
        add_type("hub_central", R"({"type_id": 7501, "quest_tags": ["hub_central"]})");
        for (const auto& [name, id] :
            {std::pair{"east_halt", 7502}, {"north_halt", 7503}, {"bay_halt", 7504}, {"crown_halt", 7505}})
            add_type(name,
                fmt::format(R"({{"type_id": {}, "kind": "vorn_station_base", "quest_tags": ["{}"],
                "transport_type": "train", "station_tag": "{}", "limit_resource_name": "halt_limit",
                "limits": {{"halt_limit": 1}}}})",
                    id, name, name));
        add_type("comet_train", R"({"type_id": 7506, "kind": "vorn_regional_train_base", "transport_type": "train"})");
        add_type("ore_lump", R"({"type_id": 7511, "is_material": true, "send_cost": 2})");
        add_type("mine_station", R"({"type_id": 7512, "quest_tags": ["mine_station"], "accessible_rooms": [1],
            "transit_resources": ["iron_ingot"]})");
        add_type("iron_ingot", R"({"type_id": 7515, "is_material": true, "parent_resource": "ore_lump"})");
        add_type("silk_bale", R"({"type_id": 7516, "is_material": true, "send_cost": 1, "pick_cost": 4})");
        add_type("reef_flight", R"({"type_id": 7517, "transit_resources": ["ore_lump"], "send_cost": 5})");
        add_type("cargo_plane", R"({"type_id": 7518, "kind": "vorn_transit_vehicle_base",
            "transport_object_type": "plane_object", "capacity": 10, "contract": "reef_flight",
            "transit_station_tag": "cargo_quay"})");
        add_type("reef_port", R"({"type_id": 7519, "quest_tags": ["reef_port"], "transit_resources": ["ore_lump"]})");
        add_type("reef_barge", R"({"type_id": 7520, "kind": "vorn_transit_vehicle_base",
            "transport_object_type": "transit_port_object", "capacity": 10, "send_cost": 5,
            "transit_station_tag": "reef_port"})");
        add_type("mine_train", R"({"type_id": 7513, "kind": "vorn_transit_vehicle_base", "accessible_rooms": [1],
            "transport_object_type": "transit_object", "capacity": 300, "send_cost": 50,
            "transit_station_tag": "mine_station"})");
        add_type("cargo_quay", R"({"type_id": 7514, "quest_tags": ["cargo_quay"]})");
    }

    void set_up_mine()
    {
        game().room_id = 1;
        game().coins = 1000;
        game().set_barn_quantity("ore_lump", 40);
        game().set_barn_quantity("silk_bale", 5);
        place("mine_station", R"({"id": 980})");
        place("mine_train", R"({"id": 981})");
        place("cargo_quay", R"({"id": 982})");
        place("cargo_plane", R"({"id": 983})");
        place("reef_port", R"({"id": 984})");
        place("reef_barge", R"({"id": 985})");
    }
};

TEST_F(transport_refusals, a_load_is_counted_in_whole_units_and_leaves_from_its_own_station)
{
    const refusal_case cases[] = {
        {[&] { set_up_mine(); }, "send_resources vehicle=981 item_id=980 place=0 resources=7511:1.5",
            R"(the load "7511:1.5" is malformed)"},
        {{}, "send_resources vehicle=981 item_id=980 place=0 resources=7511.5:1",
            R"(the load "7511.5:1" is malformed)"},
        {{}, "send_resources vehicle=981 item_id=980 place=-1 resources=7511:1",
            "place=-1 is not a whole number from 0 (N)"},
        // The window loads each resource into one entry.
        {{}, "send_resources vehicle=981 item_id=980 place=0 resources=7511:1,7511:1",
            R"(the load "7511:1,7511:1" is malformed)"},
        // A train leaves from its own station only.
        {{}, "send_resources vehicle=981 item_id=982 place=0 resources=7511:1",
            "object 982 is not the station of vehicle 981"},
        {{}, "send_resources vehicle=981 item_id=977 place=0 resources=7511:1",
            "item_id=977 is not an object of the command's room (room_object)"},
        {{}, "send_contract vehicle=983 contract=7517 item_id=984 resources=7511:1",
            "object 984 is not the airport of vehicle 983"},
        // What the window lists is what the station, the port or the contract deals in; nothing else is loaded.
        {{}, "send_resources vehicle=981 item_id=980 place=0 resources=7516:1",
            "object 980 does not deal in silk_bale"},
        {{}, "send_resources vehicle=981 item_id=980 place=0 resources=7511:1,7516:1",
            "object 980 does not deal in silk_bale"},
        {{}, "send_resources vehicle=985 item_id=984 place=0 resources=7516:1",
            "object 984 does not deal in silk_bale"},
        {{}, "send_contract vehicle=983 contract=7517 item_id=982 resources=7516:1",
            "contract 7517 does not deal in silk_bale"},
        // The window sends the vehicle's own place at its station.
        {{}, "send_resources vehicle=981 item_id=980 place=3 resources=7511:1", "vehicle 981 stands at place 0, not 3"},
    };
    expect_each(cases);
    expect_sent("send_resources vehicle=981 item_id=980 place=0 resources=7511:1");
    EXPECT_EQ(game().get_barn_items_count_by_type_name("ore_lump"), 39);
    EXPECT_EQ(game().get_barn_items_count_by_type_name("iron_ingot"), 1);
    expect_sent("send_resources vehicle=985 item_id=984 place=0 resources=7511:2");
    expect_sent("send_contract vehicle=983 contract=7517 item_id=982 resources=7511:2");
    EXPECT_EQ(game().get_barn_items_count_by_type_name("ore_lump"), 35);
}

/// A station's action sends its bus; what comes of it the server decides, but the station is one of the field. A
/// global station's send and pick name one of its trains, and a plain station has none to name.
TEST_F(transport_refusals, a_bus_leaves_from_a_station_of_the_field)
{
    set_up_mine();
    add_type("globe_terminal", R"({"type_id": 7521, "superclass_name": "train_station_global_terrain_base",
        "transport_type": "train"})");
    place("globe_terminal", R"({"id": 986, "stations": "{\"2\": {\"coins\": 30, \"passengers\": 5}}"})");
    const refusal_case cases[] = {
        {{}, "send_bus item_id=977", "item_id=977 is not an object of the command's room (room_object)"},
        {{}, "send_bus item_id=lots", "item_id=lots is not a whole number from 0 (ID)"},
        {{}, "send_bus", "item_id is left out: it names an object of the command's room (room_object)"},
        {{}, "send_bus item_id=986", "station 986 has no train "},
        {{}, "send_bus item_id=986 object_id=2.5", "object_id=2.5 is not a whole number from 0 (ID)"},
        {{}, "send_bus item_id=986 object_id=4294967298",
            "object_id=4294967298 is not a train of the station that item_id names (station_train)"},
        {{}, "send_bus item_id=980 object_id=2",
            "object_id=2 is not a train of the station that item_id names (station_train)"},
        {{}, "pick_bus item_id=980 object_id=2",
            "object_id=2 is not a train of the station that item_id names (station_train)"},
        {{}, "pick_bus item_id=986 object_id=-2", "object_id=-2 is not a whole number from 0 (ID)"},
    };
    expect_each(cases);
    expect_sent("send_bus item_id=980");
    expect_sent("pick_bus item_id=986 object_id=2");
    EXPECT_EQ(game().coins, 1030);
    expect_refused("pick_bus item_id=986 object_id=2", "train 2 of station 986 has no coins");
}

/// The route editor's own checks: every stop is one that the editor would add, in the order sent.
TEST_F(transport_refusals, a_route_is_one_that_the_editor_would_build)
{
    place("hub_central", R"({"id": 970})");
    place("east_halt", R"({"id": 971})");
    place("north_halt", R"({"id": 901})");
    place("crown_halt", R"({"id": 972})");
    place("bay_halt", R"({"id": 973})");
    place("comet_train", R"({"id": 960})");
    for (const std::string_view way : {"way_central_east", "way_central_bay"})
        game().set_unlocker(way, true);
    const refusal_case cases[] = {
        {{}, "regional_route item_id=960 place=-1 route=east_halt", "place=-1 is not a whole number from 0 (N)"},
        {{}, "regional_route item_id=960 place=0.5 route=east_halt", "place=0.5 is not a whole number from 0 (N)"},
        // The route window sends the train's own place.
        {{}, "regional_route item_id=960 place=2 route=east_halt", "train 960 stands at place 0, not 2"},
        {{}, "regional_route item_id=960 place=0 route=crown_halt", "crown_halt cannot join the route: not connected"},
        {{}, "regional_route item_id=960 place=0 route=bay_halt", "bay_halt cannot join the route: too far"},
        {{}, "regional_route item_id=960 place=0 route=east_halt,east_halt",
            "east_halt cannot join the route: already in it"},
        {{}, "regional_route item_id=960 place=0 route=east_halt,north_halt",
            "north_halt cannot join the route: its ways are not finished"},
        {[&] {
             field().remove_object(901);
             game().set_unlocker("way_east_north", true);
         },
            "regional_route item_id=960 place=0 route=east_halt,north_halt",
            "north_halt cannot join the route: not built far enough"},
    };
    expect_each(cases);
    expect_sent("regional_route item_id=960 place=0 route=east_halt");
}

/// The sales window of the engine's own sales, as the features' window would stand on it.
class sale_window final : public dialog, public sales_materials_params {
    void on_init_dialog() override { view().set_rect({0, 0, 400, 300}); }
};

/// A building whose window sells none of the materials that it lacks.
class unsold_materials_building final : public vorn_building_base {
    std::string get_metro_style_dlg_code() override { return "without_buy_material_dlg"; }
};

/// Sales, offers, depots, upgrades and quests: what their windows send, each checked as the window checks it.
class offer_refusals : public native_refusals {
protected:
    offer_refusals()
    {
        register_sale_controllers(m_engine);
        register_coins_to_gold(m_engine);
        register_vehicle_contracts(m_engine);
        register_event_time_extension(m_engine);
        m_engine.modules().add<sale_window>(sales_materials_dlg_name);
        m_engine.object_factory().set_config("materials_sales", json_of(R"({"sales": [{"id": 57202, "kind": "objects",
            "min_entry_size": 2, "multi_buy": true, "duration": 3600000, "sets": [
                [{"type": "pier_plank", "quantity": 10, "price": 15}], [{"type": "pier_rope", "quantity": 10, "price": 12}],
                [{"type": "pier_plank", "quantity": 25, "price": 30}]]},
            {"id": 57203, "kind": "objects", "min_entry_size": 3, "duration": 3600000, "sets": [
                [{"type": "pier_plank", "quantity": 1, "price": 1}], [{"type": "pier_rope", "quantity": 1, "price": 1}],
                [{"type": "pier_rope", "quantity": 2, "price": 2}]]},
            {"id": 57204, "kind": "objects", "duration": 3600000, "sets": [
                [{"type": "pier_plank", "quantity": 1, "price": 1}], [{"type": "pier_rope", "quantity": 1, "price": 1}]]}]})"));
        add_type("pier_plank", R"({"type_id": 7701, "is_material": true})");
        add_type("pier_rope", R"({"type_id": 7702, "is_material": true})");
        add_type("brick_crate",
            R"({"type_id": 7703, "is_pseudo": true, "drops": {"create": {"gold": -35, "pier_plank": 10}}})");
        add_type("window_glass", R"({"type_id": 7704, "is_material": true, "cost_buy_real": 3})");
        add_type("pier_frame", R"({"type_id": 7705, "materials": {"window_glass": 2}})");
        add_type(
            "bus_depot", R"({"type_id": 7706, "kind": "vorn_bus_depot_base", "contracts": ["city_bus", "night_bus"]})");
        add_type("city_bus", R"({"type_id": 7707, "max_man": 3, "drops": {"put": {"coins": -300}}})");
        add_type("night_bus", R"({"type_id": 7708, "max_man": 3, "drops": {"put": {"coins": -100}}})");
        m_engine.object_classes().add_kind<unsold_materials_building>(
            "unsold_materials_building", "vorn_building_base");
        add_type("ice_bridge",
            R"({"type_id": 7709, "kind": "unsold_materials_building", "materials": {"window_glass": 2}})");
        m_engine.clock().set_server_time(1700000000 * ms_per_second);
    }

    /// The cross promotion with one own offer, "city_tales", paying 10 gold, which the player has done.
    cross_promo_manager& promote_done_offer()
    {
        m_engine.object_factory().set_config("cross_promo", json_of(R"({"offers": [{"offer_id": "city_tales",
            "is_own": true, "rewards": [{"type": "gold", "amount": 10}]}]})"));
        register_cross_promo(m_engine);
        cross_promo_manager& manager = *get_cross_promo_manager();
        manager.complete_offer("city_tales");
        return manager;
    }

    /// The sale's window opens, which starts its controller, and closes again.
    void open_sale(std::string_view id)
    {
        ASSERT_TRUE(m_engine.dialogs().use_opener("show_materials_sale", params_of(fmt::format("id={}", id))));
        settle();
        m_engine.windows().close_all_modals();
        settle();
    }
};

TEST_F(offer_refusals, each_damaged_parameter_is_refused_and_changes_nothing)
{
    const refusal_case cases[] = {
        {[&] {
             game().gold = 500;
             open_sale("57202");
         },
            "buy_sale_sets sale_id=57202 sets=0,0", "set 0 of sale 57202 is named twice"},
        {[&] { start_shop_sale(41, "brick_crate"); }, "buy_sales sale_id=41 sale_index=4294967296",
            "sale_index=4294967296 is not a set of the sale that sale_id names (sale_set)"},
        {{}, "buy_sales sale_id=41 sale_index=0 sale_index=0", "sale 41 has no set 0"},
        {{}, "buy_sales sale_id=41 sale_index=0.5", "sale_index=0.5 is not a whole number from 0 (N)"},
        {{}, "buy_sales sale_id=41 sale_index=1",
            "sale_index=1 is not a set of the sale that sale_id names (sale_set)"},
        {{}, "buy_sales sale_id=42 sale_index=0", "sale_id=42 is not a sale of the shop that has started (shop_sale)"},
        {{}, "buy_sale_sets sale_id=57299 sets=0", "sale_id=57299 is not a materials sale that runs (materials_sale)"},
        {[&] {
             game().set_barn_quantity("window_glass", 2);
             place("pier_frame", R"({"id": 6004})");
         },
            "apply_item_from_barn item_id=6004 quantity=1.5", "quantity=1.5 is not a whole number from 0 (N)"},
        {[&] {
             load(R"("user_id": "1001", "owner_id": "1001", "gold": 500, "coins_to_gold": {"$text": {"time_left": 600,
                 "start_set": "bay_spring", "blocks": [{"block": "harbour", "quantity_set": 1, "state": "lock"}]}})");
         },
            "coins_to_gold_start start_set=bay_summer", "the coins-to-premium action has no start set bay_summer"},
    };
    expect_each(cases);
    expect_sent("coins_to_gold_start start_set=bay_spring");
    expect_sent("buy_sales sale_id=41 sale_index=0");
    expect_sent("buy_sale_sets sale_id=57202 sets=0,2");
}

TEST_F(offer_refusals, a_long_list_of_sale_sets_is_refused_in_proportion_to_its_length)
{
    game().gold = 500;
    open_sale("57202");
    const auto seconds_for = [&](int size) {
        std::string sets = "0";
        for (int set = 1; set < size; ++set)
            sets += "," + std::to_string(set);
        return seconds_of([&] {
            expect_refused("buy_sale_sets sale_id=57202 sets=" + sets, "set 3 of sale 57202 cannot be bought");
        });
    };
    EXPECT_LT(growth_per_item(40000, seconds_for), 3);
}

TEST_F(offer_refusals, a_command_fits_the_state_that_its_window_offers_it_in)
{
    quests_processor().add_definitions(
        json_of(R"({"quests": {"7900001": {"name": "Lighthouse nights", "lifetime": 86400,
        "increase_time": true, "increase_time_cost": 12, "increase_time_seconds": 43200, "active_after_lifetime": true},
        "7900003": {"name": "Lamp oil", "lifetime": 600, "increase_time": true, "increase_time_cost": 12}},
        "events": {"lighthouse_nights": {"quest_event_base": 7900001}}})"));
    const refusal_case cases[] = {
        // The start button is inactive while no specialist is free.
        {[&] {
             game().coins = 1000;
             game().set_resource("specialists", 0);
             game().set_resource_maximum("specialists", 5);
             place("bus_depot", R"({"id": 910})");
         },
            "produce_bus klass=city_bus item_id=910 level=0 specialists=0", "city_bus takes 1 to 3 specialists, not 0"},
        // The depot's window offers its first contract only.
        {{}, "produce_bus klass=night_bus item_id=910 level=0 specialists=1",
            "the depot offers city_bus, not night_bus"},
        // A building whose window has no buy buttons is not sold its materials.
        {[&] {
             game().gold = 100;
             place("ice_bridge", R"({"id": 911})");
         },
            "buy_all_materials item_id=911", "object 911 is not sold its materials"},
        {{}, "buy_all_materials item_id=911 klass=window_glass", "object 911 is not sold its materials"},
        // Extra event time is sold in the event's last day only.
        {[&] {
             quests_processor().start_quest(7900001);
             m_engine.game_state().apply_response(state_node::from_json(
                 "response", json_of(R"({"country": {"quests": {"7900001": {"time_left": 90000}}}})").view()));
         },
            "vorn_quest_increase_event_time quest_id=7900001",
            "the event of quest 7900001 is extended in its last day, not with 90000 s left"},
        // The event window extends its event's base quest, not another quest.
        {[&] { quests_processor().start_quest(7900003); }, "vorn_quest_increase_event_time quest_id=7900003",
            "quest 7900003 is the base of no event"},
        // A quest that the game does not hold has no event to extend.
        {{}, "vorn_quest_increase_event_time quest_id=7900099",
            "quest_id=7900099 is not a quest that the player has under way (active_quest)"},
        // One set is bought at a time, unless the sale has a group buy and enough are selected.
        {[&] {
             game().gold = 500;
             open_sale("57203");
             open_sale("57204");
         },
            "buy_sale_sets sale_id=57204 sets=0,1", "sale 57204 sells no group of 2 sets"},
        {{}, "buy_sale_sets sale_id=57203 sets=0,2", "sale 57203 sells no group of 2 sets"},
    };
    expect_each(cases);
    game().set_resource("specialists", 2);
    expect_sent("produce_bus klass=city_bus item_id=910 level=0 specialists=2");
    expect_sent("buy_sale_sets sale_id=57204 sets=1");
    expect_sent("buy_sale_sets sale_id=57203 sets=0,1,2");
}

TEST_F(offer_refusals, an_offer_pays_once)
{
    game().gold = 100;
    cross_promo_manager& manager = promote_done_offer();
    expect_sent("cross_promo_finish_offer offer_id=city_tales");
    answer("cross_promo_finish_offer");
    settle();
    expect_refused("cross_promo_finish_offer offer_id=city_tales", "offer city_tales has been paid");
    expect_refused("cross_promo_finish_offer offer_id=harbour_tales",
        "offer_id=harbour_tales is not an own offer that is done (done_own_offer)");
    // The manager's own send is refused as well, and its refusal leaves the offer paid.
    for (int attempt = 0; attempt < 2; ++attempt) {
        manager.finish_offer("city_tales");
        settle();
        EXPECT_EQ(m_last_refusal, "refused cross_promo_finish_offer: offer city_tales has been paid");
    }
    EXPECT_THAT(m_sent, testing::IsEmpty());
    EXPECT_EQ(game().gold, 110);
}

TEST_F(offer_refusals, an_offer_that_the_server_refused_to_pay_is_finished_again)
{
    cross_promo_manager& manager = promote_done_offer();
    manager.finish_offer("city_tales");
    answer("cross_promo_finish_offer", false);
    settle();
    m_sent.clear();
    manager.finish_offer("city_tales");
    settle();
    EXPECT_EQ(sent_names(), std::vector<std::string>{"cross_promo_finish_offer"});
}

TEST_F(offer_refusals, a_paid_offer_stays_finished_when_a_refusal_before_it_takes_it_back_and_runs_it_again)
{
    game().gold = 100;
    processor().add_native_command("spend", "", [](const command_params&, local_state& state, delegate_obj_info&) {
        state.gold -= 1;
        return cmd_local_processed_need_send;
    });
    schedule(vorn_command::native("spend"));
    cross_promo_manager& manager = promote_done_offer();
    manager.finish_offer("city_tales");
    answer("spend", false);
    answer("cross_promo_finish_offer");
    settle();
    EXPECT_EQ(game().gold, 110);
    const cross_promo_offer* offer = manager.find_offer("city_tales");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->paid);
    EXPECT_TRUE(offer->finished) << "the manager's mark is not the command's to take";
}

TEST_F(native_refusals, a_goal_is_a_whole_index)
{
    add_type("timber_mill", R"({"type_id": 7801})");
    quests_processor().add_definitions(json_of(R"({"quests": {"7900002": {"name": "Timber!", "auto_complete": false,
        "goals": [{"object_klass": "timber_mill", "object_action": "pick", "count": 3}, {"resource": "fame", "limit": 50}],
        "goal_rewards": {"complete_0": {"coins": 7}}}}})"));
    quests_processor().start_quest(7900002);
    quests_processor().fire_event("timber_mill:pick", 3);
    const refusal_case cases[] = {
        {{}, "quest_goal_complete quest_id=7900002 goal=0.5", "goal=0.5 is not a whole number from 0 (N)"},
        {{}, "quest_goal_complete quest_id=7900002 goal=lots", "goal=lots is not a whole number from 0 (N)"},
        // The quest has two goals: a position past them is refused by the key, each position of a list alike.
        {{}, "quest_goal_complete quest_id=7900002 goal=2",
            "goal=2 is not a goal of the quest that quest_id names (quest_goal_index)"},
        {{}, "quest_goal_complete quest_id=7900002 goal=0 goal=4294967296",
            "goal=4294967296 is not a goal of the quest that quest_id names (quest_goal_index)"},
        {{}, "quest_goal_complete quest_id=7900002 goal=1", "the goal of quest 7900002 is not ready"},
    };
    expect_each(cases);
    expect_sent("quest_goal_complete quest_id=7900002 goal=0");
}

/// A quest command names a quest of the game, and one under way where it acts on the running quest: any other id is
/// refused by its key's kind before the rules look for the quest.
TEST_F(native_refusals, a_quest_command_names_a_quest_of_its_kind)
{
    register_goals_controller(m_engine);
    game().gold = 100;
    quests_processor().add_definitions(json_of(R"({"quests": {"7900005": {"name": "Sweep", "goals": [
        {"object_klass": "event", "object_action": "sweep", "count": 3, "unlock_cost": 4}]},
        "7900006": {"name": "Later", "goals": [{"object_klass": "event", "object_action": "wait", "count": 1}]}}})"));
    quests_processor().start_quest(7900005);
    const refusal_case cases[] = {
        {{}, "quest_complete quest_id=7900099", "quest_id=7900099 is not a quest of the game (quest)"},
        {{}, "quest_goal_complete quest_id=7900099 goal=0",
            "quest_id=7900099 is not a quest that the player has under way (active_quest)"},
        // A quest that the game knows but has not started is not the one the goals' window acts on.
        {{}, "quest_goal_complete quest_id=7900006 goal=0",
            "quest_id=7900006 is not a quest that the player has under way (active_quest)"},
        {{}, "quest_goal_buy quest_id=7900006 goal=0",
            "quest_id=7900006 is not a quest that the player has under way (active_quest)"},
        {{}, "quest_goal_buy quest_id=0 goal=0",
            "quest_id=0 is not a quest that the player has under way (active_quest)"},
        {{}, "quest_goal_buy quest_id=7900005 goal=1",
            "goal=1 is not a goal of the quest that quest_id names (quest_goal_index)"},
        {{}, "quest_goal_buy quest_id=7900005 goal=9223372036854775807",
            "goal=9223372036854775807 is not a goal of the quest that quest_id names (quest_goal_index)"},
    };
    expect_each(cases);
    expect_sent("quest_goal_buy quest_id=7900005 goal=0");
    EXPECT_EQ(game().gold, 96);
}

TEST_F(native_refusals, a_goal_is_sold_only_where_the_quest_window_offers_it)
{
    register_goals_controller(m_engine);
    game().gold = 100;
    quests_processor().add_definitions(json_of(R"({"quests": {"7900004": {"name": "Newcomer", "goals": [
        {"object_klass": "event", "object_action": "tidy_up", "count": 3, "unlock_cost": 4},
        {"object_klass": "event", "object_action": "sign_up", "count": 1, "unlock_cost": 5,
            "button_action": "show_go_to_registration"},
        {"object_klass": "event", "object_action": "name", "count": 1, "unlock_cost": 5,
            "button_action": "show_enter_name"},
        {"object_klass": "event", "object_action": "wave", "count": 1}]}}})"));
    quests_processor().start_quest(7900004);
    const refusal_case cases[] = {
        // Registering and naming oneself are done by the player, not bought.
        {{}, "quest_goal_buy quest_id=7900004 goal=1", "goal 1 of quest 7900004 is not for sale"},
        {{}, "quest_goal_buy quest_id=7900004 goal=2", "goal 2 of quest 7900004 is not for sale"},
        {{}, "quest_goal_buy quest_id=7900004 goal=3", "goal 3 of quest 7900004 is not for sale"},
    };
    expect_each(cases);
    expect_sent("quest_goal_buy quest_id=7900004 goal=0");
    EXPECT_EQ(game().gold, 96);
}

/// The clans' shared room, entered as the engine travels: a member's own clan, whose buildings come by its plan, and
/// another clan, whose room is a member's field to look at.
class clan_room_refusals : public native_refusals {
protected:
    clan_room_refusals()
    {
        m_engine.object_factory().set_config("neighborhood_room", json_of(R"({"max_materials_quantity": 200,
            "materials": ["guild_brick", "guild_beam"], "building_map": {"200": [{"pos": [2, 3], "class": "guild_hall_5"}]}})"));
        add_type("guild_brick", R"({"type_id": 7901, "is_material": true, "cost_buy_real": 2})");
        add_type("guild_beam", R"({"type_id": 7902, "is_material": true, "cost_buy_real": 2})");
        add_type("guild_hall_5", R"({"type_id": 7903, "kind": "vorn_building_base", "accessible_rooms": [200]})");
        add_type("guild_gate_1", R"({"type_id": 7904, "kind": "vorn_clans_buildsite_cycled",
            "superclass_name": "landmark", "accessible_rooms": [200], "last_neighborhood_buildsite": true,
            "materials": {"guild_beam": 4}, "last_stage_skins": [{"name": "gate_skin_1"}, {"name": "gate_skin_2"},
            {"name": "gate_skin_3"}, {"name": "gate_skin_4"}, {"name": "gate_skin_5"}]})");
        add_type("guild_brick_crate",
            R"({"type_id": 7905, "is_pseudo": true, "drops": {"create": {"gold": -35, "guild_brick": 10}}})");
        add_type("guild_tower_1", R"({"type_id": 7906, "kind": "vorn_clans_buildsite_base",
            "superclass_name": "landmark", "accessible_rooms": [200], "progress": 1, "materials": {"guild_brick": 3}})");
        m_engine.clock().set_server_time(1700000000 * ms_per_second);
    }

    /// Into the shared room of the player's own clan, or onto that of another clan as its leader's field.
    void enter_clan_room(std::string_view clan, std::string_view leader = "")
    {
        if (leader.empty())
            m_engine.rooms_api().enter_room(200, {}, {}, {.to = std::string(clan)});
        else
            m_engine.rooms_api().visit_to_friend_and_activate_object(
                leader, 0, 200, 0, {}, {}, {.from = "7", .to = std::string(clan)});
        arrive();
        ASSERT_EQ(game().room_id, 200);
    }
};

/// The clans' room gets its buildings through its plan, and they are the clan's.
TEST_F(clan_room_refusals, the_clan_room_builds_and_sells_nothing_by_hand)
{
    enter_clan_room("7");
    game().coins = 100000;
    game().gold = 100;
    place("guild_gate_1",
        R"({"id": 9310, "x": 20, "y": 20, "replaces": "guild_gate_1", "build_unlocked": false, "skins_idx": 2})");
    game().set_barn_quantity("guild_beam", 4);
    start_shop_sale(41, "guild_brick_crate");
    const refusal_case cases[] = {
        {{}, "create klass=guild_hall_5 x=3 y=3", "guild_hall_5 is built in room 200 only by its plan"},
        {[&] { game().set_barn_quantity("guild_hall_5", 1); }, "move_from_barn klass=guild_hall_5 x=3 y=3",
            "guild_hall_5 is built in room 200 only by its plan"},
        {{}, "sell item_id=9310", "object 9310 of room 200 is the clan's, not for sale"},
        // A locked skin takes no materials, and a skin is reached only by its materials.
        {{}, "apply_item_from_barn item_id=9310", "cycled build is not unlocked 9310"},
        {{}, "buy_all_materials item_id=9310", "cycled build is not unlocked 9310"},
        {{}, "replace item_id=9310", "cycled build is not unlocked 9310"},
        {[&] { answer_object(9310, "build_unlocked=true"); }, "replace item_id=9310",
            "guild_gate_1 still needs materials"},
        // The clan's materials have a storage of their own, which a pack does not overfill.
        {[&] {
             game().set_barn_quantity("guild_brick", 100);
             game().set_barn_quantity("guild_beam", 95);
         },
            "create klass=guild_brick_crate x=-100 y=-100 price=35",
            "guild_brick_crate does not fit the clan's storage: 205 of 200"},
        {{}, "buy_sales sale_id=41 sale_index=0", "sale 41 does not fit the clan's storage: 205 of 200"},
    };
    expect_each(cases);
    expect_sent("apply_item_from_barn item_id=9310");
    EXPECT_EQ(game().get_barn_items_count_by_type_name("guild_beam"), 91);
}

/// Another clan's room is entered as a member's field: it is looked at, and its buildings take none of the player's
/// materials or gold.
TEST_F(clan_room_refusals, another_clans_room_takes_nothing_of_the_player)
{
    enter_clan_room("7");
    place("guild_tower_1", R"({"id": 9900, "x": 14, "y": 6})");
    game().set_barn_quantity("guild_brick", 3);
    game().gold = 100;
    expect_sent("apply_item_from_barn item_id=9900 klass=guild_brick");

    enter_clan_room("9", "3003");
    ASSERT_EQ(m_fields.asked.back().neighborhood_id, "9");
    ASSERT_EQ(game().owner_id, "3003");
    place("guild_tower_1", R"({"id": 9901, "x": 14, "y": 6})");
    const refusal_case cases[] = {
        {{}, "apply_item_from_barn item_id=9901 klass=guild_brick", "not allowed on a friend's field"},
        {{}, "buy_all_materials item_id=9901", "not allowed on a friend's field"},
    };
    expect_each(cases);
}

/// The engine's commands that act on the object that item_id names, each with its own rules.
class named_object_refusals : public native_refusals {
protected:
    named_object_refusals()
    {
        register_engine_transport(m_engine);
        register_uber_buildings(m_engine);
        add_type("oak_mill", R"({"type_id": 7950, "kind": "vorn_building_base"})");
    }
};

/// Every command of the engine whose item_id names the object it acts on: a value that names no object of the room is
/// refused by the key's kind, before the rules, whichever rule the command goes to.
TEST_F(named_object_refusals, an_item_id_that_names_no_object_of_the_room_is_refused_before_the_rules)
{
    place("oak_mill", R"({"id": 9001, "x": 4, "y": 4})");
    const std::string_view commands[] = {
        "put item_id={} klass=oak_mill",
        "pick item_id={}",
        "clean item_id={}",
        "force_build item_id={}",
        "cancel item_id={} klass=oak_mill index=0",
        "apply_item_from_barn item_id={}",
        "replace item_id={}",
        "sell item_id={}",
        "tick item_id={}",
        "run_buff item_id={}",
        "multi_pick_object item_id={} items=oak_mill",
        "regional_route item_id={} place=0 route=a",
        "send_resources item_id={} vehicle=1 place=0 resources=a",
        "send_bus item_id={}",
        "produce_bus item_id={} klass=oak_mill level=0 specialists=0",
        "beltway_build_road item_id={} station_tag=a",
    };
    for (const std::string_view command : commands)
        expect_refused(fmt::format(fmt::runtime(command), 4242),
            "item_id=4242 is not an object of the command's room (room_object)");

    // The mill stands in the city, not in the room the player has gone to.
    m_engine.rooms_api().enter_room(200, {}, {}, {});
    arrive();
    ASSERT_EQ(game().room_id, 200);
    for (const std::string_view command : commands)
        expect_refused(fmt::format(fmt::runtime(command), 9001),
            "item_id=9001 is not an object of the command's room (room_object)");
}

/// A command that runs again after a refusal beneath it finds its object gone with the refused one's change.
TEST_F(named_object_refusals, an_item_id_whose_object_a_refusal_took_back_is_refused_as_the_command_runs_again)
{
    game().coins = 1000;
    expect_sent("create klass=oak_mill x=4 y=4");
    const object_id mill = field().object_ids().back();
    expect_sent(fmt::format("sell item_id={}", mill));
    answer("create", false);
    wait(0);
    EXPECT_TRUE(logged(fmt::format(
        "refused sell as it ran again: item_id={} is not an object of the command's room (room_object)", mill)));
    EXPECT_EQ(find_object(mill), nullptr);
}

} // namespace
} // namespace city
