/*
 * Checks where the game leads the player when a clan quest goal is tapped. One table test maps
 * actions and classes to the name of a target class without starting a game. The other tests
 * define small building types, place or store them through script steps, show a goal and expect a
 * focus, a window or a journey to another room. Several of them change the state between two
 * goals, so that the next place in the search order gets its turn.
 */
#include "harness/game_test.h"
#include "neighborhood/quests/generated_quests_targets.h"

namespace city::neighborhood {
namespace {

// The fields not named here keep their defaults, so a goal has no rooms and no group key unless a
// helper below adds them.
generated_quest_goal goal(std::string action, std::string klass, std::string mechanic = "")
{
    generated_quest_goal made;
    made.action = std::move(action);
    made.klass = std::move(klass);
    made.mechanic = std::move(mechanic);
    return made;
}

generated_quest_goal room_goal(std::int64_t room)
{
    generated_quest_goal made = goal("pick_house", "event");
    made.room_ids = std::vector<json_value>{json_value(room)};
    return made;
}

generated_quest_goal group_goal(std::string action, std::int64_t group_key)
{
    generated_quest_goal made = goal(std::move(action), "event");
    made.group_key = json_value(group_key);
    return made;
}

class clan_quest_targets : public game_test {
protected:
    // Settles before returning, so that travel and opening windows are over when the test states
    // its expectations.
    void show(const generated_quest_goal& target)
    {
        generated_quests_targets::show_goal_target(&target);
        settle();
    }
};

// The class can outweigh the action: pick_factory_steel leads to the subway train target with the
// class subway_train, but to the factory resource target with event. The last two rows reach the
// fallback: pick_military_base_contract matches only without a resource behind it, and an empty
// action matches no row.
TEST(clan_quest_target_classes, the_first_matching_row_of_the_action_decides)
{
    const std::vector<std::tuple<std::string, std::string, std::string_view>> rows{
        {"house_population_collect", "event", "pick_house_quest_target"},
        {"leisure_tax_collect", "event", "pick_leisure_quest_target"},
        {"pick_contract", "event", "pick_contract_quest_target"},
        {"pick_contract_wood", "event", "pick_contract_resource_quest_target"},
        {"pick_factory_steel", "subway_train", "pick_subway_train_contract_quest_target"},
        {"pick_factory", "event", "pick_factory_quest_target"},
        {"pick_factory_steel", "event", "pick_factory_resource_quest_target"},
        {"count", "military_points_collect", "military_orders_quest_target"},
        {"sell_barn", "event", "sell_barn_quest_target"},
        {"pick_military_base_contract", "event", "pick_military_base_contract_quest_target"},
        {"pick_military_base_factory", "event", "pick_military_base_factory_quest_target"},
        {"pick_station_trains_wood", "event", "pick_regional_station_quest_target"},
        {"send_global_station_trains_passengers", "event", "global_station_quest_target"},
        {"pick_military_base_contract_wood", "event", "defult_pick_target"},
        {"", "event", "defult_pick_target"},
    };
    for (const auto& [action, klass, expected] : rows)
        EXPECT_EQ(generated_quests_targets::target_class_name(goal(action, klass)), expected) << action;
}

TEST_F(clan_quest_targets, an_object_in_a_locked_zone_leads_to_the_zone_unlock_site)
{
    // The mill and zone 4 are tied together by the key "marsh". While the bound is not available,
    // the mill cannot be the target, so the search turns to the placed marsh_bridge_site, which
    // the zone names as its unlock class.
    play(
        R"(type marsh_mill {"type_id": 7101, "kind": "vorn_building_base", "quest_tags": ["marsh_mill"], "field_key": "marsh"}
        type marsh_bridge_site {"type_id": 7102, "kind": "vorn_building_base"}
        config rooms {"0": {"name": "Tarvelund", "zones": {"4": {"bound_key": "marsh", "unlock_build_place_class": "marsh_bridge_site"}}}}
        place marsh_bridge_site
        state {"country": {"map_field": {"bound": [{"id": 4, "room": 0, "field_key": "marsh", "is_available": false}]}}})");
    show(goal("build_marsh_mill", "marsh_mill"));
    play("expect focus marsh_bridge_site");

    // Only the availability changes. The mill has not been built, so the same goal now opens the
    // shop with the mill selected.
    play(
        R"(state {"country": {"map_field": {"bound": [{"id": 4, "room": 0, "field_key": "marsh", "is_available": true}]}}}
        mark)");
    show(goal("build_marsh_mill", "marsh_mill"));
    play("expect widget shop_dlg/selected caption=marsh_mill");
}

TEST_F(clan_quest_targets, a_goal_of_another_location_travels_there_first)
{
    // Room 1 can be entered, so the goal travels there first and then goes on to the houses in the
    // shop.
    show(room_goal(1));
    play(R"(expect trace goto_room room=1 zone=0 center=false
        expect room 1
        expect widget shop_dlg/category caption=houses)");

    // Room 2 is not opened. The player stays in room 1, where the first goal led, and gets the
    // city map instead.
    play(R"(state {"country": {"rooms": {"room": [{"id": 1, "opened": true}, {"id": 2, "opened": false}]}}}
        mark)");
    show(room_goal(2));
    play(R"(expect room 1
        expect opened city_map_dlg)");
}

TEST_F(clan_quest_targets, a_group_key_goes_to_the_field_then_the_storage_then_the_shop)
{
    // Both statues share group key 7200, but only reed_statue has a shop department. The relic has
    // a group of its own and no department.
    play(
        R"(type reed_statue {"type_id": 7201, "kind": "vorn_building_base", "group_key_id": 7200, "shop_department": "decorations"}
        type reed_statue_gold {"type_id": 7202, "kind": "vorn_building_base", "group_key_id": 7200}
        type bog_relic {"type_id": 7301, "group_key_id": 7300}
        set barn reed_statue_gold 1)");
    // No statue stands on the field yet, so the golden one in the storage is found.
    show(group_goal("pick_house", 7200));
    play("expect widget barn_dlg/selected caption=reed_statue_gold");

    // With the storage empty the shop is next, and it selects reed_statue, the one of the group
    // that has a department.
    play("set barn reed_statue_gold 0");
    show(group_goal("pick_house", 7200));
    play(R"(expect widget shop_dlg/category caption=decorations
        expect widget shop_dlg/selected caption=reed_statue)");

    // Group 7300 is neither on the field, nor in the storage, nor in a shop department, so only a
    // text can be shown.
    show(group_goal("pick_house", 7300));
    play("expect text \"Available in\"");

    // A placed member of the group comes before the storage and the shop.
    play("place reed_statue_gold");
    show(group_goal("pick_house", 7200));
    play("expect focus reed_statue_gold");
}

TEST_F(clan_quest_targets, a_coins_goal_goes_to_a_simple_coins_factory_that_is_ready_first)
{
    // The hall makes the same contract as the mills, but its own generated_quest_events keep it
    // from counting as a simple coins factory. It is placed first and is abandoned, so a search
    // that ignored this difference would stop at it.
    play(R"(type bog_rent {"type_id": 7601, "cost_sell_game": 30}
        type bog_mill {"type_id": 7602, "kind": "vorn_factory_base", "superclass_name": "factory", "contracts": ["bog_rent"]}
        type bog_hall {"type_id": 7603, "kind": "vorn_factory_base", "superclass_name": "factory", "contracts": ["bog_rent"],
            "generated_quest_events": {"pick_factory": ["pick_hall"]}}
        place bog_hall id=620 state=abandoned
        place bog_mill id=621 state=standby
        place bog_mill id=622 state=abandoned)");
    // Mill 622 wins over 621 because of its state, although 621 was placed earlier.
    show(goal("pick_contract_coins", "event"));
    play("expect focus bog_mill 622");

    // Now both mills are on standby and the first one, 621, is taken. The hall is still passed
    // over.
    play("set object 622 state=standby\nmark");
    show(goal("pick_factory_coins", "event"));
    play("expect focus bog_mill 621");

    // With no mill left the goal leads to the factories in the shop, even though the hall still
    // stands.
    play("remove 621\nremove 622\nmark");
    show(goal("pick_factory", "event"));
    play("expect widget shop_dlg/category caption=factories");
}

TEST_F(clan_quest_targets, a_tourist_island_site_that_is_found_ends_the_search)
{
    play(R"(type aquapark_place {"type_id": 7791, "kind": "vorn_building_base", "quest_tags": ["aquapark_place"]}
        place aquapark_place)");
    // The placed site is enough for this goal; no window may open after the focus has moved to it.
    show(goal("pick_contract_tourists", "tourist_island_use_tourists", "tourists_island"));
    play(R"(expect focus aquapark_place
        expect not window)");
}

TEST_F(clan_quest_targets, a_material_to_sell_opens_the_storage_at_it)
{
    play(R"(type bog_peat {"type_id": 7501, "quest_tags": ["bog_peat"], "item_type": "inventory"}
        set barn bog_peat 2)");
    // The class of the goal carries the tag of the material, which is how the storage finds the
    // item to select.
    show(goal("sell_barn", "bog_peat"));
    play("expect widget barn_dlg/selected caption=bog_peat");

    // The config links the line bog_peat to bog_base. With the mechanic military_base the same
    // goal goes to that building, although two pieces still lie in the storage.
    play(
        R"(config military_equipment {"bog_forces": {"factory": "bog_works", "base": "bog_base", "lines": [{"line_tag": "bog_peat"}]}}
        type bog_base {"type_id": 7502, "kind": "vorn_building_base", "quest_tags": ["bog_base"]}
        place bog_base
        mark)");
    show(goal("sell_barn", "bog_peat", "military_base"));
    play("expect focus bog_base");
}

} // namespace
} // namespace city::neighborhood
