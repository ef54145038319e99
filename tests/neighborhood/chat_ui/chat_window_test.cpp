/*
 * Drives the real chat window through taps, typing, the keyboard and incoming chat messages, and
 * compares what its cells show and where its widgets stand. Each test starts from the same clan
 * scenario and a fixed server time, fills a list and usually then opens the window, which builds
 * its cells from the records. Cells are named by tab and by index from 0, oldest first, whereas
 * delete_idx_message counts from 1. Vertical positions grow upwards, so a raised input has a
 * larger y.
 */
#include "engine/clock.h"
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "engine/ui/edit.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/list.h"
#include "engine/ui/widget_look.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/chat_ui/city_chat.h"
#include "neighborhood/chat_ui/ui_chat_utils.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

// The preparation text goes on to game_test in the constructor, so a derived fixture can choose
// its device before SetUp loads the scenario.
class chat_window : public game_test {
protected:
    explicit chat_window(std::string_view preparation = "") : game_test(preparation) {}

    void SetUp() override
    {
        // The fixed server time gives the literal times in later messages their meaning:
        // 1700000002000 is two seconds after this start.
        play("server-time 1700000000\ninclude ../../../scenarios/neighborhood/clan7.steps");
        wait(1000);
    }

    /// A line of the common list, `age` seconds old.
    static chat_message line(std::string sender, std::int64_t age, std::string text = "hello")
    {
        // A record carries two times from two clocks, the game's tick and the server's
        // milliseconds. The age is taken off both, so they agree on how old the line is.
        const double now = static_cast<double>(framework().clock().tick());
        return {.user_id = std::move(sender),
            .text = std::move(text),
            .type = message_types::text,
            .server_time = static_cast<double>(game().get_server_time_msec() - age * 1000),
            .created_at = now - static_cast<double>(age) * 1000};
    }

    chat_message_list& common() { return get_chat_manager()->get_common_messages(); }

    void open_chat()
    {
        tap(at("chat_button"));
        settle();
    }

    // For cells of the common tab that show a header. A grouped line keeps its time label hidden.
    std::string time_text(int cell) { return at(fmt::format("common_message_cell_{}/time_label", cell)).caption(); }
};

// The ten seconds count from the head of the run and not from the line before. The head at 100
// covers 108 and 110, but 111 is 11 seconds later and opens a new run, although only one second
// has passed since 110. At 113 "a" needs a header again because "b" came between.
TEST_F(chat_window, one_senders_lines_share_a_header_for_ten_seconds_and_another_sender_ends_the_run)
{
    ui_chat_utils& utils = get_ui_chat_utils();
    // The run is kept in an object shared through get_ui_chat_utils, so whatever was built earlier
    // has to be forgotten first.
    utils.reset_last_build_message_time();
    struct step {
        std::string_view sender;
        std::int64_t second;
        bool shows_header;
    };
    for (const step& each : std::initializer_list<step>{{"a", 100, true}, {"a", 108, false}, {"a", 110, false},
             {"a", 111, true}, {"b", 112, true}, {"a", 113, true}})
        EXPECT_EQ(utils.update_last_build_message_time_by_user_id(each.sender, each.second), each.shows_header)
            << each.sender << " at " << each.second;

    // A removed head hands the run back: the next line of that sender opens a group again.
    utils.swap_last_current_last_build_message_time("a");
    // 114 is one second after the header at 113 and would otherwise be grouped under it.
    EXPECT_TRUE(utils.update_last_build_message_time_by_user_id("a", 114)) << "the current time went back to 0";
}

TEST_F(chat_window, ages_read_now_under_a_minute_and_then_the_largest_unit_left)
{
    struct age_case {
        double seconds;
        std::string_view text;
    };
    // The largest unit is cut and not rounded: 12000 seconds are 3 hours 20 minutes and read 3h,
    // and 47 hours read 1d. A time slightly in the future, -5, reads as now.
    for (const age_case& each : std::initializer_list<age_case>{
             {-5, "now"}, {0, "now"}, {59, "now"}, {60, "1m left"}, {12000, "3h left"}, {(47 * 3600), "1d left"}})
        EXPECT_EQ(perform_time(each.seconds), each.text) << each.seconds;
}

