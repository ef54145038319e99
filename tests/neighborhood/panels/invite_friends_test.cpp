/*
 * Checks the window that invites friends into the player's clan, together with the command that
 * sends the invitation. The fixture registers four friends, each differing in what decides whether
 * they are listed or can be asked, and opens the window, so a test begins with the list on screen.
 * Tests then tap widgets found by path and read back captions, visibility and the requests sent.
 * Cells are addressed by position, so the order pinned by the first test (Tobin 0, Ansel 1, Wren
 * 3) is what the later ones rely on.
 */
#include "../listed_chat.h"
#include "clan_screens.h"
#include "engine/platform/friends.h"
#include "engine/ui/edit.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

/// Friends of every kind beside the two of the sample city, and a chat that is joined.
class invite_friends : public clan_screens {
protected:
    // The chat and the friends are in place before the window opens, so its first fill already has
    // them; settle then lets the window finish before a test looks at it.
    invite_friends()
    {
        stand_in_plug<chat_service>(&m_engine.add_component<listed_chat>());
        friends_service& friends = framework().friends();
        // The friend who can be asked: level 18 is above the 10 that is needed. Being inactive
        // does not bar him, it only takes him off the list while the switch is on.
        friends.add_friend({.user_id = "2005",
            .first_name = "Ansel",
            .last_name = "Brook",
            .avatar_url = "https://avatars.invalid/2005.png",
            .level = 18,
            .respect_level = 3,
            .is_active = false});
        // Listed but not to be asked, since level 6 is below 10. The picture is a local file,
        // which the cell test looks for.
        friends.add_friend({.user_id = "2006",
            .first_name = "Wren",
            .avatar_url = "file:///sdcard/wren.png",
            .gender = vorn_female,
            .level = 6});
        // Levels 40 and 22 would put this bot and the friend below, who is not in the game, above
        // Ansel's 18, so a filter that let either through would shift the cells as well as the
        // count.
        friends.add_friend({.user_id = "2007", .first_name = "Helper", .level = 40, .is_bot = true});
        friends.add_friend({.user_id = "2008", .first_name = "Oda", .level = 22, .is_in_game = false});
        neighborhood_utils::show_neighborhood_invite_friends_dlg();
        settle();
    }

    // Looks the list up on each call, so a test can ask again after the switch or the search has
    // refilled it.
    list_widget board() { return list_widget(at("neghborhood_invite_friend_spinborad")); }
    std::string name_at(int cell)
    {
        return at(fmt::format("neghborhood_invite_friend_spinborad/{}/title_label", cell)).caption();
    }
};

TEST_F(invite_friends, only_friends_in_the_game_without_a_clan_are_listed_highest_level_first)
{
    // The sample city's Tobin and Oren stand among them.
    ASSERT_EQ(board().cell_count(), 4);
    EXPECT_EQ(name_at(0), "Tobin Ask");
    EXPECT_EQ(name_at(1), "Ansel Brook");
    EXPECT_EQ(name_at(3), "Wren");
    EXPECT_FALSE(at("no_friends_bevel").visible());

    // Ansel and one of the sample city's two friends drop out, which moves Wren from cell 3 to
    // cell 1.
    tap(at("switch_button"));
    ASSERT_EQ(board().cell_count(), 2) << "only the active ones";
    EXPECT_EQ(name_at(1), "Wren");
    tap(at("switch_button"));
    EXPECT_EQ(board().cell_count(), 4);
}

TEST_F(invite_friends, a_search_keeps_the_names_that_hold_its_text_until_it_is_closed)
{
    tap(at("search_btn"));
    EXPECT_TRUE(at("find_tool").visible());
    // The lower-case text finds "Ansel", so the search ignores case. The list follows the editor's
    // text at once, with no button to confirm it.
    edit_widget(at("search_editor")).set_caption("an");
    ASSERT_EQ(board().cell_count(), 1);
    EXPECT_EQ(name_at(0), "Ansel Brook");
    // Closing the search also drops its text as a filter, otherwise the list would stay at one
    // cell.
    tap(at("find_tool_close_button_btn"));
    EXPECT_EQ(board().cell_count(), 4);
    EXPECT_FALSE(at("find_tool").visible());
}

