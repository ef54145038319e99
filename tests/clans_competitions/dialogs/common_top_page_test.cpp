/*
 * Runs the real world and season top pages in their windows against scripted HTTP replies. A table
 * is put together from three sources: the top file, the own clan's place with its neighbours, and
 * the clan records that name those neighbours. A test has to script the replies before it opens
 * the window, because the pages send their requests from then on. Checks look at the page's rows,
 * the cells on screen and the traced requests. Rows are counted from 1 and cells from 0, so row
 * 101 is neighborhood_cell_100.
 */
#include "clans_competitions/dialogs/clans_competitions_dlg.h"
#include "clans_competitions/dialogs/common_top_page.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::clans_competitions {
namespace {

/// A world-top file of the clans 1001 and on at the places 1 to `count`, quoted for a scenario line.
std::string world_top_file(int count)
{
    // The text is unpacked in layers: the format call turns doubled braces into single ones, the
    // scenario line takes the backslashes off the quotes, and the XML reader decodes &quot; inside
    // the attribute. Scores fall as places rise, from 99,999 at place 1. A count of 0 gives a
    // valid file without clans.
    std::string rows;
    for (int place = 1; place <= count; ++place)
        rows += fmt::format(R"(<clan id=\"{}\" name=\"Clan {}\" rating_score=\"{}\" rating_place=\"{}\" )"
                            R"(emblem=\"{{&quot;bg_index&quot;: 2}}\"/>)",
            1000 + place, place, 100'000 - place, place);
    return fmt::format(R"("<?xml version=\"1.0\"?><top><neighborhoods>{}</neighborhoods></top>")", rows);
}

/// The own clan 7 at `place`, with the clans 301 to 300 + `above` above it and 401 to 400 + `below` below.
std::string own_place(int place, int above, int below)
{
    // The neighbours above are listed nearest first: for place 250 with three above, 301 stands at
    // 249 and 303 at 247. The ones below run on from the own place. With a count of 0 the list
    // stays empty and the reply stays valid.
    std::string next;
    std::string previous;
    for (int each = 1; each <= above; ++each)
        next += (next.empty() ? "" : ", ") + std::to_string(300 + each);
    for (int each = 1; each <= below; ++each)
        previous += (previous.empty() ? "" : ", ") + std::to_string(400 + each);
    return fmt::format(R"({{"top_place_data": {{"neighborhood_id": 7, "rating_place": {}, "rating_score": 1500,
        "next_neighborhoods": [{}], "previous_neighborhoods": [{}]}}}})",
        place, next, previous);
}

class common_top_page_test : public game_test {
protected:
    common_top_page_test() { play("include ../../../scenarios/clans_competitions/competitions.steps"); }

    /// Without a `top_size` the test has scripted the top file's reply, and with `records_answered` the clan
    /// records' reply; otherwise the records stay on their way.
    common_top_page& open_world_top(
        std::optional<int> top_size, std::optional<std::string> place, bool records_answered = false)
    {
        // The league table gets no group, so that only the world top asks for clan records.
        play(R"(http answer get_top {"error": "busy"})");
        // A size of 0 still answers, with an empty top. Only a missing size leaves the reply to
        // the test.
        if (top_size)
            play("http answer cn_common_top_57.xml " + world_top_file(*top_size));
        if (place)
            play("http answer get_common_top_place " + *place);
        // Ten seconds outlast the checks, so the records stay pending and can be counted.
        if (!records_answered)
            play("http delay neighborhood_ids= 10s");
        play("tap clans_competitions_hud_button/clans_competitions_button\ntap tab_widget_2");
        auto* window = desktop().find_child("ui_clans_competitions_dlg").scripting_object<clans_competitions_dlg>();
        // The cast to a reference throws if the tab holds another kind of page, so a test cannot
        // go on with the wrong one.
        return dynamic_cast<common_top_page&>(*window->page(competitions_tab::global_top));
    }

    std::vector<std::string> record_requests() const
    {
        // The 17 is the length of "neighborhood_ids=", so each result begins with the first id.
        // The tests count ids by commas: n ids have n - 1.
        std::vector<std::string> requests;
        for (const std::string& line : traced("http GET"))
            if (line.find("neighborhood_ids=") != std::string::npos)
                requests.push_back(line.substr(line.find("neighborhood_ids=") + 17));
        return requests;
    }
};

