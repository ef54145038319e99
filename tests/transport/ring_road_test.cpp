/*
 * Opens the beltway map over a prepared scenario and checks what it shows without a hub, for a
 * finished hub and after its periodic refresh. The last test leaves the window aside and checks
 * the reasons for refusing to build a road.
 */
#include "engine/engine.h"
#include "engine/map/map_windows.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "harness/game_test.h"

namespace city {
namespace {

class ring_road : public game_test {
protected:
    // The framework builds a new fixture for each test, so each one starts from the scenario as
    // written and changes to a hub do not reach the next.
    ring_road() { play("include ../../scenarios/transport/ring_road.steps"); }
};

TEST_F(ring_road, the_map_of_the_city_map_marks_no_hub_and_offers_no_upgrade)
{
    // The null object means that the map is opened for no particular hub.
    show_beltways_map_dlg(nullptr);
    play(R"(expect window beltway_map_dlg
        expect hidden hub_3_marker
        expect visible bottom_panel_2_section
        expect hidden bottom_panel_3_section
        expect hidden upgrade_button
        expect hidden fully_built_label)");
}

TEST_F(ring_road, a_hub_at_its_last_stage_is_fully_built)
{
    show_beltways_map_dlg(m_engine.game().get_field().get_object_by_id(19603));
    play(R"(expect visible hub_4_marker
        expect hidden upgrade_button
        expect text "Hub \"Arena\" is fully built" fully_built_label
        expect visible fully_built_sign)");
}

TEST_F(ring_road, a_refresh_fills_the_tooltips_and_totals_anew_and_leaves_the_rest)
{
    show_beltways_map_dlg(nullptr);
    // The amount set second still reads 100 after 1 second and 200 after 2 more, so the text
    // follows the refresh and not the change. The inactive label and picture stay although active
    // is set to 1, as a refresh leaves them alone.
    play(R"(expect visible tooltip_hub_2/not_active_label
        expect visible hub_2_unactive
        set object 19602 active=1 coins_left=100
        wait 100ms
        expect text "100 /2,500" tooltip_hub_2/progress_label
        expect visible tooltip_hub_2/not_active_label
        expect visible hub_2_unactive
        expect text "500 /8,000" bottom_panel_2_section/progress_label
        set object 19602 coins_left=200
        wait 1s
        expect text "100 /2,500" tooltip_hub_2/progress_label
        wait 2s
        expect text "200 /2,500" tooltip_hub_2/progress_label)");
}

TEST_F(ring_road, a_built_road_or_a_locked_zone_refuses_the_road)
{
    expect_refused("beltway_build_road item_id=19601 station_tag=beltway_solar",
        "beltway_build_road: the road of hub 19601 is built");
    expect_refused("beltway_build_road item_id=19604 station_tag=beltway_geo_vextrum",
        "beltway_build_road: the zone of hub 19604 is locked");
    // No object 19700 is found in the room, so the refusal comes from the check of the argument
    // and has no command name in front.
    expect_refused("beltway_build_road item_id=19700 station_tag=beltway_solar",
        "item_id=19700 is not an object of the command's room (room_object)");
}

} // namespace
} // namespace city