TEST_F(invite_friends, a_cell_shows_the_friend_and_whether_they_can_be_asked)
{
    const widget ansel = at("neghborhood_invite_friend_spinborad/1");
    EXPECT_TRUE(ansel.child("invite_button").visible());
    EXPECT_TRUE(ansel.child("invite_button").active());
    EXPECT_EQ(ansel.child("respect_asterisk_value").caption(), "3");
    EXPECT_EQ(ansel.child("asterisk_value").caption(), "18");
    const widget tobin = at("neghborhood_invite_friend_spinborad/0");
    EXPECT_FALSE(tobin.child("person_cell_respect_asterisk_image").visible());
    const widget wren = at("neghborhood_invite_friend_spinborad/3");
    EXPECT_EQ(wren.child("profile_texture").texture_name(), "file:///sdcard/wren.png") << "a local picture";
    EXPECT_FALSE(wren.child("invite_button").active()) << "below the clans' level";

    // The tap goes to the cell's own button, not to the inactive invite button; that is where the
    // player learns which level is missing.
    tap(wren.child("invite_friend_cell_button"));
    play(R"(expect text "Need 10 level to join")");
}

TEST_F(invite_friends, an_invitation_goes_out_and_marks_the_friend_for_as_long_as_the_game_runs)
{
    mark();
    tap(at("neghborhood_invite_friend_spinborad/1/invite_button"));
    play("expect sent neighborhood_send_invite_request neighborhood_id=7 member_id=2005 only_head=1");
    // The manager keeps the invited ids, so the mark does not depend on the window staying open.
    EXPECT_TRUE(neighborhood_utils::get_neighborhood_manager()->get_invited_friends().contains("2005"));
    const widget ansel = at("neghborhood_invite_friend_spinborad/1");
    EXPECT_FALSE(ansel.child("invite_button").visible());
    EXPECT_TRUE(ansel.child("invitation_label").visible());
    // The cell offers no second invitation, nor does the command send one.
    expect_refused("neighborhood_send_invite_request only_head=1 neighborhood_id=7 member_id=2005",
        "member_id=2005 is not a friend whom the invite window offers an invitation (invitable_friend)");
}

/// The command invites only a friend whose cell the window offers the invitation on.
TEST_F(invite_friends, an_invitation_names_a_friend_that_the_window_offers_it_on)
{
    // Each id fails for its own reason: 2007 is a bot, 2008 is not in the game, 2002 is a friend
    // who is not among the four listed, and 4444 is none of the friends added here. 2006 does have
    // a cell, but its button is inactive at level 6, so being listed is not enough.
    for (const std::string_view unlisted : {"2007", "2008", "2002", "4444", "2006"}) {
        SCOPED_TRACE(unlisted);
        expect_refused(
            fmt::format("neighborhood_send_invite_request only_head=1 neighborhood_id=7 member_id={}", unlisted),
            fmt::format("member_id={} is not a friend whom the invite window offers an invitation (invitable_friend)",
                unlisted));
    }
    // The same command with 2005 goes through, which shows that the refusals above came from the
    // member and not from the other fields.
    mark();
    play("schedule neighborhood_send_invite_request only_head=1 neighborhood_id=7 member_id=2005\n"
         "expect sent neighborhood_send_invite_request member_id=2005");
}

TEST_F(invite_friends, a_friend_who_has_joined_a_clan_meanwhile_is_not_asked)
{
    // The friend joins clan 12 while the window is open. His cell still stands at index 1 with a
    // button to tap, so it is the tap that has to look at his clan again before anything is sent.
    framework().friends().add_friend_to_neighborhood("2005", "12", 18, true);
    mark();
    tap(at("neghborhood_invite_friend_spinborad/1/invite_button"));
    play(R"(expect text "Ansel Brook is already a member of another state, so he can’t join your state.")");
    play("expect not sent neighborhood_send_invite_request");
}

} // namespace
} // namespace city::neighborhood
