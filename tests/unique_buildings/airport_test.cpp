/*
 * Checks the coin format of the airport upgrade panel and the figures it shows before and after an
 * upgrade. The fixture defines a chain of four airfield stages with their contracts, and one
 * building that raises passenger contracts. The test then moves one airport along the chain and
 * compares the panel at each stage.
 */
#include "harness/game_test.h"
#include "unique_buildings/airport/city_airport_transport_upgrade.h"

namespace city {
namespace {

TEST(airport_coins_test, one_space_stands_before_the_last_three_characters)
{
    struct coins_case {
        double coins;
        std::string_view text;
    };
    // The plus sign counts as a character: 250 becomes "+250", and a space before its last three
    // gives "+ 250". "+40" has just three characters and gets no space, while 1234567 still gets
    // one, not two.
    for (const auto& [coins, text] :
        {coins_case{1500, "+1 500"}, coins_case{10000, "+10 000"}, coins_case{100000, "+100 000"},
            coins_case{250, "+ 250"}, coins_case{40, "+40"}, coins_case{1234567, "+1234 567"}})
        EXPECT_EQ(city_airport_transport_upgrade::format_coins(coins), text) << coins;
}

/// A transport airport whose stages offer plain contracts and flights; one unique building raises passenger
/// contracts by 10 per cent.
class airport_transport_test : public game_test {
protected:
    // The "produce" entries link the stages from field_1 to field_4, so the panel's after side
    // shows the contracts of the next stage. The hangar is placed here because its 10 per cent has
    // to be in force before a panel opens.
    airport_transport_test()
        : game_test(R"(
            type cargo_hangar_x {"type_id": 21850, "description": "Hangar", "contract_productivity_increase": {"passenger_contracts_percent": 10}}
            config unique_collections {"airport_collection": {"buildings": ["cargo_hangar_x"]}}
            type crate {"type_id": 21851, "is_material": true, "cost_sell_game": 20}
            type mail_run {"type_id": 21852, "cost_sell_game": 300, "buff_section_name": "commercial_contracts_percent"}
            type parcel_run {"type_id": 21853, "cost_sell_game": 900}
            type city_hop {"type_id": 21854, "buff_section_name": "passenger_contracts_percent", "flight": {"coins": 700, "stops": 3, "passengers": 20}}
            type coast_hop {"type_id": 21855, "buff_section_name": "passenger_contracts_percent", "flight": {"coins": 600, "stops": 5, "passengers": 12}}
            type freight_run {"type_id": 21856, "buff_section_name": "resources_contracts_percent", "flight": {"coins": 1000, "resource": 40, "resource_type": "crate"}}
            type field_1 {"type_id": 21857, "description": "Airfield", "produce": "field_2", "materials": {"fieldstone": 1}, "contracts": ["mail_run", "parcel_run"],
                "scripts": {"upgrade_panel": "city_airport_transport_upgrade"}}
            type field_2 {"type_id": 21858, "description": "Airfield", "produce": "field_3", "contracts": ["mail_run", "city_hop", "coast_hop"], "materials": {"fieldstone": 1},
                "scripts": {"upgrade_panel": "city_airport_transport_upgrade"}}
            type field_3 {"type_id": 21859, "description": "Airfield", "produce": "field_4", "contracts": ["freight_run"], "materials": {"fieldstone": 1},
                "scripts": {"upgrade_panel": "city_airport_transport_upgrade"}}
            type field_4 {"type_id": 21860, "description": "Airfield"}
            place cargo_hangar_x)")
    {
    }
};

TEST_F(airport_transport_test, each_side_shows_the_best_of_its_contracts)
{
    // Each figure is the best on its own and may come from a different contract. From field_1, the
    // before side takes 900 over 300. After, coast_hop gives 5 stops, and city_hop gives 20
    // passengers and 700 * 1.1 = 770 coins. From field_2, the freight run counts its cargo: 1000 +
    // 40 crates * 20 = 1800, with no passenger increase. It has no stops, so the upper box is
    // hidden. From field_3, the next stage has no contracts, and the three boxes are hidden.
    play(R"(
        place field_1 id=21857
        action 21857 action_show_metro_style apply
        expect widget coins_label_before caption="+ 900"
        expect hidden upper_box_before
        expect hidden lower_box_before
        expect widget upper_label_after caption=5
        expect widget lower_label_after caption=20
        expect widget coins_label_after caption="+ 770"
        expect widget build_image_after shows_loading_indicator=false
        back
        set object 21857 type=field_2
        action 21857 action_show_metro_style apply
        expect widget coins_label_after caption="+1 800"
        expect widget lower_label_after caption=40
        expect widget resource_after texture_name=minig_max
        expect hidden upper_box_after
        back
        set object 21857 type=field_3
        action 21857 action_show_metro_style apply
        expect hidden coins_box_after
        expect hidden upper_box_after
        expect hidden lower_box_after)");
}

} // namespace
} // namespace city
