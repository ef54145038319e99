/*
 * Checks the clan information panel: which buttons it shows, where it places them, which are held
 * back, and how an open window follows changes. Most tests open the window for a clan, change the
 * game underneath it, then look at widgets found by tag inside the panel. A wait lets the open
 * window take up a change, and leaving the wait out tests what a tap does on buttons drawn
 * earlier. The fixtures build on one another: the own clan 7, a player without a clan who may join
 * others, and the first clan version, whose setting is passed in before the scenario is played.
 */
#include "clan_screens.h"
#include "engine/model/game.h"
#include "engine/platform/requests.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/ui_neighborhood_info.h"
#include "neighborhood/panels/user_table_delegate.h"

namespace city::neighborhood {
namespace {

// Inherits the constructors so that a derived fixture can hand over preparation steps.
class info_panel : public clan_screens {
protected:
    using clan_screens::clan_screens;

    // The tag is looked up inside the panel's place, so a widget with the same tag elsewhere in
    // the window is not picked up.
    widget shown(std::string_view tag) { return at(fmt::format("neighborhood_info_widget_place/{}", tag)); }
};

TEST_F(info_panel, the_own_clans_buttons_line_up_to_the_left_of_the_last_one_placed)
{
    play("open show_neighborhood_show_dlg id=7");
    const std::array<std::string_view, 4> placed{"capital_button_medium", "invite_friends_button",
        "edit_neighborhood_button", "leave_neighborhood_button_small"};
    for (const std::string_view tag : placed)
        EXPECT_TRUE(shown(tag).visible()) << tag;
    EXPECT_FALSE(shown("join_neighborhood_button").visible());
    EXPECT_FALSE(shown("leave_neighborhood_button").visible()) << "one who may invite has the small one";
    // Each button moves left by the width of every one placed after it, and the gap.
    EXPECT_EQ(shown("leave_neighborhood_button_small").rect().x, 740);
    // Works out to 530, 320 and 110. These three start from 660: the leave button pushes the edit
    // button by 130, the edit button pushes the invite button by a further 210, and the invite
    // button pushes the capital button by another 210.
    EXPECT_EQ(shown("edit_neighborhood_button").rect().x, 660 - 130);
    EXPECT_EQ(shown("invite_friends_button").rect().x, 660 - 130 - 210);
    EXPECT_EQ(shown("capital_button_medium").rect().x, 660 - 130 - 210 - 210);
}

TEST_F(info_panel, a_change_that_the_own_clans_buttons_do_not_show_leaves_their_taps_as_they_are)
{
    // The player's level passes the clan's own below it: only another clan's buttons would show that.
    play("set level 5\nopen show_neighborhood_show_dlg id=7");
    // Set directly, with no wait before the tap. The tap must open the edit window and not be
    // spent on redrawing buttons that would look the same.
    framework().game().level = 12;
    tap(shown("edit_neighborhood_button"));
    play("expect window ui_neighborhood_create_dlg");
}

TEST_F(info_panel, a_host_may_show_the_competition_points_and_the_unseen_emblems_mark)
{
    competitions().clan_rating = 12500;
    competitions().unseen_emblem = true;
    play("open show_neighborhood_show_dlg id=9");
    ui_neighborhood_info& panel = *get_ui_neighborhood_info();
    const widget place = at("neighborhood_info_widget_place");
    // Fills the panel the way a host window would, with its own parameters, over the content that
    // the open window already drew.
    auto params = std::make_shared<ui_neighborhood_info_params>();
    params->active_neighborhood = neighborhood_utils::get_neighborhood_manager()->get_neighborhood_info("9", true);
    params->show_raiting_exp = true;
    panel.update_content(place, params);
    // The competition's 12500 takes the place of the clan's own experience and is shortened for
    // display.
    EXPECT_EQ(shown("neighborhood_exp_info_label").caption(), "12.5K");
    EXPECT_EQ(shown("neighborhood_exp_caption_label").caption(), "Competition expirience");
    EXPECT_TRUE(shown("uniq_emblem_item_alert").visible());
    EXPECT_TRUE(shown("join_neighborhood_button").visible()) << "a public clan";
    EXPECT_FALSE(shown("join_neighborhood_button").active()) << "the player has a clan";
    // An inactive button still takes the tap and answers it with the reason.
    tap(shown("join_neighborhood_button"));
    play(R"(expect text "You can not join a new neighborhood until you will not leave the current")");
}

TEST_F(info_panel, a_button_is_placed_once)
{
    play("open show_neighborhood_show_dlg id=7");
    ui_neighborhood_info& panel = *get_ui_neighborhood_info();
    // Fresh parameters start with an empty list of buttons, apart from the list used when the
    // window was opened.
    ui_neighborhood_info_params params;
    const widget leave = shown("leave_neighborhood_button_small");
    const widget edit = shown("edit_neighborhood_button");
    panel.add_button(edit, &params);
    // Read after the edit button is placed and before the leave button is, so that the leave
    // button's push alone is measured.
    const double edit_x = edit.rect().x;
    panel.add_button(leave, &params);
    // The second call must do nothing. Were it to count, the edit button would stand 260 to the
    // left instead of 130, and the list would hold three.
    panel.add_button(leave, &params);
    EXPECT_EQ(params.buttons_array.size(), 2U);
    EXPECT_EQ(edit.rect().x, edit_x - 130) << "moved once";
}

TEST_F(info_panel, an_invitation_opens_a_clan_whatever_the_players_level_while_it_has_room)
{
    // The player is in no clan, below the level of two clans that each invited him.
    play(R"(
set level 5
state {"country": {"neighborhoods": {"$text": [
  {"id": 14, "name": "Hill Guard", "level": 10, "access_type": 1, "users": {"3004": {"role": 2}}},
  {"id": 15, "name": "Quiet Lake", "level": 10, "access_type": 2, "users": {"3005": {"role": 2}}}]}}}
)");
    requests_controller& requests = framework().requests();
    // The ids r14 and r15 differ, so accepting one invitation leaves the other in place.
    for (const std::string_view id : {"14", "15"})
        requests.add_request(
            {fmt::format("r{}", id), "neighborhood_invite_request", "3004", {{"neighborhood_id", std::string(id)}}});

    play("open show_neighborhood_show_dlg id=14");
    // Clan 14 takes requests, and without the invitation this is where its request button would
    // be.
    EXPECT_FALSE(shown("neighborhood_join_request_button").visible()) << "an invitation takes the request's place";
    EXPECT_TRUE(shown("neighborhood_commit_invite_button").active());
    EXPECT_FALSE(shown("not_require_bg").visible());
    play("back");

    play("open show_neighborhood_show_dlg id=15");
    EXPECT_TRUE(shown("neighborhood_commit_invite_button").visible()) << "a private clan that invited him";
    EXPECT_FALSE(shown("not_require_bg").visible());
    tap(shown("neighborhood_commit_invite_button"));
    // Two invitations were added, and accepting clan 15's uses up one.
    EXPECT_EQ(requests.requests_by_name("neighborhood_invite_request").size(), 1U) << "accepted";
}

/// A player at level 12 without a clan, who knows the public clan 12 and the clan 14 that takes requests.
class clan_to_join : public info_panel {
protected:
    // Level 12 passes the 10 that both clans ask for, so the level does not hold any button back.
    // Both clans have two members, which the tests use to fill them.
    clan_to_join()
    {
        play(R"(set level 12
state {"country": {"neighborhoods": {"$text": [
  {"id": 12, "name": "Open Meadow", "level": 10, "access_type": 0, "users": {"3003": {"role": 2}, "3005": {}}},
  {"id": 14, "name": "Hill Guard", "level": 10, "access_type": 1, "users": {"3004": {"role": 2}, "3006": {}}}]}}}
)");
    }

