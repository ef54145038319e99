/*
 * Checks the member table of the clan window: its order, what each row offers, when it is rebuilt,
 * its rating mode and the tooltip that opens from a row. The fixture loads a clan of four and
 * opens the window, and the tests reach rows by index, so they depend on the ranking 2003, 2002,
 * 1001, 2004. Later states replace the clan's data, and requests are followed from the tap through
 * the server's delayed answer to the state of the button or window. The player is 1001, the
 * leader, which decides the actions on offer.
 */
#include "clan_screens.h"
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "neighborhood/panels/ui_neighborhood_user_tooltip.h"
#include "neighborhood/panels/user_table_delegate.h"

namespace city::neighborhood {
namespace {

/// The own clan with a co-leader and two members who have not played lately, one of them saying nothing about it.
class member_table : public clan_screens {
protected:
    // Role 2 is the leader, 1 the co-leader and 0 a plain member. 2002 has no "active" field at
    // all while 2004 says false; the two are ranked differently although both are drawn as
    // inactive.
    member_table()
    {
        play(R"(
state {"country": {"neighborhoods": {"$joined": "7:1699990000", "$text": [
  {"id": 7, "name": "Reed Valley", "level": 10, "exp": 120, "users": {
    "1001": {"role": 2, "level": 20, "active": true, "exp_this_week": 5},
    "2002": {"role": 0, "level": 24, "exp_this_week": 50},
    "2003": {"role": 1, "level": 30, "active": true, "exp_this_week": 50, "mr_this_week": 3},
    "2004": {"role": 0, "level": 11, "active": false}}}]}}}
open show_neighborhood_show_dlg id=7
)");
    }

    // Finds a widget inside one row, counted from 0 in display order; a re-ranking therefore
    // changes which member an index means.
    widget cell(int index, std::string_view tag) { return at(fmt::format("user_table/{}/{}", index, tag)); }
};

// Traced through: 2003 and 2002 both have 50, and 2002 is silent on activity, so the 3 gifts put
// 2003 first. 2002 beats 1001 by 50 to 5, again without activity. 1001 and 2004 both report
// theirs, so the active one stands higher. 2003 shows level 31 although the state says 30, because
// the friend's description wins.
TEST_F(member_table, members_rank_by_activity_then_what_they_gave_and_each_row_offers_what_the_player_may_do)
{
    // Activity counts only between two who both report it; then the week's experience, the gifts and the role.
    // The co-leader is a friend whose full description gives the level.
    const std::array levels{"31", "24", "20", "11"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(cell(row, "number_label").caption(), std::to_string(row + 1));
        EXPECT_EQ(cell(row, "user_level_label").caption(), levels[static_cast<std::size_t>(row)]);
        // The row's tag carries its index, while the number shown to the player starts at 1.
        EXPECT_EQ(at(fmt::format("user_table/{}", row)).tag(), fmt::format("neighborhood_user_cell_{}", row));
    }
    EXPECT_EQ(cell(0, "user_role_label").caption(), "Co-leader");
    EXPECT_EQ(cell(0, "user_role_image").image_name(), "clan_icon_assistant");
    EXPECT_EQ(cell(0, "user_exp_value_label").caption(), "50");
    EXPECT_EQ(cell(0, "neighborhood_cell_widget").color_type(), lumo_substrate_color_type::blue);
    EXPECT_TRUE(cell(0, "actions_button").visible()) << "the leader may kick a co-leader";
    EXPECT_FALSE(cell(0, "request_button").visible());

    // For colour and for the come-back button a silent member is treated like one who reports
    // false, unlike in the ranking, where silence takes activity out of the comparison.
    EXPECT_EQ(cell(1, "neighborhood_cell_widget").color_type(), lumo_substrate_color_type::gray)
        << "a member who says nothing of playing lately counts as inactive";
    // 0.75 has an exact binary form, so comparing for equality holds here.
    EXPECT_EQ(cell(1, "neighborhood_cell_widget").color().r, 0.75);
    EXPECT_TRUE(cell(1, "request_button").visible());
    EXPECT_TRUE(cell(1, "request_button").active());

    // The player's own row is green and offers nothing to do: no actions, no visit and no
    // come-back request to oneself.
    EXPECT_EQ(cell(2, "neighborhood_cell_widget").color_type(), lumo_substrate_color_type::green);
    EXPECT_TRUE(cell(2, "me_label").visible());
    EXPECT_FALSE(cell(2, "actions_button").visible());
    EXPECT_FALSE(cell(2, "goto_button").visible());
    EXPECT_FALSE(cell(2, "request_button").visible());
    EXPECT_EQ(cell(2, "user_role_image").image_name(), "clan_icon_leader");

    EXPECT_EQ(cell(3, "user_role_image").image_name(), "clan_icon_mayor");
    EXPECT_EQ(cell(3, "user_level_label").caption(), "11") << "the member's own level while no description says more";
}

TEST_F(member_table, a_redraw_that_changes_nothing_builds_no_cell_and_a_change_builds_each_cell_once)
{
    const list_widget table(at("user_table"));
    // The counter only grows, so each half of the test compares it with a value taken just before.
    std::int64_t before = table.cells_made();
    neighborhood_manager& manager = *neighborhood_utils::get_neighborhood_manager();
    // Two notices with the same data must cost nothing; rebuilding the rows here would raise the
    // counter.
    manager.show_clans_changed();
    manager.show_clans_changed();
    settle();
    EXPECT_EQ(table.cells_made(), before);

    before = table.cells_made();
    // Only 2004 differs: now active and with 60 for the week. That beats the 50 of 2003 and 2002
    // and moves the last row to the top.
    play(R"(state {"country": {"neighborhoods": {"$joined": "7:1699990000", "$text": [
  {"id": 7, "name": "Reed Valley", "level": 10, "exp": 120, "users": {
    "1001": {"role": 2, "level": 20, "active": true, "exp_this_week": 5},
    "2002": {"role": 0, "level": 24, "exp_this_week": 50},
    "2003": {"role": 1, "level": 30, "active": true, "exp_this_week": 50, "mr_this_week": 3},
    "2004": {"role": 0, "level": 11, "active": true, "exp_this_week": 60}}}]}}})");
    manager.show_clans_changed();
    settle();
    // Four members, four cells: the new state and the notice after it lead to one rebuild
    // together. Two rebuilds would give 8.
    EXPECT_EQ(table.cells_made() - before, 4);
    EXPECT_EQ(cell(0, "user_exp_value_label").caption(), "60") << "the member who came back leads the week";
}

