/*
 * Opens the requests window through play() scripts and checks its rows, buttons and scrolling, and
 * when it closes. Rows are addressed by category and place, with _0 the newest by push_time, so
 * the push times decide which request a path means. Running a button's action directly leaves the
 * answer pending, which lets a test look at the window in between; settle() or a wait then carries
 * it out. The window closes by itself when accepting takes the last request, so some tests keep a
 * second one in the inbox.
 */
#include "engine/engine.h"
#include "engine/platform/friends.h"
#include "engine/platform/networks.h"
#include "engine/platform/requests.h"
#include "engine/ui/window.h"
#include "friends/requests/city_requests_cells.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city {
namespace {

class requests_window : public game_test {
protected:
    requests_controller& inbox() { return framework().requests(); }
};

TEST_F(requests_window, a_post_keeps_its_first_paragraph_and_runs_the_rest_together)
{
    // A single line break becomes a space and a blank line becomes one line break, so the second
    // post keeps "A gift!" on a line of its own and joins the two lines after it.
    const struct {
        std::string_view post;
        std::string_view shown;
    } cases[] = {
        {"Mira sent\nyou a gift", "Mira sent you a gift"},
        {"A gift!\n\nMira sent\nyou one", "A gift!\nMira sent you one"},
        {"", ""},
    };
    for (const auto& [post, shown] : cases)
        EXPECT_EQ(request_cells::get_post_description(post), shown) << post;
}

TEST_F(requests_window, closing_is_refused_while_an_answer_is_on_its_way)
{
    // g2 is the newer, so _1 below is g1. g2 also stays behind when g1 is accepted, which keeps
    // the window from closing by itself.
    play("open received_request id=g1 name=send_gift_new from_user_id=2010 item_id=3760 push_time=1\n"
         "open received_request id=g2 name=send_gift from_user_id=2010 item_id=3760 push_time=2\n"
         "open city_requests_dialog");
    const window inbox_window(at("city_requests_dialog"));
    at("category_gifts/_1/cell_accpet").run_action();
    EXPECT_TRUE(inbox().is_request_cmd_locker());
    inbox_window.request_close();
    EXPECT_TRUE(inbox_window.attached());
    EXPECT_FALSE(inbox_window.takes_input());
    settle();
    EXPECT_EQ(traced("request_accepted"), std::vector<std::string>{"request_accepted g1"});
    // The refused close is dropped, not kept for later: with the answer through, the window takes
    // input again and has to be asked anew.
    EXPECT_TRUE(inbox_window.takes_input());
    play("expect text \"Gifts (1)\" category_gifts/category_label");
    inbox_window.request_close();
    EXPECT_FALSE(inbox_window.attached());
}

TEST_F(requests_window, an_invitation_of_a_clan_the_server_no_longer_knows_is_cancelled_with_a_notice)
{
    // The request gives the clan by id alone, so the name in the invitation's text comes from this
    // record, which has to be cached before the window opens.
    neighborhood::neighborhood_info record;
    record.id = "77";
    record.name = "Old Oaks";
    neighborhood_utils::get_neighborhood_manager()->cache().set_cached_neighborhood_info(record, true);
    // The server's answer is laid ready before the tap that asks for it. Its error cancels the
    // invitation in place of accepting it, and after the notice the window is still open because
    // of the gift. Accepting the gift empties the inbox, and the window closes.
    play("open received_request id=n1 name=neighborhood_invite_request from_user_id=2003 neighborhood_id=77 "
         "push_time=10\n"
         "open received_request id=g1 name=send_gift from_user_id=2010 item_id=3761 push_time=5\n"
         "open city_requests_dialog\n"
         "expect text \"Clans (1)\" category_clans/category_label\n"
         "expect text \"Tobin Ask invites you into the clan Old Oaks\" category_clans/cell_info_with_reward\n"
         "expect visible category_clans/cell_emblem_place\n"
         "expect widget category_clans/cell_accept_image texture_name=requests_show\n"
         "expect widget category_clans/cell_cancel_label caption=Decline\n"
         "http answer get_neighborhood_info {\"error\": \"neighborhood not found\", \"error_code\": "
         "\"neighborhood_not_found\"}\n"
         "tap category_clans/cell_accpet\n"
         "expect trace request_cancelled n1\n"
         "expect not trace request_accepted\n"
         "expect text \"Neighborhood disbanded.\"\n"
         "tap ok_button\n"
         "expect window city_requests_dialog\n"
         "expect text \"Gifts (1)\" category_gifts/category_label\n"
         // A bouquet is used at once: its one button reads "Apply".
         "expect widget category_gifts/cell_accept_label caption=Apply\n"
         "tap category_gifts/cell_accpet\n"
         "expect trace request_object_used g1\n"
         "expect closed city_requests_dialog");
}

TEST_F(requests_window, a_sender_unknown_while_the_friends_list_loads_disables_the_answers)
{
    // While the query is incomplete, the row's buttons and the one that accepts all are disabled
    // together. The window is left with back and opened anew once the query completes, so the
    // second half checks freshly built rows and not an update of the old ones.
    play("open friends_query completed=false\n"
         "open received_request id=g1 name=send_gift from_user_id=777 item_id=3760 push_time=1\n"
         "open city_requests_dialog\n"
         "expect widget cell_accpet disabled=true\n"
         "expect widget cell_right_item_bg disabled=true\n"
         "expect widget requests_accept_all_button disabled=true\n"
         "back\n"
         "open friends_query completed=true\n"
         "open city_requests_dialog\n"
         "expect widget cell_accpet disabled=false\n"
         "expect widget requests_accept_all_button disabled=false");
}

TEST_F(requests_window, what_waits_for_the_friends_list_runs_once_the_query_completes)
{
    // The query has to be incomplete before the callback is handed over, or there would be nothing
    // to wait for.
    play("open friends_query completed=false");
    int told = 0;
    framework().friends().when_friends_fetched([&] { ++told; });
    EXPECT_EQ(told, 0);
    play("open friends_query completed=true");
    EXPECT_EQ(told, 1);
}

TEST_F(requests_window, answer_buttons_follow_the_kind_of_gift)
{
    // By push time a, b and c become _0, _1 and _2 of the gifts, and f stands alone under help. a
    // and b carry the same item and both come with has_additional_button, so their buttons differ
    // by the name alone: send_gift_new gets the second button, send_gift does not.
    play("open received_request id=a name=send_gift_new from_user_id=2010 item_id=3760 push_time=4 "
         "has_additional_button=true\n"
         "open received_request id=b name=send_gift from_user_id=2010 item_id=3760 push_time=3 "
         "has_additional_button=true\n"
         "open received_request id=c name=send_gift from_user_id=2010 item_id=3762 push_time=2\n"
         "open received_request id=f name=ask_fuel from_user_id=2010 push_time=1 image=fuel_can\n"
         "open city_requests_dialog\n"
         // A new gift to keep, with a second button to place it at once.
         "expect widget category_gifts/_0/cell_accpet/cell_accept_image texture_name=requests_storage\n"
         "expect visible category_gifts/_0/cell_receive\n"
         "expect widget category_gifts/_0/cell_receive/cell_accept_image texture_name=requests_ok\n"
         "expect widget category_gifts/_0/cell_receive_label caption=Apply\n"
         // A buildable gift of the older kind offers no second button.
         "expect hidden category_gifts/_1/cell_receive\n"
         // An automation gift is used at once, with \"Ok\".
         "expect widget category_gifts/_2/cell_accept_label caption=Ok\n"
         // Fuel shows two properties: experience, then coins; the second entry's coins are dropped.
         "expect widget category_help/_0/cell_property_1 texture_name=xp_icon\n"
         "expect widget category_help/_0/cell_property_1/property_value caption=+4\n"
         "expect widget category_help/_0/cell_property_2 texture_name=coins_icon\n"
         "expect widget category_help/_0/cell_property_2/property_value caption=+10");
}

TEST_F(requests_window, accept_all_never_shows_on_three_networks_and_hides_without_the_feature)
{
    play("open received_request id=g1 name=send_gift from_user_id=2010 item_id=3760 push_time=1");
    // The same request serves all three looks, and the window is opened anew after each change, so
    // the button comes and goes with the network and the feature alone.
    framework().networks().current_network_type = vorn_network_odnoklassniki;
    play("open city_requests_dialog\nexpect hidden requests_accept_all_button\nback");
    framework().networks().current_network_type = vorn_network_social;
    play("open city_requests_dialog\nexpect visible requests_accept_all_button\nback");
    inbox().auto_accept_feature_available = false;
    play("open city_requests_dialog\n"
         "expect hidden requests_accept_all_button\n"
         "expect widget requests_table rect=30,36,700,420");
}

TEST_F(requests_window, letters_removed_from_a_scrolled_block_move_the_list_by_what_the_block_cannot_take_back)
{
    // Help gets six letters, enough for its block to scroll within the window's scrolling list. h1
    // and h2 have the earliest push times and so are the last rows of the block.
    std::string lines;
    for (int i = 1; i <= 3; ++i)
        lines += fmt::format(
            "open received_request id=g{0} name=send_gift from_user_id=2010 item_id=3760 push_time={0}\n", 10 + i);
    for (int i = 1; i <= 6; ++i)
        lines += fmt::format("open received_request id=h{0} name=ask_material from_user_id=2010 push_time={0}\n", i);
    for (int i = 1; i <= 3; ++i)
        lines += fmt::format(
            "open received_request id=t{0} name=transport_request from_user_id=2010 push_time={0}\n", 20 + i);
    // The drag of 490 - 140 = 350 is shared out: the window's list takes 318 and the help block
    // the other 32.
    play(lines + "open city_requests_dialog\n"
                 "drag 560,140 560,490\n"
                 "expect widget requests_table scroll_pos=318\n"
                 "expect widget category_help/category_container scroll_pos=32");
    // The cells in view stay in view while the shortened block still reaches them.
    inbox().cancel_request("h1");
    settle();
    // The next drag, of 292 - 140 = 152, goes to the block alone, 32 + 152 = 184, far enough for
    // the next removal to cut it short.
    play("expect text \"Help (5)\" category_help/category_label\n"
         "expect widget category_help/category_container scroll_pos=32\n"
         "expect widget requests_table scroll_pos=318\n"
         "drag 560,140 560,292\n"
         "expect widget category_help/category_container scroll_pos=184");
    // Past its new end, the block stops there and the outer list goes on by the rest.
    inbox().cancel_request("h2");
    settle();
    // With four letters the block ends at 90, so it gives up 184 - 90 = 94, and the outer list
    // takes them on, 318 + 94 = 412. Both positions add up to 502 before and after, which keeps
    // the cells in view from jumping.
    play("expect text \"Help (4)\" category_help/category_label\n"
         "expect widget category_help/category_container scroll_pos=90\n"
         "expect widget requests_table scroll_pos=412");
}

TEST_F(requests_window, a_row_that_needs_a_gift_back_turns_to_its_callback_face_when_accepted)
{
    // g1 is the newer and so stands at _0. The texts of its callback face are already filled in
    // while that face is hidden.
    play("open received_request id=g1 name=send_gift from_user_id=2003 item_id=3760 push_time=5\n"
         "open received_request id=g2 name=send_gift from_user_id=2010 item_id=3760 push_time=2\n"
         "open city_requests_dialog\n"
         "expect visible category_gifts/_0/cell_accept_state\n"
         "expect hidden category_gifts/_0/cell_callback_state\n"
         "expect widget category_gifts/_0/cell_callback_state/cell_send_label caption=\"Send back\"\n"
         "expect widget category_gifts/_0/cell_callback_state/cell_info_with_reward caption=\"Thank Tobin Ask with a gift\"");
    at("category_gifts/_0/cell_accept_state/cell_accpet").run_action();
    play("expect visible category_gifts/_0/cell_callback_state");
}

TEST_F(requests_window, accept_all_that_takes_every_request_closes_the_window_after_the_flight)
{
    // The waits part two steps: after one second both requests have been accepted in one go, g2
    // before g1, and two more seconds leave time for the flight before the window is gone.
    play("open received_request id=g1 name=send_gift from_user_id=2010 item_id=3760 push_time=1 time=20\n"
         "open received_request id=g2 name=send_gift from_user_id=2010 item_id=3760 push_time=2 time=10\n"
         "open city_requests_dialog\n"
         "tap requests_accept_all_button\n"
         "wait 1s\n"
         "expect trace requests_auto_accepted g2 g1\n"
         "wait 2s\n"
         "expect closed city_requests_dialog");
}

class requests_window_on_tablet : public game_test {
protected:
    // The device goes to the base class, so it is set before a test body opens the window.
    requests_window_on_tablet() : game_test("device tablet") {}
};

TEST_F(requests_window_on_tablet, a_block_shows_four_cells_under_a_taller_caption_with_the_tablet_textures)
{
    // Five letters are one more than a block shows. Its height of 426 is 376 for four cells of 94
    // and 50 for the caption, whose y of 376 puts it on top of them.
    play("open received_request id=a1 name=send_gift_new from_user_id=2010 item_id=3760 push_time=1\n"
         "open received_request id=a2 name=send_gift_new from_user_id=2010 item_id=3760 push_time=2\n"
         "open received_request id=a3 name=send_gift_new from_user_id=2010 item_id=3760 push_time=3\n"
         "open received_request id=a4 name=send_gift_new from_user_id=2010 item_id=3760 push_time=4\n"
         "open received_request id=a5 name=send_gift_new from_user_id=2010 item_id=3760 push_time=5\n"
         "open city_requests_dialog\n"
         "expect widget category_gifts rect=0,50,700,426\n"
         "expect widget category_gifts/category_caption rect=0,376,700,50\n"
         "expect widget category_gifts/_0/cell_accept_image texture_name=requests_storage_ipad");
}

TEST_F(requests_window_on_tablet, the_other_rooms_window_grows_by_rows_of_the_tablet_height)
{
    // A request tied to another room is reached through a button and a window of its own. One
    // letter gives two cells of 92 there: the first ends at the table's top, 80 + 92 = 172, and
    // the second starts at 80 - 92 = -12, so its last 12 lie below the table's lower edge.
    play("open received_request id=r1 name=send_gift from_user_id=2010 item_id=3760 push_time=1 "
         "availability=room_specific room_id=1\n"
         "open city_requests_dialog\n"
         "tap requests_room_specific\n"
         "expect window city_requests_room_specific_dialog\n"
         "expect widget requests_room_specific_table cell_count=2 rect=20,40,520,172\n"
         "expect widget room_cell_0 rect=0,80,520,92\n"
         "expect widget room_cell_1 rect=0,-12,520,92");
}

} // namespace
} // namespace city