TEST_F(chat_window, older_time_labels_count_seconds_in_steps_of_ten_and_the_newest_keeps_its_own)
{
    // The senders alternate so that each line heads its own run and shows a time. An age of 37
    // seconds is cut to 30, and 90 seconds are past the minute and read 1m.
    common().messages = {line("2002", 90), line("1001", 37), line("2002", 10), line("1001", 7)};
    open_chat();
    EXPECT_EQ(time_text(0), "1m left");
    EXPECT_EQ(time_text(1), "30s left");
    EXPECT_EQ(time_text(2), "10s left");
    EXPECT_EQ(time_text(3), "now") << "the last headed message is left to its builder";
}

TEST_F(chat_window, a_grouped_line_shows_no_header_and_is_shorter_than_its_head)
{
    // All three lie within four seconds of the first, so the second and third are grouped under
    // it.
    common().messages = {line("2002", 30, "first"), line("2002", 27, "second"), line("2002", 26, "third")};
    open_chat();
    EXPECT_TRUE(at("common_message_cell_0/time_label").visible());
    EXPECT_FALSE(at("common_message_cell_1/time_label").visible());
    EXPECT_FALSE(at("common_message_cell_1/user_name_label").visible());
    EXPECT_EQ(common().messages[1].show_time, false) << "the decision stays on the record";
    const double head = at("common_message_cell_0").rect().height;
    const double grouped = at("common_message_cell_1").rect().height;
    const double time_label = at("common_message_cell_0/time_label").rect().height;
    // A grouped cell leaves out the time label and the gap that goes with it, and nothing else.
    EXPECT_DOUBLE_EQ(head - grouped, time_label + get_one_time_message_distance());
}

TEST_F(chat_window, a_message_label_grows_by_the_lines_its_text_wraps_into)
{
    // The label is 390 wide and 50 high; a character is 10 wide and a line 24 high. It grows by what the text needs
    // beyond its height, plus half a line.
    common().messages = {
        line("2002", 30, std::string(100, 'a')), line("3003", 20, std::string(50, 'b')), line("2002", 10, "hello")};
    open_chat();
    // 39 characters fit into a line, so 100 need 3 lines, 72 high, and the label becomes 84.
    EXPECT_DOUBLE_EQ(at("common_message_cell_0/message_label").rect().height, 50 + (3 * 24 - 50 + 12));
    // 50 characters need 2 lines. Their 48 would fit into the 50, yet the label still grows by 10
    // to 60, so the number of lines decides and not a lack of room.
    EXPECT_DOUBLE_EQ(at("common_message_cell_1/message_label").rect().height, 50 + (2 * 24 - 50 + 12));
    EXPECT_DOUBLE_EQ(at("common_message_cell_2/message_label").rect().height, 50) << "one line needs no more room";
}

TEST_F(chat_window, the_oldest_unread_line_carries_the_separator_until_the_tab_is_left)
{
    // Ten lines with ages from 100 down to 10. The senders alternate, so no line is grouped and
    // every cell has its header.
    for (int age = 100; age > 0; age -= 10)
        common().messages.push_back(line(age % 20 == 0 ? "2002" : "3003", age));
    common().unread_message_count = 3;
    open_chat();
    // Three unread of ten are the cells 7, 8 and 9, and the oldest of them takes the separator.
    // The same widget is looked at again after the tab change, so the cell has to be kept and not
    // rebuilt.
    const widget marked = at("common_message_cell_7");
    EXPECT_EQ(at("common_message_cell_7/chat_section_separator_label").caption(), "New message");
    EXPECT_FALSE(at("common_message_cell_6").find_child("chat_unread_separator_bg"));
    const double with_separator = marked.rect().height;
    const double separator = marked.find_child("chat_unread_separator_bg").rect().height;
    // The count goes to 0 as soon as the tab is shown, so the separator can't depend on it and
    // stays until the tab is left.
    EXPECT_EQ(common().unread_message_count, 0) << "the shown tab is read";

    tap(at("tab2"));
    tap(at("tab1"));
    EXPECT_FALSE(marked.find_child("chat_unread_separator_bg"));
    EXPECT_DOUBLE_EQ(marked.rect().height, with_separator - separator);
    EXPECT_EQ(list_widget(at("city_chat_common_messages_tab_content/item_table")).cell_count(), 10)
        << "no cells for lines already shown";
}

