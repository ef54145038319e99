/*
 * Checks the clan's smaller windows: leaving, level-up, message, level picture and offline gifts.
 * Most are opened directly with their parameters, while the level-up window comes through the
 * manager's check and one leave through the clan panel. The tests look at what a window shows,
 * press its button and then see that it closed, sent its request or led on to another window. Two
 * of them also cover a window that must not stay open because something it needs is absent.
 */
#include "clan_screens.h"
#include "engine/model/game.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/neighborhood_hold_repeat.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "neighborhood/panels/ui_neighborhood_level_up_dlg.h"

namespace city::neighborhood {
namespace {

class small_dialogs : public clan_screens {
protected:
    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }
};

TEST_F(small_dialogs, the_leave_window_asks_what_fits_the_players_place_in_the_clan)
{
    // One place in the clan: the members as JSON, a piece of the expected text, and whether
    // leaving is offered.
    struct case_ {
        std::string_view members;
        std::string_view text;
        bool can_leave;
    };
    // A plain member may go, and so may a leader who is alone, at the price of the clan's
    // progress. A leader with others left behind only gets a close button, as a head must be
    // appointed first.
    for (const case_& c : {
             case_{R"("1001": {"role": 0}, "2002": {"role": 2})", "Are you sure you want to leave?", true},
             case_{R"("1001": {"role": 2})", "all progress will be lost", true},
             case_{R"("1001": {"role": 2}, "2002": {"role": 0})", "you will need to appoint a head", false},
         }) {
        SCOPED_TRACE(c.members);
        // In the format string a doubled brace stands for one, so the braces around the members
        // are literal and the single pair between them takes the text.
        play(fmt::format(R"(state {{"country": {{"neighborhoods": {{"$joined": "7:1699990000", "$text": [
            {{"id": 7, "name": "Reed Valley", "users": {{{}}}}}]}}}}}})",
            c.members));
        bool confirmed = false;
        // The callback holds a reference to a local of this loop pass; the window is checked to be
        // gone before that local ends.
        neighborhood_utils::show_leave_neighborhood_dlg([&] { confirmed = true; });
        settle();
        EXPECT_NE(at("leave_text").caption().find(c.text), std::string::npos) << at("leave_text").caption();
        EXPECT_EQ(at("leave_neighborhood_button").visible(), c.can_leave);
        EXPECT_EQ(at("cancel_button").visible(), c.can_leave);
        EXPECT_EQ(at("close_button").visible(), !c.can_leave);
        tap(c.can_leave ? at("leave_neighborhood_button") : at("close_button"));
        // Closing must not run the callback, so it stays false in the third case.
        EXPECT_EQ(confirmed, c.can_leave);
        EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_leave_dlg));
    }
}

TEST_F(small_dialogs, the_panels_leave_button_leaves_after_the_confirmation_and_unlocks_the_window)
{
    play(R"(state {"country": {"neighborhoods": {"$joined": "7:1699990000", "$text": [
        {"id": 7, "name": "Reed Valley", "users": {"1001": {"role": 0}, "2002": {"role": 2}}}]}}})");
    play("open show_neighborhood_show_dlg id=7");
    EXPECT_FALSE(at("edit_neighborhood_button").visible()) << "a member may not change the clan";
    EXPECT_FALSE(at("invite_friends_button").visible());
    EXPECT_TRUE(at("capital_button_small").visible());
    mark();
    play("server delay neighborhood_leave 1s");
    tap(at("leave_neighborhood_button"));
    // The same name, another button: the first tap opened the confirmation, whose own leave button
    // is now the one found.
    tap(at("leave_neighborhood_button"));
    play("expect sent neighborhood_leave");
    const window host = framework().windows().find_window(ui_neighborhood_show_dlg);
    // Locked while the answer is 1s away, and free again 100ms after it.
    EXPECT_FALSE(host.takes_input());
    wait(1100);
    EXPECT_TRUE(host.takes_input());
    EXPECT_TRUE(host.attached()) << "a leave leaves this window open";
}

TEST_F(small_dialogs, the_leave_window_needs_the_clan_quests)
{
    // Plugs the service out. The window then logs the reason and does not open, so the empty
    // callback is not needed.
    m_engine.plug_in<generated_quests_service>(nullptr);
    neighborhood_utils::show_leave_neighborhood_dlg({});
    settle();
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_leave_dlg));
    EXPECT_TRUE(logged("can't get generated_quests_manager"));
}

