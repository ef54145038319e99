/*
 * Checks the clan room's own objects: the emblem on the headquarters, the status icon and progress
 * arrow of buildings, the help bubble and the role-dependent unlock panel. The emblem's placement
 * is tested as plain functions of slot and level, without a game. The remaining tests load the
 * shared scenario and either call an object directly or open a window, fetch its module and call
 * that. Several replace the clan's state midway and check that later answers follow it.
 */
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/records/chat_records.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/room/room_objects.h"
#include "neighborhood/room/window/neighborhood_upgrades_page.h"

namespace city::neighborhood {
namespace {

namespace placement = neighborhood_buildsite_emblem;
constexpr std::string_view headquarters = "neighborhood_headquarters_buildsite";

TEST(headquarters_emblem, the_third_copy_climbs_and_shows_from_level_seven)
{
    // Expected place and scale of the third copy at one clan level; scale 0 means it does not
    // show.
    struct row {
        std::optional<int> level;
        vector2 third;
        double third_scale;
    };
    // The two changes come at different levels: at 7 the copy appears at its old height of 418,
    // and from 8 it stands at 487. An unknown level counts as too low. Level 15 shows that nothing
    // changes further up.
    const std::vector<row> rows = {
        {std::nullopt, {100, 418}, 0}, {6, {100, 418}, 0}, {7, {100, 418}, 1}, {8, {100, 487}, 1}, {15, {100, 487}, 1}};
    for (const row& each : rows) {
        EXPECT_EQ(placement::slot_position(placement::fix_emblem_index(3, each.level)), each.third);
        EXPECT_EQ(placement::get_emblem_scale(3, headquarters, each.level), each.third_scale);
        // The first two copies stay where they are at each of these levels.
        EXPECT_EQ(placement::slot_position(placement::fix_emblem_index(1, each.level)), (vector2{282, 134}));
        EXPECT_EQ(placement::slot_position(placement::fix_emblem_index(2, each.level)), (vector2{474, 230}));
        EXPECT_EQ(placement::get_emblem_scale(1, headquarters, each.level), 0.5);
    }
    // For another building the third copy shows at full scale even without a level, so the level
    // rule belongs to the headquarters.
    EXPECT_EQ(placement::get_emblem_scale(3, "another_buildsite", std::nullopt), 1);
    // Slots run from 1 to 3, and a slot on either side gets scale 0.
    EXPECT_EQ(placement::get_emblem_scale(0, headquarters, 9), 0);
    EXPECT_EQ(placement::get_emblem_scale(4, headquarters, 9), 0);
}

class headquarters_table : public game_test {
protected:
    headquarters_table() { play("include ../../../scenarios/neighborhood/clan7.steps"); }
};

TEST_F(headquarters_table, the_emblem_is_the_field_clans_with_its_colours)
{
    // The table stands for no placed building. Its type is set by hand, and the emblem comes from
    // the clan in the game state.
    scriptable_neiborhood_buildsite table;
    table.type = headquarters;
    EXPECT_EQ(table.get_bg_icon(), "clan_avatar_bg_black_3_small");
    EXPECT_EQ(table.get_border_icon(), "clan_avatar_frame_black_1_small");
    EXPECT_EQ(table.get_emblem_icon(), "clan_avatar_icon_black_6_small");
    EXPECT_EQ(table.get_emblem_hue("bg_color"), 196);
    EXPECT_EQ(table.get_emblem_lightness("border_color"), 0.11);
    // A slot outside 1 to 3 gives coordinate 0.
    EXPECT_EQ(table.get_emblem_x(7), 0);
    EXPECT_EQ(table.get_emblem_scale(3), 0) << "a clan of level 2";
    EXPECT_EQ(table.get_default_action(nullptr), action_show_neiborhood_dlg);
    EXPECT_EQ(table.is_single_click_action(action_show_not_enough_level_tooltip), true);
    EXPECT_EQ(table.is_single_click_action(action_pick), false);

    // No tint, and a colour outside the table, are both drawn untinted.
    play(R"(state {"country": {"neighborhoods": {"$text": [{"id": 7, "name": "Reed Valley", "exp": 120,
        "emblem": {"bg_index": -2, "bg_color": -1, "border_color": 9}, "users": {"1001": {"role": 2}}}]}}})");
    // The same table object answers with the new emblem, so nothing may be cached in it. A
    // negative index is spelled out in the icon's name: -2 becomes negative_2.
    EXPECT_EQ(table.get_bg_icon(), "clan_avatar_bg_black_negative_2_small");
    // Untinted means hue -1 with no saturation or lightness, for the colour -1 and for 9 alike.
    EXPECT_EQ(table.get_emblem_hue("bg_color"), -1);
    EXPECT_EQ(table.get_emblem_saturation("bg_color"), std::nullopt);
    EXPECT_EQ(table.get_emblem_hue("border_color"), -1);
    EXPECT_EQ(table.get_emblem_lightness("border_color"), std::nullopt);
}