TEST_F(chat_window, another_members_line_keeps_the_rows_in_view_of_a_player_reading_back)
{
    // Fifteen lines, enough to scroll, again with alternating senders so that the new line is no
    // mere continuation.
    for (int age = 300; age > 0; age -= 20)
        common().messages.push_back(line(age % 40 == 0 ? "2002" : "3003", age));
    open_chat();
    const list_widget table(at("city_chat_common_messages_tab_content/item_table"));
    const std::vector<widget> cells = table.get_cells();
    ASSERT_FALSE(cells.empty());
    // Position 0 is the newest line, at the bottom. Scrolling by its height plus 10 puts that line
    // just out of view.
    const double read_back = cells.back().rect().height + 10;
    table.set_scroll_pos({0, read_back});
    play(R"(chat receive {"params": {"m": "aGk=", "msg_type": 0, "user_name": "2002", "time": 1700000001000}})");
    settle();
    // Cells count from 0, so the old number of cells is the index of the new one.
    const widget added = at(fmt::format("common_message_cell_{}", cells.size()));
    // The new cell comes in below the rows being read. The position must grow by exactly its
    // height, or those rows would move.
    EXPECT_DOUBLE_EQ(table.scroll_pos().y, read_back + added.rect().height);

    // At the newest line the view follows the new one down.
    table.set_scroll_pos({0, 0});
    play(R"(chat receive {"params": {"m": "aGk=", "msg_type": 0, "user_name": "3003", "time": 1700000002000}})");
    settle();
    EXPECT_DOUBLE_EQ(table.scroll_pos().y, 0);
}

TEST_F(chat_window, the_input_rises_with_the_keyboard_and_enter_waits_for_the_end_of_the_rise)
{
    open_chat();
    const widget input = at("city_chat_common_messages_tab_content/edit_widget");
    const widget table = at("city_chat_common_messages_tab_content/item_table");
    const rectangle input_at_rest = input.rect();
    const rectangle table_at_rest = table.rect();
    // The height has to be known before the focus brings the keyboard up, because the rise is
    // computed from it.
    keyboard().set_height(200);
    edit_widget field(at("message_edit"));
    field.set_focus();
    field.type_text("hello");
    mark();
    field.press_enter();
    settle();
    EXPECT_TRUE(traced("chat request").empty()) << "Enter does nothing while the input rises";

    wait(700);
    const auto* chat = at("city_chat").scripting_object<city_chat>();
    // The keyboard reports its height in screen units, and screen_scale turns them into the
    // window's.
    const double raised = 200 * chat->screen_scale();
    EXPECT_DOUBLE_EQ(input.rect().y, input_at_rest.y + raised);
    EXPECT_DOUBLE_EQ(table.rect().y, table_at_rest.y + raised);
    // The table moves up by the same distance as it loses in height, so y plus height stays
    // constant.
    EXPECT_DOUBLE_EQ(table.rect().y + table.rect().height, table_at_rest.y + table_at_rest.height)
        << "the table keeps its top edge";
    // The ignored Enter left the text in the field, so the same "hello" can go out now.
    field.press_enter();
    settle();
    EXPECT_FALSE(traced("chat request com.orvikast.smartfox.Message").empty());

    // The same height again moves nothing; the keyboard going brings everything back.
    keyboard().set_height(200);
    // A second report of the same height must not add another 200 on top of the first.
    wait(100);
    EXPECT_DOUBLE_EQ(input.rect().y, input_at_rest.y + raised);
    keyboard().hide_keyboard();
    wait(700);
    EXPECT_DOUBLE_EQ(input.rect().y, input_at_rest.y);
    EXPECT_DOUBLE_EQ(table.rect().height, table_at_rest.height);
}

TEST_F(chat_window, a_short_notice_list_keeps_its_top_edge_while_the_input_rides_up_and_down)
{
    // Two short notices don't fill the table. Its frame has to follow the input in the same way as
    // that of a long list.
    chat_message notice = line("2002", 30, "Meet at noon");
    notice.type = message_types::notification;
    get_chat_manager()->get_notification_messages().messages = {notice, notice};
    open_chat();
    tap(at("tab2"));
    const widget table = at("city_chat_notification_messages_tab_content/item_table");
    const rectangle at_rest = table.rect();
    // If the notices filled the table, the test would pass without touching the case it is meant
    // for.
    ASSERT_LT(list_widget(table).scroll_height(), at_rest.height) << "the fixture needs a short list";
    keyboard().set_height(200);
    edit_widget(at("notification_edit")).set_focus();
    wait(700);
    const double raised = 200 * at("city_chat").scripting_object<city_chat>()->screen_scale();
    EXPECT_DOUBLE_EQ(table.rect().y, at_rest.y + raised);
    EXPECT_DOUBLE_EQ(table.rect().y + table.rect().height, at_rest.y + at_rest.height) << "the top edge stays";

    keyboard().hide_keyboard();
    wait(700);
    EXPECT_DOUBLE_EQ(table.rect().y, at_rest.y);
    EXPECT_DOUBLE_EQ(table.rect().height, at_rest.height);
}