TEST_F(member_table, the_come_back_request_goes_once_and_then_explains_itself)
{
    mark();
    tap(cell(1, "request_button"));
    // The timeout of 86400 seconds is one day; the button's wait in the next test is measured
    // against it.
    play("expect sent neighborhood_send_return_friend_request user_id=1001 member_id=2002 neighborhood_id=7 "
         "expire_timeout=86400");
    play(R"(expect text "Message sended succesfully")");
    // The message has to be closed before the row's button can be tapped again.
    play("tap ok_button");
    EXPECT_FALSE(cell(1, "request_button").active());
    // An inactive button still takes the tap and answers with the reason instead of a second
    // request.
    tap(cell(1, "request_button"));
    play(R"(expect text "You have already send request to return in game current user")");
}

TEST_F(member_table, the_come_back_button_follows_the_request_that_the_player_has_out)
{
    // Out until the server refuses it: then the button offers the request again.
    play("server refuse neighborhood_send_return_friend_request after 1s");
    // The refusal comes after 1s. At 100ms the request still counts as out and blocks the button;
    // about 2.1s in, the refusal has taken it back.
    tap(cell(1, "request_button"));
    play("wait 100ms");
    EXPECT_FALSE(cell(1, "request_button").active());
    play("wait 2s");
    EXPECT_TRUE(cell(1, "request_button").active());

    // Accepted: the button waits until the request has expired, and a state that has none frees it at once.
    tap(cell(1, "request_button"));
    play("wait 100ms\ntap ok_button");
    EXPECT_FALSE(cell(1, "request_button").active());
    // One second past the 86400 of the request, so it has just expired and the button is free with
    // no word from the server.
    play("jump 86401s\nwait 100ms");
    EXPECT_TRUE(cell(1, "request_button").active());
    tap(cell(1, "request_button"));
    // This time no day passes: the server's list of sent requests is empty and replaces the one
    // held by the game, which releases the button.
    play(R"(wait 100ms
tap ok_button
state {"country": {"sent_game_requests": {"request": []}}}
wait 100ms)");
    EXPECT_TRUE(framework().game().sent_game_requests().empty());
    EXPECT_TRUE(cell(1, "request_button").active());
}