TEST_F(headquarters_table, a_player_without_a_clan_sees_no_emblem)
{
    play(R"(state {"country": {"neighborhood_id": "", "neighborhoods": {"$text": []}}})");
    scriptable_neiborhood_buildsite table;
    table.type = headquarters;
    EXPECT_EQ(table.get_bg_icon(), "");
    // Without a clan there is no hue at all, which differs from the -1 of an untinted emblem.
    EXPECT_EQ(table.get_emblem_hue("bg_color"), std::nullopt);
    EXPECT_EQ(table.get_emblem_scale(3), 0);
}

TEST_F(headquarters_table, a_room_building_shows_its_icon_while_its_next_stage_can_take_materials)
{
    // The dereferences rely on the scenario to define these three types.
    const object_info& first = *find_info("clan_hall_1");
    const object_info& last_skin = *find_info("clan_gate_1");
    const object_info& finished = *find_info("clan_hall_5");
    EXPECT_EQ(room_building_status_image(first, true), "status_ready_to_build");
    // The same building gives an icon or none by the second argument alone, while a finished one
    // gives none even with true.
    EXPECT_EQ(room_building_status_image(last_skin, true), "status_ready_to_build");
    EXPECT_EQ(room_building_status_image(last_skin, false), "");
    EXPECT_EQ(room_building_status_image(finished, true), "");
}

TEST_F(headquarters_table, a_stage_arrow_is_sized_to_its_share_and_empty_for_a_stage_that_needs_nothing)
{
    const widget arrow = framework().windows().desktop().create_child({0, 0, 80, 20});
    // One part of four of the full width: 80 * 1 / 4 = 20. The full rectangle is passed on each
    // call, so the second does not start from the shrunken arrow.
    set_progress_widget(arrow, {0, 0, 80, 20}, 1, 4);
    EXPECT_EQ(arrow.rect().width, 20);
    // A total of 0 must not reach a division; the width becomes 0.
    set_progress_widget(arrow, {0, 0, 80, 20}, 0, 0);
    EXPECT_EQ(arrow.rect().width, 0);
}

} // namespace
} // namespace city::neighborhood

namespace city::neighborhood {
namespace {

class room_windows_for_the_chat : public game_test {
protected:
    room_windows_for_the_chat() { play("include ../../../scenarios/neighborhood/clan7.steps"); }
};

TEST_F(room_windows_for_the_chat, the_bubble_takes_a_new_own_help_request_only_into_its_hidden_section)
{
    play(R"(
        place neighborhood_headquarters_buildsite id=9330 x=40 y=40
        tap-object 9330
        expect hidden @bubble/info_image_holder
    )");
    // The module belongs to the open bubble, so the headquarters has to be tapped first. The
    // assertion ends the test before a null pointer would be used.
    auto* bubble = framework().windows().find_module<headquarters_help_bubble>(ui_neighborhood_bubble);
    ASSERT_NE(bubble, nullptr);
    chat_message request;
    request.type = message_types::help_request;
    // 1001 is the player, which makes the request an own one.
    request.user_id = "1001";
    request.item_id = 9001;
    request.count = 10;
    request.current = 3;
    bubble->add_help_request(request);
    play(R"(
        expect visible @bubble/info_image_holder
        expect text "3 / 10" @bubble/progress_label
        expect text "Needed: clan brick" @bubble/needed_label
    )");
    // The section is visible now, so the second request is ignored and the text stays at 3 / 10
    // instead of 5 / 10.
    request.current = 5;
    bubble->add_help_request(request);
    play(R"(expect text "3 / 10" @bubble/progress_label)");
}

TEST_F(room_windows_for_the_chat, a_role_change_reaches_the_unlock_panel_of_the_open_window)
{
    // The player starts with role 0 and the gate is locked, so the panel offers to ask for the
    // unlocking.
    play(R"(
        open enter_neighborhood_room id=7
        place clan_gate_1 id=9310 x=20 y=20 replaces=clan_gate_1 build_unlocked=false
        state {"country": {"neighborhoods": {"$text": [{"id": 7, "name": "Reed Valley", "exp": 120,
          "users": {"1001": {"role": 0, "level": 20}, "2002": {"role": 2, "level": 24}}}]}}}
        tap-object 9310
        tap-object 9310
        expect visible apply/ask_unlock_build_button
    )");
    auto* room = framework().windows().find_module<room_building_window>(city_clans_metro_style_dlg);
    ASSERT_NE(room, nullptr);
    // Role 2 brings the button that unlocks. The test loads the new state first, then calls
    // update_role, which reads the role from it.
    play(R"(state {"country": {"neighborhoods": {"$text": [{"id": 7, "name": "Reed Valley", "exp": 120,
          "users": {"1001": {"role": 2, "level": 20}}}]}}})");
    room->update_role();
    play(R"(
        expect visible apply/unlock_build_button
        expect hidden apply/ask_unlock_build_button
    )");
    // A request that ends for another building changes nothing; for this one it brings back what asks.
    play("place clan_gate_1 id=9311 x=60 y=60 replaces=clan_gate_1 build_unlocked=false");
    // The window was opened on 9310, so a call for 9311 must leave its panel as it is.
    room->try_reset_request_on_unlock_skin(*find_object(9311));
    play("expect hidden apply/ask_unlock_build_button");
}

} // namespace
} // namespace city::neighborhood