// After 100 ms the input has covered only part of the way. Going down by the full distance would
// leave it below its resting place, so the way back must start from its present position.
TEST_F(chat_window, a_close_during_the_rise_brings_the_input_back_from_where_it_stands)
{
    open_chat();
    const widget input = at("city_chat_common_messages_tab_content/edit_widget");
    const rectangle input_at_rest = input.rect();
    keyboard().set_height(200);
    edit_widget(at("message_edit")).set_focus();
    wait(100);
    EXPECT_GT(input.rect().y, input_at_rest.y);
    keyboard().hide_keyboard();
    wait(700);
    EXPECT_DOUBLE_EQ(input.rect().y, input_at_rest.y);
}

// Enter is ignored during a rise. Leaving the tab cuts the rise short, and if the block waited for
// an end that never comes, Enter would stay dead on the common tab.
TEST_F(chat_window, leaving_the_tab_while_the_input_rises_leaves_enter_working)
{
    open_chat();
    keyboard().set_height(200);
    edit_widget field(at("message_edit"));
    field.set_focus();
    wait(100);
    tap(at("tab2"));
    tap(at("tab1"));
    field.type_text("hello");
    mark();
    field.press_enter();
    settle();
    EXPECT_FALSE(traced("chat request com.orvikast.smartfox.Message").empty());
}

// There is no wait between the focus and the tab change, so the rise is dropped before its first
// step. The chat must then not take the input for raised, or the second focus would move nothing.
TEST_F(chat_window, a_rise_dropped_before_it_moved_lets_the_next_keyboard_raise_the_input)
{
    open_chat();
    const widget input = at("city_chat_common_messages_tab_content/edit_widget");
    const rectangle input_at_rest = input.rect();
    keyboard().set_height(200);
    edit_widget field(at("message_edit"));
    field.set_focus();
    tap(at("tab2"));
    tap(at("tab1"));
    field.set_focus();
    wait(700);
    EXPECT_GT(input.rect().y, input_at_rest.y);
}

// The first two lines form one run, so the second has no header of its own until the first is
// gone.
TEST_F(chat_window, removing_the_head_of_a_run_hands_its_header_to_the_next_line)
{
    common().messages = {line("2002", 30, "first"), line("2002", 27, "second"), line("3003", 20, "other")};
    open_chat();
    // Read before the removal, because the next line takes over the head's time. From its own age
    // of 27 seconds it would read 20s left, and the head reads 30s left.
    const std::string head_time = time_text(0);
    // Position 1 is the first record, shown in cell 0.
    common().delete_idx_message = 1;
    at("city_chat").scripting_object<city_chat>()->remove_expired_message(chat_tab_ids::common_messages);
    settle();
    ASSERT_EQ(common().messages.size(), 2U);
    EXPECT_EQ(common().delete_idx_message, 0);
    EXPECT_EQ(at("common_message_cell_0/message_label").caption(), "second") << "the cells are tagged again";
    EXPECT_TRUE(at("common_message_cell_0/time_label").visible());
    // The new head shows the old time, so the run keeps the moment at which it began.
    EXPECT_EQ(time_text(0), head_time);
    EXPECT_TRUE(at("common_message_cell_0/user_name_label").visible());
    EXPECT_EQ(at("common_message_cell_1/message_label").caption(), "other");

    // A position beyond the list rebuilds the table and changes nothing.
    common().delete_idx_message = 9;
    at("city_chat").scripting_object<city_chat>()->remove_expired_message(chat_tab_ids::common_messages);
    settle();
    EXPECT_EQ(common().messages.size(), 2U);
    EXPECT_TRUE(take_fault("remove_message: tab 1 has no message 9 of 2") || logged("has no message 9 of 2"));
}