TEST_F(member_table, a_leader_kicks_through_the_tooltip_and_the_window_stays_locked_until_it_has_refreshed)
{
    // Row 1 is 2002, a plain member, so the leader is offered both promotions but nothing to undo.
    play("tap user_table/1/actions_button");
    const widget tooltip = framework().windows().desktop().find_child("ui_neighborhood_user_tooltip");
    ASSERT_TRUE(tooltip);
    for (const std::string_view shown : {"kick_section", "make_leader_button", "make_coleader_button", "goto_button"})
        EXPECT_TRUE(tooltip.child(shown).visible()) << shown;
    EXPECT_FALSE(tooltip.child("undo_coleader_button").visible());
    const rectangle button = cell(1, "actions_button").screen_rect();
    const rectangle placed = tooltip.screen_rect();
    // The position is rounded down to a whole unit: a button at 300.6 would put the tooltip's
    // right edge at 300.
    EXPECT_EQ(placed.x + placed.width, std::floor(button.x)) << "its right edge meets the button";

    mark();
    // The delay leaves a stretch between request and answer in which the lock can be seen; without
    // it the window might already be open to input again.
    play("server delay neighborhood_kick 1s");
    tap(tooltip.child("kick_button"));
    // The handle turns false once its widget is gone, so the tooltip's children must not be
    // reached through it after this point.
    EXPECT_FALSE(tooltip) << "the tooltip goes with the confirmation";
    play(R"(expect text "Are you sure you want to exclude Mira Sollen from the state ?")");
    play("tap confirm_button");
    play("expect sent neighborhood_kick user_id=1001 member_id=2002 neighborhood_id=7");
    const window host = framework().windows().find_window("ui_neighborhood_show_dlg");
    EXPECT_FALSE(host.takes_input());
    // 100ms beyond the server's delay, enough for the answer to arrive and the window to refresh.
    wait(1100);
    EXPECT_TRUE(host.takes_input());
}

TEST_F(member_table, a_press_outside_the_tooltip_releases_it_and_one_inside_does_not)
{
    tap(cell(0, "actions_button"));
    const widget tooltip = framework().windows().desktop().find_child("ui_neighborhood_user_tooltip");
    ASSERT_TRUE(tooltip);
    const rectangle inside = tooltip.screen_rect();
    // Touches are sent by point here, because what matters is where the press lands. One unit in
    // from the corner is still inside the tooltip.
    framework().windows().touch({.point = {inside.x + 1, inside.y + 1}, .action = touch_action_press});
    framework().windows().touch({.point = {inside.x + 1, inside.y + 1}, .action = touch_action_release});
    settle();
    EXPECT_TRUE(tooltip);
    // This label must lie clear of the tooltip, or the second press would count as an inside one
    // too.
    const rectangle number = cell(1, "number_label").screen_rect();
    framework().windows().touch({.point = {number.x + 1, number.y + 1}, .action = touch_action_press});
    framework().windows().touch({.point = {number.x + 1, number.y + 1}, .action = touch_action_release});
    settle();
    EXPECT_FALSE(tooltip);
}

TEST_F(member_table, the_rating_mode_puts_participants_above_one_splitter_however_often_it_fills)
{
    // Each entry holds the points and whether the member takes part. 2004 has 12 points but does
    // not take part, and 1001 has no entry; both belong below the splitter, while 2003 belongs
    // above it with 0 points.
    competitions().participants = {{"2002", {30, true}}, {"2003", {0, true}}, {"2004", {12, false}}};
    const list_widget table(at("user_table"));
    auto delegate = create_user_table_delegate({
        .neighborhood = neighborhood_utils::get_neighborhood_manager()->get_own_neighborhood(),
        .parent_dialog = framework().windows().find_window("ui_neighborhood_show_dlg"),
        .user_table = table,
        .show_raiting_exp = true,
    });
    ASSERT_TRUE(delegate);
    table.set_delegate(delegate->as_list_delegate());
    // Filling twice in a row shows that a fill starts afresh; one that appended would leave more
    // than the four members and one splitter counted below.
    delegate->update_data();
    delegate->update_data();
    settle();

    ASSERT_EQ(table.cell_count(), 5);
    EXPECT_EQ(cell(0, "user_exp_value_label").caption(), "30");
    EXPECT_EQ(cell(1, "user_exp_value_label").caption(), "0") << "a participant with no points yet";
    EXPECT_EQ(cell(1, "neighborhood_cell_widget").color_type(), lumo_substrate_color_type::blue);
    EXPECT_TRUE(cell(2, "neighborhood_splitter_widget").visible());
    EXPECT_FALSE(cell(2, "neighborhood_cell_widget").visible());
    // List index and rank part ways after the splitter: index 3 is the third member.
    EXPECT_EQ(cell(3, "number_label").caption(), "3") << "the splitter has no number";
    EXPECT_EQ(cell(3, "neighborhood_cell_widget").color_type(), lumo_substrate_color_type::green);
    EXPECT_EQ(cell(4, "neighborhood_cell_widget").color_type(), lumo_substrate_color_type::gray);
    EXPECT_FALSE(cell(4, "request_button").visible()) << "no come-back requests in the rating mode";
    // One leader, one co-leader and two members. The splitter is not counted, and the second fill
    // has not doubled the sums to 8.
    EXPECT_EQ(delegate->leaders + delegate->co_leaders + delegate->members, 4);
}