TEST_F(common_top_page_test, the_own_block_follows_the_top_after_a_gap_and_its_records_are_asked_at_once)
{
    // The 108 rows are 100 from the top, one gap, three clans above, the own clan and three below.
    // The gap runs from 101, the place after the top, to 246, the place before the highest
    // neighbour: 250 - 3 - 1.
    const common_top_page& page = open_world_top(100, own_place(250, 3, 3));
    const auto& rows = page.rows();
    ASSERT_EQ(rows.size(), 108U);
    EXPECT_EQ(rows.at(100).rating_place, 100);
    EXPECT_EQ(rows.at(101).first_rating_place, 101);
    EXPECT_EQ(rows.at(101).rating_place, 246);
    EXPECT_EQ(rows.at(102).id, "303");
    EXPECT_EQ(rows.at(102).rating_place, 247);
    EXPECT_EQ(rows.at(105).id, "7");
    EXPECT_EQ(rows.at(108).rating_place, 253);

    // Row 101 is the gap, so cell 100 shows the range and hides its normal part. The own clan's
    // row 105 is cell 104, the one drawn as active.
    play(R"(expect widget neighborhood_cell_100/fake_number_label caption="101... 246"
        expect visible neighborhood_cell_100/fake_widget
        expect hidden neighborhood_cell_100/cell_widget
        expect widget neighborhood_cell_104/number_label caption=250
        expect visible neighborhood_cell_104/active_neighborhood_cell_widget
        expect hidden neighborhood_cell_103/active_neighborhood_cell_widget
        expect widget neighborhood_cell_0/neighborhood_name_label caption="Clan 1"
        expect visible main_plate
        expect hidden bevel_waiting)");
    // The top file already names its clans, so only the seven of the own block are asked for, in
    // one request with six commas.
    const std::vector<std::string> requests = record_requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(std::ranges::count(requests[0], ','), 6);
    EXPECT_EQ(page.pending_ids(), 7U);
}

TEST_F(common_top_page_test, thirty_one_missing_records_go_in_two_requests)
{
    // Fifteen above, fifteen below and the own clan make 31 ids. An empty top adds no rows that
    // would have names of their own.
    open_world_top(0, own_place(100, 15, 15));
    const std::vector<std::string> requests = record_requests();
    ASSERT_EQ(requests.size(), 2U);
    // Spread over two requests, 31 ids have 31 - 2 = 29 commas, however they are divided.
    EXPECT_EQ(std::ranges::count(requests[0], ',') + std::ranges::count(requests[1], ','), 29);
}

TEST_F(common_top_page_test, a_neighbour_next_to_the_top_needs_no_gap_and_arriving_records_name_the_rows)
{
    // The reply is scripted before the window opens, and the helper is told so; otherwise it would
    // delay the records.
    play(R"(http answer neighborhood_ids= {"data": [{"id": 301, "name": "Upper Ford", "cn_rating_score": 88000},
        {"id": 401, "name": "Lower Ford"}, {"id": 7, "name": "Home Reach"}]})");
    const common_top_page& page = open_world_top(3, own_place(5, 1, 1), true);
    // The top ends at place 3 and the neighbour stands at 4, so nothing lies between them: 3 + 1 +
    // 1 + 1 rows. A gap would make it seven.
    ASSERT_EQ(page.rows().size(), 6U);
    EXPECT_EQ(page.rows().at(4).id, "301");
    play(R"(expect widget neighborhood_cell_3/neighborhood_name_label caption="Upper Ford"
        expect widget neighborhood_cell_3/nbh_rating_score_value_label caption=88,000)");
    // Clan 401 came without a score and still counts as answered, so no id is left waiting.
    EXPECT_EQ(page.pending_ids(), 0U);
}

TEST_F(common_top_page_test, a_score_with_a_fraction_keeps_it_after_its_grouped_digits)
{
    play(R"(http answer neighborhood_ids= {"data": [{"id": 301, "name": "Upper Ford", "cn_rating_score": 1308.04},
        {"id": 401, "name": "Lower Ford"}, {"id": 7, "name": "Home Reach"}]})");
    open_world_top(3, own_place(5, 1, 1), true);
    // The separator goes into the whole part only, and the two decimals stay as they came, with
    // their leading zero.
    play("expect widget neighborhood_cell_3/nbh_rating_score_value_label caption=1,308.04");
}

TEST_F(common_top_page_test, without_a_top_the_block_starts_with_a_gap_from_the_first_place)
{
    // The refusal is scripted here, so the helper gets no size; a size would script an answer for
    // the same file.
    play("http refuse cn_common_top_57.xml");
    const common_top_page& page = open_world_top(std::nullopt, own_place(40, 2, 0));
    // With no top rows the gap itself is row 1. It ends just before the first neighbour, at 40 - 2
    // - 1 = 37.
    EXPECT_EQ(page.rows().at(1).first_rating_place, 1);
    EXPECT_EQ(page.rows().at(1).rating_place, 37);
}