TEST_F(chat_window, a_pending_removal_follows_its_line_when_the_window_removes_another_first)
{
    chat_message request = line("2002", 40, "");
    request.type = message_types::request_skin_unlock;
    request.position_x = 4;
    request.position_y = 5;
    common().messages = {request, line("3003", 20, "kept"), line("3003", 10, "withdrawn")};
    open_chat();
    // The pending line is named twice, by its serial and by its position, 3.
    common().messages[2].serial = 77;
    common().delete_serial = 77;
    common().delete_idx_message = 3;
    auto* chat = at("city_chat").scripting_object<city_chat>();
    // This takes out the request for cell 4, 5 at the front, which moves the withdrawn line from
    // position 3 to 2. Position 3 no longer exists in a list of two, so the second call finds the
    // right line only if the pending removal has followed it.
    chat->on_remove_request_skin_unlock({.x = 4, .y = 5});
    chat->on_material_request_removed();
    settle();
    ASSERT_EQ(common().messages.size(), 1U);
    EXPECT_EQ(common().messages[0].text, "kept");
    EXPECT_EQ(at("common_message_cell_0/message_label").caption(), "kept");
    EXPECT_EQ(common().delete_idx_message, 0);
}

// The demotion hides the tab that is open at that moment, so the window has to choose another one.
// The notice input goes as well, since a plain member has no use of it, and its table moves down
// to 0.
TEST_F(chat_window, a_leader_demoted_on_the_management_tab_lands_on_the_common_tab_without_the_notice_input)
{
    open_chat();
    tap(at("tab3"));
    play(R"(state {"country": {"neighborhoods": {"$text": [{"id": 7, "name": "Reed Valley", "users_count": 2,
  "users": {"1001": {"role": 0, "level": 20, "active": true}, "2002": {"role": 2, "level": 24}}}]}}})");
    at("city_chat").scripting_object<city_chat>()->update_dialog();
    settle();
    EXPECT_FALSE(at("tab3").visible());
    EXPECT_TRUE(at("city_chat_common_messages_tab_content").visible());
    EXPECT_FALSE(at("city_chat_managment_messages_tab_content").visible());
    const widget table = at("city_chat_notification_messages_tab_content/item_table");
    const widget input = at("city_chat_notification_messages_tab_content/notification_edit_widget");
    EXPECT_FALSE(input.visible());
    EXPECT_DOUBLE_EQ(table.rect().y, 0) << "the notices take the input's place";
}

TEST_F(chat_window, applicants_show_their_names_as_written_and_pictures_only_from_web_addresses)
{
    // The name contains text in the form of the game's own gender markup. Being a user's text, it
    // must come out unchanged and not be resolved to one of the two words.
    framework().friends().add_friend({.user_id = "5005",
        .first_name = "Ves [sex:Lord|Lady]",
        .avatar_url = "file:///data/pictures/ves.png",
        .gender = vorn_female,
        .level = 31});
    framework().friends().add_friend(
        {.user_id = "5006", .first_name = "Tam", .avatar_url = "https://pictures.example/tam", .level = 9});
    play(R"(chat receive {"params": {"msg_type": 5, "user_name": "5005", "population": 12500, "level": 31,
  "time": 1700000002000, "expire_at": 1700100000000}}
chat receive {"params": {"msg_type": 5, "user_name": "5006", "population": 800, "level": 9,
  "time": 1700000003000, "expire_at": 1700100000000}})");
    open_chat();
    tap(at("tab3"));
    settle();
    const widget ves = at("managment_message_cell_0/person_image");
    EXPECT_EQ(at("managment_message_cell_0/user_name_label").caption(), "Ves [sex:Lord|Lady]");
    EXPECT_EQ(ves.texture_name(), "default_avatar");
    // The file address is not loaded, and the default picture is shown. The https address of the
    // second applicant is passed on as it is.
    EXPECT_EQ(ves.look()->remote_texture, "") << "a profile text that is no web address stays off the network";
    EXPECT_EQ(at("managment_message_cell_1/person_image").look()->remote_texture, "https://pictures.example/tam");

    // The applicant has joined another clan meanwhile: the warning's pronoun follows her, her name stays as written.
    play(
        R"(server answer neighborhood_accept_join_request {"country": {"messages": {"message": [{"code": "neighborhood_accept_join_request",
  "$params": {"error": "already_in_neighborhood", "neighborhood_id": "7", "member_id": "5005"}}]}}})");
    // The server answers the accept with an error, which brings up the warning. Only the sentence
    // around the name is resolved by gender, to "she".
    tap(at("managment_message_cell_0/accept_button"));
    settle();
    play(R"(expect text "Ves [sex:Lord|Lady] is already a member of another state, so she can’t join your state.")");
}