    // The request's id is r14 whatever clan is passed, and a test withdraws the invitation by that
    // id.
    void invite_from(std::string_view id)
    {
        framework().requests().add_request(
            {"r14", "neighborhood_invite_request", "3004", {{"neighborhood_id", std::string(id)}}});
    }
};

TEST_F(clan_to_join, a_clan_that_fills_up_while_its_window_is_open_shows_its_buttons_held_back_and_says_why)
{
    struct offer {
        std::string_view clan;
        std::string_view button;
    };
    for (const offer each :
        {offer{"12", "join_neighborhood_button"}, offer{"14", "neighborhood_join_request_button"}}) {
        SCOPED_TRACE(each.button);
        play(fmt::format("open show_neighborhood_show_dlg id={}", each.clan));
        EXPECT_TRUE(shown(each.button).active());
        // The clan is filled by lowering the limit to its two members, which leaves the clan's own
        // record unchanged. The wait gives the open window time to notice.
        play(R"(config clans {"max_users": 2}
wait 100ms)");
        EXPECT_EQ(shown("neighborhood_users_info_label").caption(), "2/2");
        EXPECT_FALSE(shown(each.button).active());
        // Set before the tap, so that the check for sent commands covers this tap and not what
        // opening the window may have sent.
        mark();
        tap(shown(each.button));
        play(R"(expect text "The state is full"
tap ok_button
expect not sent)");
        // Besides checking that the button comes back, this restores the room that the next clan
        // in the loop needs.
        play(R"(config clans {"max_users": 30}
wait 100ms)");
        EXPECT_TRUE(shown(each.button).active()) << "room again";
        play("back");
    }
}

TEST_F(clan_to_join, the_request_button_waits_while_the_request_is_out_and_offers_it_again_once_it_has_expired)
{
    play("open show_neighborhood_show_dlg id=14");
    tap(shown("neighborhood_join_request_button"));
    play(R"(expect sent neighborhood_send_join_request neighborhood_id=14
tap confirm_button)");
    EXPECT_FALSE(shown("neighborhood_join_request_button").active());
    // 86401 seconds is one second more than a day, 24 * 3600 = 86400, so the request has just run
    // out.
    play("jump 86401s");
    EXPECT_TRUE(shown("neighborhood_join_request_button").active());
    // Without the mark, the expectation below could be met by the first request instead of the new
    // one.
    mark();
    tap(shown("neighborhood_join_request_button"));
    play("expect sent neighborhood_send_join_request neighborhood_id=14");
}

TEST_F(clan_to_join, a_tap_on_a_button_whose_clan_has_changed_since_it_was_drawn_redraws_it_and_sends_nothing)
{
    play("open show_neighborhood_show_dlg id=14");
    neighborhood_manager& manager = *neighborhood_utils::get_neighborhood_manager();
    // A copy of the cached record, so the cache does not see the added members until it is updated
    // below.
    neighborhood_info full = *manager.get_neighborhood_info("14", true);
    // Adds 28 members, numbered 2 to 29, to the two already there, which makes the 30 that fill
    // the clan.
    for (int member = 2; member < 30; ++member)
        full.users[std::to_string(5000 + member)] = {};
    manager.cache().try_update_cached_neighborhood_info(full, true);
    mark();
    // No wait comes between the update and this tap, so the button is still drawn as it was when
    // the clan had room. The tap itself has to find that out.
    tap(shown("neighborhood_join_request_button"));
    play(R"(expect not sent
expect not text "Internet connection is required.")");
    // The tap ends in a redraw and not in a refusal, so no reason is given to the player.
    EXPECT_EQ(last_refusal(), "");
    EXPECT_FALSE(shown("neighborhood_join_request_button").active());
    EXPECT_EQ(shown("neighborhood_users_info_label").caption(), "30/30");
}

TEST_F(clan_to_join, an_invitation_that_comes_or_goes_while_the_window_is_open_changes_its_buttons)
{
    // Level 5 is below the 10 that clan 14 asks for, so the window opens with the requirement
    // shown in place of a request button.
    play("set level 5\nopen show_neighborhood_show_dlg id=14");
    EXPECT_FALSE(shown("neighborhood_join_request_button").visible());
    EXPECT_TRUE(shown("not_require_bg").visible()) << "below the clan's level";
    invite_from("14");
    play("wait 100ms");
    EXPECT_TRUE(shown("neighborhood_commit_invite_button").active());
    EXPECT_FALSE(shown("not_require_bg").visible());
    // Withdrawing the invitation must bring back the level requirement that it had lifted.
    framework().requests().cancel_request("r14");
    play("wait 100ms");
    EXPECT_FALSE(shown("neighborhood_commit_invite_button").visible());
    EXPECT_TRUE(shown("not_require_bg").visible());
}

class first_version_panel : public info_panel {
protected:
    // The setting goes through the base constructors as preparation, ahead of the scenario that
    // clan_screens plays in its own constructor.
    first_version_panel()
        : info_panel(R"(config neighborhood_versions {"is_neighborhood_avaialable_by_version_2": false})")
    {
    }
};

TEST_F(first_version_panel, the_first_clan_version_counts_roles_and_has_no_capital)
{
    play("open show_neighborhood_show_dlg id=7");
    EXPECT_TRUE(shown("neighborhood_clan_info").visible());
    EXPECT_FALSE(shown("capital_button_small").visible());
    EXPECT_FALSE(shown("capital_button_medium").visible());
    // The full-size leave button is shown here, where the later version gives the same player the
    // small one.
    EXPECT_TRUE(shown("leave_neighborhood_button").visible());
    // Clan 7 has two people, one leader and one member. A role that nobody holds is shown as 0 and
    // not left blank.
    EXPECT_EQ(shown("leader_count_label").caption(), "1");
    EXPECT_EQ(shown("member_count_label").caption(), "1");
    EXPECT_EQ(shown("co_leader_count_label").caption(), "0");
}

} // namespace
} // namespace city::neighborhood