TEST_F(common_top_page_test, a_rows_button_asks_for_its_clan_once_while_the_answer_is_pending)
{
    open_world_top(5, own_place(9, 0, 0));
    mark();
    // The answer is held back for five seconds, so the second tap falls while the first question
    // is still open.
    play(R"(http delay get_neighborhood_info 5s
        tap neighborhood_cell_1/goto_button
        try-tap neighborhood_cell_2/goto_button)");
    const std::vector<std::string> asked = traced("http POST");
    ASSERT_EQ(
        std::ranges::count_if(asked,
            [](const std::string& line) { return line.find("command=get_neighborhood_info") != std::string::npos; }),
        1);
    // Cell 1 is place 2, which is clan 1002. The count is asserted first, so back() is never
    // called on an empty list.
    EXPECT_NE(asked.back().find("neighborhood_id=1002"), std::string::npos);
}

TEST_F(common_top_page_test, the_own_clan_buttons_need_a_clan)
{
    // The only clan in the state lists user 3003 alone, which leaves the player without one. The
    // button for the own clan then gives way to the long description, and tapping for the clan's
    // users brings up the invitation to join.
    play(
        R"(state {"country": {"neighborhoods": {"$text": [{"id": 9, "name": "Far Shore", "users": {"3003": {"role": 2}}}]}}})");
    play(R"(http answer cn_common_top_57.xml "<?xml version=\"1.0\"?><top><neighborhoods></neighborhoods></top>"
        open ui_clans_competitions_common_top_dlg
        expect hidden my_state_button
        expect visible description_plate_long
        try-tap btn_my_state_users
        expect text "Do you want to be on top of the TOP? Then join the state or create your own, participate in competitions and achieve success.")");
}

TEST_F(common_top_page_test, the_season_top_counts_down_and_shows_a_neighbours_season_score)
{
    // The window creates both top pages, so the world top gets an empty file while the season top
    // gets the rows under test.
    play(R"(http answer cn_common_top_57.xml "<?xml version=\"1.0\"?><top><neighborhoods></neighborhoods></top>")");
    play("http answer cn_season_top_57.xml " + world_top_file(2));
    // The season's two top clans end at place 2 and the neighbour takes 3, so there is no gap: the
    // neighbour is cell 2 and the own clan, at place 4, is cell 3.
    play(R"(http answer get_season_top_place {"top_place_data": {"neighborhood_id": 7, "rating_place": 4,
        "rating_score": 40, "next_neighborhoods": [301], "previous_neighborhoods": []}})");
    // The neighbour's record has no cn_rating_score. Its season score comes from the entry "2" of
    // cn_season_info.
    play(R"(http answer neighborhood_ids= {"data": [{"id": 301, "name": "Upper Ford", "cn_season_info": {"2": 4321}},
        {"id": 7, "name": "Home Reach"}]})");
    // Both tops use the same cell tags, so the paths begin with season_top. The countdown is not
    // there at first and appears within the 700 ms.
    play(R"(tap clans_competitions_hud_button/clans_competitions_button
        tap tab_widget_3
        expect widget season_top/season_avatar image_name=clans_season_2
        expect widget season_top/neighborhood_cell_2/neighborhood_name_label caption="Upper Ford"
        expect widget season_top/neighborhood_cell_2/nbh_rating_score_value_label caption=4,321
        expect widget season_top/neighborhood_cell_3/number_label caption=4
        expect visible season_top/neighborhood_cell_3/active_neighborhood_cell_widget
        expect hidden season_top/time_bg
        wait 700ms
        expect visible season_top/time_bg
        expect visible season_top/neighborhood_name_info_label
        expect hidden season_top/timer_dummy
        expect hidden season_top/neighborhood_name_info_label_truncated)");
}

/// The summer season begins with the running competition 58.
class first_competition_test : public game_test {
protected:
    // The configuration goes to the base constructor, so it is set before the competition scenario
    // is played. Its seasons cover 53 to 56 and 58 to 60, so competition 57, whose top is the
    // latest one, belongs to neither.
    first_competition_test()
        : game_test(
              R"(config clans_competition {"seasons": [{"start_cn_number": 53, "end_cn_number": 56, "description_key": "clans_season_spring", "icon": "clans_season_1", "gui_icon": "clans_season_1_gui", "rewards_icon": "clans_season_1_rewards", "person": "person_harbour_master", "multiply_scores_actions": {"2": true}, "season_rewards": [{"min_rating_score": 100, "clan_rewards": {"clan_banner": {"quantity": 1}}}, {"min_rating_score": 300, "user_rewards": {"season_medal": {"quantity": 1}, "coins": {"quantity": 500}}}, {"min_rating_score": 600, "user_rewards": {"season_medal": {"quantity": 2}}}]}, {"start_cn_number": 58, "end_cn_number": 60, "description_key": "clans_season_summer", "icon": "clans_season_2", "gui_icon": "clans_season_2_gui", "rewards_icon": "clans_season_2_rewards", "person": "person_lighthouse_keeper", "multiply_scores_actions": {"3": true}, "season_rewards": [{"min_rating_score": 100, "clan_rewards": {"clan_banner": {"quantity": 1}}}, {"min_rating_score": 300, "user_rewards": {"season_medal": {"quantity": 1}}}, {"min_rating_score": 600, "user_rewards": {"season_medal": {"quantity": 3}, "clan_laurel": {"quantity": 2}}}]}], "seasons_extra": {"approximate_duration": 604800000}, "user_client_flags": {"unique_emblem_bg_moon": {"type": "int", "flag_data": {"tags": ["unique_emblem", "bg", "moon"]}, "require_roles": [1, 2]}, "unique_emblem_symbol_anchor": {"type": "int", "flag_data": {"tags": ["unique_emblem", "symbol", "anchor"]}}, "last_seen_tab": {"type": "text"}}})")
    {
        play("include ../../../scenarios/clans_competitions/competitions.steps");
    }
};