// The clan has 30 members: the player and the 29 ids from 6000 to 6028. The applicant 5005 has two
// requests in the list, with one from 5006 between them.
TEST_F(chat_window, in_a_full_clan_the_accept_opens_the_full_box_whose_dismissal_rejects_every_request_of_the_applicant)
{
    std::string users = R"("1001": {"role": 2, "level": 20, "active": true})";
    for (int id = 6000; id < 6029; ++id)
        users += fmt::format(R"(, "{}": {{"role": 0, "level": 5}})", id);
    // In a fmt string a doubled brace stands for a single one, so the {} among the triple braces
    // is the only place filled in.
    play(fmt::format(
        R"(state {{"country": {{"neighborhoods": {{"$text": [{{"id": 7, "name": "Reed Valley", "users_count": 30,
  "users": {{{}}}}}]}}}}}})",
        users));
    play(
        R"(chat receive {"params": {"msg_type": 5, "user_name": "5005", "level": 31, "time": 1700000002000, "expire_at": 1700100000000}}
chat receive {"params": {"msg_type": 5, "user_name": "5006", "level": 9, "time": 1700000003000, "expire_at": 1700100000000}}
chat receive {"params": {"msg_type": 5, "user_name": "5005", "level": 31, "time": 1700000004000, "expire_at": 1700100000000}})");
    open_chat();
    tap(at("tab3"));
    settle();
    ASSERT_EQ(get_chat_manager()->get_managment_messages().messages.size(), 3U);
    // The button looks inactive but still takes the tap, because the tap has to explain why nobody
    // can be accepted.
    EXPECT_FALSE(at("managment_message_cell_0/accept_button").active());
    EXPECT_FALSE(at("managment_message_cell_1/accept_button").active());

    tap(at("managment_message_cell_0/accept_button"));
    play(R"(expect text "The state is full"
tap ok_button
expect sent neighborhood_reject_join_request neighborhood_id=7 member_id=5005)");
    // The box replaces the accept, so none may reach the server.
    play("expect not sent neighborhood_accept_join_request");
    settle();
    const auto& left = get_chat_manager()->get_managment_messages().messages;
    // Rejecting goes by applicant and not by record: records 1 and 3 leave together and 5006 moves
    // up into cell 0.
    ASSERT_EQ(left.size(), 1U) << "both of the applicant's requests go at once";
    EXPECT_EQ(left[0].user_id, "5006");
    EXPECT_EQ(at("managment_message_cell_0/level_label").caption(), "9") << "the tab is built anew";
}

TEST_F(chat_window, the_last_missing_unit_completes_the_request_at_once_and_its_completion_credits_the_giver)
{
    neighborhood_manager& manager = *neighborhood_utils::get_neighborhood_manager();
    // The credit is compared as a difference, so the test doesn't depend on what the scenario
    // starts with.
    const amount gifts_before = manager.get_own_neighborhood().users.at("1001").mr_this_week;
    play(R"(set barn fieldstone 3
chat receive {"params": {"msg_type": 2, "user_name": "2002", "item_id": 10, "count": 5, "current": 4, "rmid": 41,
  "time": 1700000002000, "expire_at": 1700003600000}})");
    open_chat();
    tap(at("common_message_cell_0/give_material_button"));
    // Checked before settle, because the unit is counted and the storage goes from 3 to 2 without
    // waiting for an answer.
    EXPECT_EQ(common().messages.back().current, 5) << "the local processing counts the unit at once";
    EXPECT_EQ(game().get_barn_items_count_by_type_id(10), 2);
    settle();
    // The credit for the giver comes later than the unit itself, once the completed request has
    // been processed.
    EXPECT_EQ(manager.get_own_neighborhood().users.at("1001").mr_this_week, gifts_before + 1);
    EXPECT_EQ(at("common_message_cell_0/progress_bar_label").caption(), "5 / 5");

    // Pressed again, with the material still in the storage, it sends nothing and says nothing.
    mark();
    // Two units are still in the storage, so it is the full request, 5 of 5, that stops this gift
    // and not a lack of material.
    tap(at("common_message_cell_0/give_material_button"));
    settle();
    EXPECT_TRUE(sent().empty());
}

