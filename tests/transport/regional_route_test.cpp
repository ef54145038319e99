/*
 * Plays through the window in which a train's route is chosen, mostly by scripts that tap widgets
 * and then check captions, visibility and what is sent to the server. The fixture lays out one
 * city whose object ids the tests reuse, and each test adds the stations and finished ways that
 * its case needs. The window is reached by tapping a train, by a direct call when it must lie over
 * another window, or as statistics from a station. The mining tests build their own field instead.
 */
#include "engine/model/field.h"
#include "engine/transport/regional_routes.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city {
namespace {

class regional_route_test : public game_test {
protected:
    // Runs anew for each test. Only the way to haven is finished at the start, and kenroku has no
    // station, so tests that need more place it as 971 or unlock further ways.
    regional_route_test()
    {
        play(R"(place central_station_2 id=970
                place railway_station_brookfield id=901
                place haven_station_1 id=973
                place regional_train_comet id=960
                set unlocker way_central_haven true)");
    }

    // Checks the window as well, so that a failed opening shows up here and not at a later tap.
    void open_editor() { play("tap-object 960\nexpect window regional_route_dlg"); }
};

TEST_F(regional_route_test, a_station_that_cannot_join_the_route_says_why)
{
    // The station is named without its suffix, as the loop adds "_button" to form the widget to
    // tap.
    struct press_case {
        std::string_view setup;
        std::string_view station;
        std::string_view expectation;
    };
    // Three different refusals: kenroku stands at level 1 where level 2 is required, the way to
    // brookfield is not finished, and haven is too far although its way is finished. The cases
    // share one field, so the kenroku station placed first is still there for the other two.
    for (const auto& [setup, station, expectation] :
        {press_case{"place kenroku_station_1 id=971", "kenroku_station",
             "expect window object_required_dlg\nexpect widget name caption=kenroku_station_2\n"
             "expect widget current caption=kenroku_station_1\nexpect widget flags caption=\"0 1\""},
            {"", "railway_station_brookfield",
                "expect window railroad_required_dlg\nexpect widget way caption=way_central_brookfield_north"},
            {"", "haven_station", "expect widget dlg_text caption=\"Station too far\""}}) {
        play(setup);
        open_editor();
        play(fmt::format("tap {}_button\n{}", station, expectation));
        // An explanation left open would lie over the train that the next case has to tap.
        framework().windows().close_all_modals();
    }
}

TEST_F(regional_route_test, ways_show_whether_they_are_finished_and_in_the_route)
{
    // Brookfield can be reached by a north and a south way. Only the south one is finished here,
    // which decides the way selected further down.
    play(R"(set unlocker way_central_brookfield_south true
            set unlocker way_central_kenroku true
            place kenroku_station_2 id=971)");
    open_editor();
    // Finished, out of the route: the plain pictures under an active shader; unfinished: nothing.
    play(R"(expect widget way_central_kenroku_notselected visible=true
            expect widget way_central_kenroku_notselected/shader active=true
            expect widget way_central_kenroku_notselected/shader/way_central_kenroku_part_1 visible=true
            expect widget way_central_kenroku_selected visible=false
            expect widget way_central_brookfield_north_notselected visible=false
            expect widget way_kenroku_brookfield_notselected visible=false)");
    // In the route, by the finished one of the two ways to it.
    play(R"(tap railway_station_brookfield_button
            expect widget way_central_brookfield_south_selected visible=true
            expect widget way_central_brookfield_south_notselected/shader active=false
            expect widget way_central_brookfield_north_selected visible=false
            expect widget railway_station_brookfield_bubble/build visible=true
            expect widget railway_station_brookfield_bubble/prductivity_label_white caption=100%
            expect widget railway_station_brookfield_bubble/tail_right visible=true
            expect widget change_button_label caption=Send)");
}

TEST_F(regional_route_test, the_change_runs_at_once_over_another_window_and_a_tutorial_closes_every_window)
{
    // The train already serves brookfield, so tapping that station takes it out again and the
    // route sent is empty.
    play(R"(set object 960 route=railway_station_brookfield
            set unlocker way_central_brookfield_north true)");
    play("open object_info_msgbox");
    // Called directly because the information window is already open. That window must still be
    // there once the editor has closed.
    show_regional_route_dlg(*field().get_object_by_id(960), false);
    play(R"(expect widget change_button_label caption=Save
            expect widget chnage_route_button active=true
            tap railway_station_brookfield_button
            tap chnage_route_button
            expect not trace action action_regional_route regional_train_comet scheduled
            expect sent regional_route route=
            expect window object_info_msgbox)");
    EXPECT_FALSE(framework().windows().find_window("regional_route_dlg"));
}

TEST_F(regional_route_test, stations_are_named_by_the_servers_short_name_else_their_description)
{
    // With 901 removed, brookfield shows its bubble for a station that is not built. Kenroku shows
    // the same one although a station stands there, since level 1 is not enough.
    play(R"(place kenroku_station_1 id=971
            remove 901)");
    open_editor();
    play(R"(expect widget kenroku_station_bubble/notbuild/station_name caption=Kenroku
            expect widget haven_station_bubble/build visible=true
            expect widget railway_station_brookfield_bubble/notbuild/station_name caption="Brookfield station"
            expect widget royal_station_bubble/notbuild/station_name caption="Royal station")");
}

TEST_F(regional_route_test, in_a_tutorial_the_back_button_keeps_the_window_and_the_change_closes_every_window)
{
    // The information window is opened beneath the editor on purpose: outside a tutorial it
    // outlives the change, here the change has to close it too.
    play(R"(set unlocker way_central_brookfield_north true
            quests {"tutorial": {"59301": {"event": "railway_lesson:wait"}}}
            start-tutorial 59301
            open object_info_msgbox)");
    show_regional_route_dlg(*field().get_object_by_id(960), false);
    play(R"(back
            expect window regional_route_dlg
            tap railway_station_brookfield_button
            expect tutorial_event railway_station_brookfield_button:touch
            tap chnage_route_button
            expect tutorial_event chnage_route_button:touch
            expect sent regional_route route=railway_station_brookfield
            expect not window)");
}

TEST_F(regional_route_test, statistics_explain_a_station_that_is_not_built_and_move_to_any_other)
{
    // Without any kenroku station the dialog names kenroku_station_2 as both required and current,
    // and the flags stay empty. The back step returns to the statistics, where a tap on a built
    // station moves the view to it and closes the window.
    play(R"(action 901 action_show_transport_regional_statistic
            tap kenroku_station_button
            expect window object_required_dlg
            expect widget name caption=kenroku_station_2
            expect widget current caption=kenroku_station_2
            expect widget flags caption=""
            back
            tap central_station_button
            expect focus central_station_2 970
            expect not window)");
    // In the editor the central station's button does nothing.
    open_editor();
    play(R"(tap central_station_button
            expect window regional_route_dlg)");
}

using regional_route_mining = game_test;

// Uses the plain game fixture, so the field holds just what the script places.
TEST_F(regional_route_mining, the_mining_scheme_names_stations_by_their_resource_and_flows_resources)
{
    // The room is set before anything is placed in it. The logistics center counts as selected
    // before any tap, and the route sent names only the station added to it, with the train as
    // item_id.
    play(R"(set room 1
            place mining_logistics_center_1 id=982
            place mining_station_redcliff id=903
            place mining_train_mole id=904
            set unlocker way_logistics_redcliff true
            tap-object 904
            expect window regional_route_dlg
            expect widget passengers_information/title caption="Resource flow"
            expect widget mining_station_saltmarsh_bubble/notbuild/station_name caption=Salt
            expect widget mining_logistics_center_selected visible=true
            tap mining_station_redcliff_button
            tap chnage_route_button
            expect sent regional_route item_id=904 route=mining_station_redcliff)");

    // The second city draws its own scheme, at night.
    play(R"(set room 4
            place regional_train_comet id=905
            tap-object 905
            expect widget gambling_central_station_selected visible=true
            expect widget train_station_goldenblat_bubble/notbuild/station_name caption=Goldenblat
            expect widget way_gambling_goldenblat_notselected visible=false)");
}

} // namespace
} // namespace city