TEST_F(small_dialogs, the_queued_level_up_window_tells_the_server_as_soon_as_it_shows)
{
    play(R"(string *CityNeighborhoodLevel2Description "")");
    // The player last saw 90 while the clan stands at 120, the value sent below as nd_exp; the
    // check finds level 2 reached in between.
    manager().set_viewed_exp("7", 90);
    mark();
    manager().check_level_up();
    settle();
    ASSERT_TRUE(framework().windows().find_window(ui_neighborhood_level_up_dlg));
    // Nothing has been tapped yet: showing the window is what sends the request, not closing it.
    play("expect sent neighborhood_levelup user_id=1001 nd_id=7 nd_exp=120 only_head=1");
    EXPECT_EQ(at("shield_title_level").caption(), "2");
    EXPECT_EQ(at("title_desc").caption(), "Rarider Ovezu") << "a level without a text of its own";
    EXPECT_EQ(at("art_container").image_name(), "neighborhood_level_up_2");
    tap(at("share_button"));
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_level_up_dlg));
    EXPECT_EQ(panels::picture_name("plain"), "plain");
}

TEST_F(small_dialogs, the_message_window_keeps_its_layouts_texts_for_what_it_is_not_given)
{
    // Only the text is given, so the caption and the button label must come from the layout and
    // not be blanked.
    show_dialog(ui_neighborhood_message_dlg,
        ui_neighborhood_message_params{neighborhood_message_params{.dlg_text = "Only this"}});
    settle();
    EXPECT_EQ(at("dialog_caption").caption(), "State");
    EXPECT_EQ(at("dialog_text").caption(), "Only this");
    EXPECT_EQ(at("confirm_button_label").caption(), "OK");
    tap(at("confirm_button"));
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_message_dlg));

    // Without a message inside the parameters the window logs that and does not stay open.
    show_dialog(ui_neighborhood_message_dlg, ui_neighborhood_message_params{});
    settle();
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_message_dlg));
    EXPECT_TRUE(logged("m_params is nil"));
}

TEST_F(small_dialogs, the_level_window_shows_its_description_and_picture)
{
    show_dialog(ui_neighborhood_level, ui_neighborhood_level_params{"Grown up", "neighborhood_level_info_3"});
    settle();
    EXPECT_EQ(at("description").caption(), "Grown up");
    EXPECT_EQ(at("bg_image").texture_name(), "neighborhood_level_info_3");
}

TEST_F(small_dialogs, offline_gifts_list_one_row_a_gift_shrink_to_them_and_lead_to_the_first_material)
{
    // Up to five gifts the table is as tall as its rows, and from there on it stops growing: 7 on
    // a phone gives 5 * 33 = 165 while the list still holds 7 cells. The first element names the
    // tuple type, which lets the others be plain braces.
    for (const auto& [count, device, rows, row_height] :
        {std::tuple{1, "phone", 1, 33.0}, {5, "tablet", 5, 59.0}, {7, "phone", 5, 33.0}}) {
        SCOPED_TRACE(count);
        play(fmt::format("device {}", device));
        std::vector<offline_gift> gifts(static_cast<std::size_t>(count), offline_gift{"2002", 9002, 12});
        // Only the first gift is the brick, so opening the barn on it shows that the button
        // follows the first row and not a later one.
        gifts.front().item_id = 9001;
        show_dialog(ui_neighborhood_offline_gifts_dlg, ui_neighborhood_offline_gifts_params{gifts});
        settle();
        const list_widget table(at("table"));
        EXPECT_EQ(table.rect().height, rows * row_height);
        EXPECT_EQ(table.cell_height(), row_height);
        EXPECT_EQ(table.cell_count(), count);
        EXPECT_EQ(at("table/0/count_label").caption(), "x12");
        EXPECT_EQ(at("table/0/gift_image").texture_name(), "material_clan_brick");
        EXPECT_EQ(at("table/0/gift_label").caption(), "Clan brick");
        EXPECT_EQ(at("table/0/user_name_label").caption(), "Mira Sollen");
        tap(at("button"));
        play("expect window barn_dlg");
        play("expect text clan_brick selected");
        // Clears the barn away, so that the next pass finds the table and button of its own
        // window.
        framework().windows().close_all_modals();
    }
}

} // namespace
} // namespace city::neighborhood