// user_name is the new governor and from_user_id the one removed. The header shows the new one,
// the text names both, and the markup in the old one's name stays as written.
TEST_F(chat_window, a_governor_change_names_both_governors_as_written_under_the_new_ones_name)
{
    framework().friends().add_friend({.user_id = "5005",
        .first_name = "Ves [sex:Lord|Lady]",
        .avatar_url = "https://pictures.example/ves",
        .gender = vorn_female,
        .level = 31});
    play(
        R"(chat receive {"params": {"msg_type": 27, "user_name": "2002", "from_user_id": "5005", "time": 1700000002000}})");
    open_chat();
    tap(at("tab2"));
    settle();
    EXPECT_EQ(at("notification_message_cell_0/message_label").caption(),
        "Due to a long absence, the governor Ves [sex:Lord|Lady] was removed from office. Greetings to the new "
        "governor Mira Sollen");
    EXPECT_EQ(at("notification_message_cell_0/user_name_label").caption(), "Mira Sollen");
    EXPECT_FALSE(at("notification_message_cell_0/owner_message_label_bg").visible());
}

// Runs the same fixture on a tablet; the device must be set before the window is built, as its
// sizes depend on it.
class chat_window_on_a_tablet : public chat_window {
protected:
    chat_window_on_a_tablet() : chat_window("device tablet") {}
};

TEST_F(chat_window_on_a_tablet, clan_event_cells_grow_by_the_tablets_distances_and_take_its_textures)
{
    chat_message kicked = line("3003", 20);
    kicked.type = message_types::user_left;
    // The decision names who removed the member. It is the only difference in kind between the two
    // records, and it turns "user left" into "user kicked" with a second line.
    kicked.decision = "2002";
    chat_message left = line("3003", 10);
    left.type = message_types::user_left;
    common().messages = {kicked, left};
    open_chat();
    // The tablet's taller desktop scales the window, and every cell with it.
    const double scale = at("city_chat").scripting_object<city_chat>()->scale();
    EXPECT_DOUBLE_EQ(scale, 768.0 / 640);
    // (80 + 22 + 15 + 4) * 1.2 is 145.2. The 22 is the room for the decision line; the cell below
    // has none and comes to 99 * 1.2, or 118.8.
    EXPECT_DOUBLE_EQ(at("common_message_cell_0").rect().height, (80 + 22 + 15 + 4) * scale);
    EXPECT_EQ(at("common_message_cell_0/low_system_message_label").caption(), "user kicked");
    EXPECT_EQ(at("common_message_cell_0/low_message_label").caption(), "Decision: Mira Sollen");
    EXPECT_DOUBLE_EQ(at("common_message_cell_1").rect().height, (80 + 15 + 4) * scale);
    EXPECT_EQ(at("common_message_cell_1/low_system_message_label").caption(), "user left");
    EXPECT_EQ(at("common_message_cell_1/system_image").texture_name(), "chat_icon_leave_ipad");
}

// The second call comes while the window is still sliding out. It plays the sound again but must
// not disturb the closing, and the window is gone within 500 ms.
TEST_F(chat_window, a_second_hide_slides_nothing_more_but_plays_the_sound_again)
{
    open_chat();
    mark();
    auto* chat = at("city_chat").scripting_object<city_chat>();
    chat->hide();
    chat->hide();
    EXPECT_EQ(traced("sound music/53_chat_window").size(), 2U);
    wait(500);
    EXPECT_FALSE(framework().windows().find_window(city_chat_tag));
}

// Picks a screen of low height before the window is built.
class chat_window_on_a_low_screen : public chat_window {
protected:
    chat_window_on_a_low_screen() : chat_window("device pixels=1024x576") {}
};

TEST_F(chat_window_on_a_low_screen, a_window_taller_than_the_desktop_is_scaled_by_a_fixed_step)
{
    open_chat();
    const auto* chat = at("city_chat").scripting_object<city_chat>();
    // The scale is a constant and not worked out from the screen: 1 / 0.95 is about 1.053, which
    // makes the window's 640 about 673.7 high.
    EXPECT_DOUBLE_EQ(chat->scale(), 1 / 0.95);
    EXPECT_DOUBLE_EQ(at("city_chat").rect().height, 640 / 0.95);
}

} // namespace
} // namespace city::neighborhood