TEST_F(first_competition_test, the_seasons_first_competition_waits_for_its_top)
{
    mark();
    // The page shows its waiting plate without the loading circle, since nothing is being loaded.
    play(R"(tap clans_competitions_hud_button/clans_competitions_button
        tap tab_widget_3
        expect hidden season_top/main_plate
        expect visible season_top/bevel_waiting
        expect hidden season_top/load_top_data_circular_progress)");
    // No request for a season top may go out at all. Each traced line is checked by itself and
    // printed if it fails.
    for (const std::string& line : traced("http GET"))
        EXPECT_EQ(line.find("cn_season_top"), std::string::npos) << line;
}

TEST_F(common_top_page_test, both_tops_give_the_chest_bank_its_room_once)
{
    // Both notifications come while the league tab is open, so two hidden pages have to resize,
    // and just once. The room of 90 moves the world top's plate from y 20 to 110 and cuts its
    // height from 340 to 250; the season table goes from 320 to 230.
    play(R"(include ../../../scenarios/neighborhood/chest_bank_full.steps
        tap clans_competitions_hud_button/clans_competitions_button
        notify chest_bank_provider on_chest_bank_state_changed 0
        notify chest_bank_provider on_chest_bank_state_changed 0
        expect widget global_top/neighborhoods_table_plate rect="20,110,860,250"
        expect widget season_top/neighborhoods_table rect="30,30,840,230"
        tap tab_widget_2
        expect visible chest_bank_cell)");
    play(R"(state {"country": {"neighborhood_chests": null}}
        notify chest_bank_provider on_chest_bank_state_changed 0
        expect widget global_top/neighborhoods_table_plate rect="20,20,860,340"
        expect widget season_top/neighborhoods_table rect="30,30,840,320")");
}

TEST_F(common_top_page_test, the_world_top_keeps_its_place_as_the_chest_bank_room_goes_and_comes_back)
{
    play("include ../../../scenarios/neighborhood/chest_bank_full.steps");
    // A hundred rows make the table long enough to scroll to 600. No own place is given, so there
    // is no block and no record to wait for.
    open_world_top(100, std::nullopt, true);
    const list_widget table(at("global_top/neighborhoods_table"));
    // The room is 90 high: a place less far down than that goes back to the top and comes back all the same.
    for (const auto& [place, without_room] :
        std::vector<std::pair<double, double>>{{600, 510}, {40, 0}, {0, 0}}) {
        // Without the room the plate starts 90 higher, so the table scrolls 90 less to hold its
        // rows still: 600 becomes 510. A place of 40 would become -50 and stops at 0.
        table.set_scroll_pos({0, place});
        play(R"(state {"country": {"neighborhood_chests": null}}
            notify chest_bank_provider on_chest_bank_state_changed 0)");
        EXPECT_EQ(table.scroll_pos().y, without_room) << place;
        play(R"(include ../../../scenarios/neighborhood/chest_bank_full.steps
            notify chest_bank_provider on_chest_bank_state_changed 0
            expect widget global_top/neighborhoods_table_plate rect="20,110,860,250")");
        // Adding 90 back would be enough for 510 but would turn 40 into 90. The page has to
        // remember the place it left.
        EXPECT_EQ(table.scroll_pos().y, place) << place;
    }
}

TEST_F(common_top_page_test, a_late_top_after_the_window_closed_changes_nothing)
{
    // The top arrives two seconds after it was asked for, when the window and its page are gone.
    // Waiting three seconds makes sure that the late reply is handled within the test.
    play(R"(http delay cn_common_top_57.xml 2s
        tap clans_competitions_hud_button/clans_competitions_button
        tap dialog.close_button
        wait 3s
        expect closed ui_clans_competitions_dlg)");
}

} // namespace
} // namespace city::clans_competitions