TEST_F(member_table, the_tooltip_offers_role_changes_to_the_leader_in_the_members_gender)
{
    // Row 0 is 2003, the co-leader, so the tooltip swaps the promotion for its undoing.
    play("tap user_table/0/actions_button");
    widget tooltip = framework().windows().desktop().find_child("ui_neighborhood_user_tooltip");
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(tooltip.child("undo_coleader_button").visible()) << "the member is a co-leader";
    EXPECT_FALSE(tooltip.child("make_coleader_button").visible());
    EXPECT_EQ(tooltip.child("undo_coleader_button_label").caption(), "Remove him as deputy");
    tap(at("ui_neighborhood_user_tooltip/undo_coleader_button"));
    // Taking a role away puts the orange on cancel, whereas giving one, in the next test, puts it
    // on confirm.
    EXPECT_EQ(at("cancel_button").button_type(), city_theme_button_type::orange);
    play("tap confirm_button");
    // Role 0 makes the co-leader a plain member again.
    play("expect sent neighborhood_change_role member_id=2003 neighborhood_id=7 role=0");
}

TEST_F(member_table, the_tooltip_speaks_in_the_members_gender_and_never_reads_a_name_as_a_choice)
{
    const window host = framework().windows().find_window(ui_neighborhood_show_dlg);
    // The tooltip is built directly and not from a row, so the test can hand it a name that looks
    // like the markup for choosing a form by gender.
    auto* tooltip = create_scriptable_widget<panels::ui_neighborhood_user_tooltip>(ui_neighborhood_user_tooltip, host);
    ASSERT_TRUE(tooltip);
    // The user and the manager are set before set_content, which fills the captions from them. The
    // name offers two forms and the gender is female, so a name read as markup would come out as
    // one of the two.
    tooltip->m_user_data =
        user_data{.user = neighborhood_user{.id = "2004"}, .name = "[sex:Al|Alma]", .gender = vorn_female};
    tooltip->m_neighborhood_manager = neighborhood_utils::get_neighborhood_manager();
    tooltip->set_content();
    const widget view = tooltip->view();
    EXPECT_EQ(view.child("make_coleader_button_label").caption(), "Make her a deputy");
    EXPECT_EQ(view.child("goto_button_label").caption(), "Visit her city");
    tap(view.child("make_coleader_button"));
    EXPECT_EQ(at("confirm_button").button_type(), city_theme_button_type::orange);
    // The name appears character for character, though the buttons' own texts did follow the
    // gender.
    play(R"(expect text "Are you sure you want to assign [sex:Al|Alma] to the position of Lieutenant Governor ?")");
}

// The circle in numbers: 1001 is above 2003 by activity, 2003 above 2002 by 10 to 5, and 2002
// above 1001 by 5 to 0. Such a comparison is no strict weak ordering, which std::sort requires, so
// the ranking has to cope without one.
TEST_F(member_table, an_order_that_goes_round_in_a_circle_still_lists_everyone_once)
{
    // Activity separates the first and the last only; the week's experience separates the others the other way.
    play(R"(
state {"country": {"neighborhoods": {"$joined": "7:1699990000", "$text": [
  {"id": 7, "name": "Reed Valley", "users": {
    "1001": {"role": 2, "active": true, "exp_this_week": 0},
    "2002": {"role": 0, "exp_this_week": 5},
    "2003": {"role": 0, "active": false, "exp_this_week": 10}}}]}}}
back
open show_neighborhood_show_dlg id=7
)");
    // Only the count is checked, since no order of these three satisfies every pair.
    EXPECT_EQ(list_widget(at("user_table")).cell_count(), 3);
}

} // namespace
} // namespace city::neighborhood
