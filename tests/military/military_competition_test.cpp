/*
 * Checks the military competition from its rules to its windows: chevrons and league rewards, the
 * dialog that plays an overtaking, the top table with its two reward markers, and the window of a
 * new rank. The fixture writes a running competition with a given rating into the state, and the
 * sample rivals decide the own place: 200 points stand fourth, 130 fifth. The rating dialog is
 * handed the old rating alone, so start_with_rating() has to come before show_rating_up(). Some
 * tests also change the competition's data through write() before they open a window.
 */
#include "competitions/competition_scripting_manager.h"
#include "engine/engine.h"
#include "engine/military/military_rank_windows.h"
#include "engine/platform/networks.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"
#include "military/competition/military_competition_util.h"
#include "military/competition/military_raiting_up_dlg_params.h"

namespace city::military {
namespace {

class military_competition : public game_test {
protected:
    /// The sample top then has rivals with 900, 600, 300, 150 and 50 points.
    void start_with_rating(amount rating)
    {
        // Doubled braces are literal ones for fmt, and the single pair takes the rating. The quest
        // and the competition share the id 7001, and the quest has an hour left.
        play(fmt::format(R"(state {{"country": {{"quests": {{"7001": {{"time_left": 3600}}}},
            "$competitions": [{{"id": 7001, "rating": {}, "league": 0}}]}}}})",
            rating));
    }

    static void show_rating_up(amount old_rating)
    {
        show_dialog(military_raiting_up_dlg_name, military_raiting_up_dlg_params{old_rating});
    }
};

TEST_F(military_competition, a_chevron_begins_at_its_ranks_threshold)
{
    play("reload");
    military_competition_util::rank_chevrons chevrons;
    // 99 and 100 stand on the two sides of a threshold, which itself belongs to the higher rank.
    // Negative or absent points give no picture.
    const std::pair<std::optional<amount>, std::string_view> cases[] = {{0, "strap_recruit"}, {99, "strap_recruit"},
        {100, "strap_corporal"}, {1499, "strap_captain"}, {100'000, "strap_marshal"}, {-1, ""}, {std::nullopt, ""}};
    // Absent points are printed as 0 on a failure, which reads like the first case.
    for (const auto& [points, chevron] : cases)
        EXPECT_EQ(chevrons.get_chevron_image(points), chevron) << points.value_or(0);
}

TEST_F(military_competition, a_league_answers_from_its_progress_quests_in_order)
{
    // 7212 asks for 500 and gives three items, 7210 asks for 100 and gives two; 9999 is no quest.
    play(R"(config military_competition {"leagues": [
        {"min_points_for_reward": 300, "progress": [7212, 9999, 7210]}, {"progress": [7211]}]})");
    using namespace military_competition_util;
    // The three items of 7212 come first and the two of 7210 after them, as the config lists them;
    // the unknown 9999 is passed over and does not end the list.
    std::string rewards;
    for (const vorn_reward_item& each : get_progress_reward(0))
        rewards += fmt::format("{}x{} ", each.type_name, each.min_quantity);
    EXPECT_EQ(rewards, "roof_slatex4 window_panex3 victory_columnx1 fieldstonex5 coinsx300 ");

    // League 0 answers 100, from 7210, though 7212 with its 500 is listed first. League 1 has no
    // min_points_for_reward and gives 0, as do -1 and 2, which lie outside the list.
    const std::tuple<int, amount, amount> cases[] = {{0, 100, 300}, {1, 250, 0}, {-1, 0, 0}, {2, 0, 0}};
    for (const auto& [league, progress_points, main_prize_points] : cases) {
        SCOPED_TRACE(league);
        EXPECT_EQ(get_points_progress_reward(league), progress_points);
        EXPECT_EQ(get_min_points_for_reward(league), main_prize_points);
    }
    EXPECT_TRUE(get_progress_reward(-1).empty());
}

TEST_F(military_competition, the_points_count_up_and_then_the_plates_change_places)
{
    // From 140 to 200 the player passes the rival with 150, and so goes from the fifth place to
    // the fourth.
    start_with_rating(200);
    framework().networks().add_profile({.uid = "7904", .avatar_url = "https://pictures.invalid/joss.png"});
    show_rating_up(140);
    // The title names the new place from the start, while the plates begin with the old ones. The
    // points still stand at 140 after 500 ms and 260 ms later are near 170, half of the way to
    // 200. When the count is done, the plates move by 120 in opposite directions and trade places
    // 5 and 4.
    play(R"(expect text "You get 4 place"
        expect text 5 user_lumo_bevel/level_lumo_label
        expect text "Joss\nKettleby" friend_lumo_bevel
        expect widget friend_lumo_bevel/level_icon_vorn_textured_image texture_name=strap_corporal
        wait 500ms
        expect widget friend_lumo_bevel/avatar_vorn_textured_image remote_texture=https://pictures.invalid/joss.png
        expect text 140 user_lumo_bevel/points_lumo_label
        wait 260ms
        expect widget user_lumo_bevel/points_lumo_label caption>165 caption<175
        wait 800ms
        expect text 200 user_lumo_bevel/points_lumo_label
        expect hidden user_lumo_bevel/level_lumo_image
        wait 2s
        expect widget user_lumo_bevel translate=0,120 scale=1
        expect widget friend_lumo_bevel translate=0,-120
        expect text 4 user_lumo_bevel/level_lumo_label
        expect text 5 friend_lumo_bevel/level_lumo_label
        back)");

    // Closed part way through, the dialog must leave nothing behind: two seconds later no window
    // may be open.
    show_rating_up(140);
    play("wait 1100ms\nback\nwait 2s\nexpect not window");
}

TEST_F(military_competition, on_a_tablet_the_overtaken_player_waits_with_the_phones_picture)
{
    play("device tablet");
    start_with_rating(200);
    show_rating_up(140);
    // No profile is added here, so both plates show the default picture, but just the own one
    // takes the tablet form.
    play(R"(expect widget user_lumo_bevel/avatar_vorn_textured_image texture_name=default_avatar_ipad
        expect widget friend_lumo_bevel/avatar_vorn_textured_image texture_name=default_avatar)");
}

TEST_F(military_competition, there_is_no_overtaking_without_a_place_and_a_rival_below)
{
    start_with_rating(10);
    // With 10 points the player is the last of six, so place 6 has nobody below. 0 and -1 are no
    // places, and the largest int has no successor that fits an int, so the row below cannot be
    // found by simply adding one.
    for (const int place : {6, 0, -1, std::numeric_limits<int>::max()}) {
        competitions::competition_scripting().get_military_competition_data().write().owner.rating_id = place;
        // The points do rise, from 5 to 10, so it is the place that keeps the window away.
        show_rating_up(5);
        play("wait 20ms\nexpect not window");
    }
}

TEST_F(military_competition, the_top_opens_at_the_own_row_below_the_markers)
{
    start_with_rating(130);
    // The own row is the fifth and its cell the sixth, of 56 each in a table of 170.
    play("open military_competition_top_dlg\nexpect widget competition_table scroll_pos=223");
}

TEST_F(military_competition, a_rivals_picture_comes_once_the_network_has_found_the_player)
{
    start_with_rating(130);
    framework().networks().add_profile({.uid = "7904", .avatar_url = "https://pictures.invalid/joss.png"});
    // The picture is asked of the network by the player's id. 7903 has no profile there and keeps
    // the default one.
    play(R"(open military_competition_top_dlg
        expect trace query_users 7904
        expect widget friend_image_7904 remote_texture=https://pictures.invalid/joss.png
        expect widget friend_image_7903 texture_name=default_avatar)");
}

TEST_F(military_competition, each_marker_stands_below_the_last_row_that_reaches_it)
{
    start_with_rating(130);
    const auto slot = competitions::competition_scripting().get_military_competition_data();
    ASSERT_TRUE(slot && slot->top);
    // The rows have 900, 600, 300, 150, 130 and 50 points. Of equal thresholds the progress reward's comes first.
    const std::tuple<amount, amount, std::string_view> cases[] = {
        {500, 200, "900 600 progress 300 main 150 130 50"},
        {200, 500, "900 600 main 300 progress 150 130 50"},
        {300, 300, "900 600 300 progress main 150 130 50"},
        {1000, 1000, "progress main 900 600 300 150 130 50"},
    };
    for (const auto& [progress_points, main_prize_points, cells] : cases) {
        // The thresholds are written while the window is closed, and the pass ends with back, so
        // that the next one opens it with its own values.
        slot.write().points_progress_reward = progress_points;
        slot.write().min_points_for_reward = main_prize_points;
        play("open military_competition_top_dlg");
        std::string shown;
        // Six rows and two markers make eight cells.
        for (int index = 0; index < 8; ++index) {
            const widget cell = at(fmt::format("competition_table/{}", index));
            // A cell has the parts of both a row and a marker, and their visibility tells which it
            // is.
            const bool is_marker = cell.child("progres_reward_cell").visible();
            const bool is_progress = cell.child("get_progress_reward").visible();
            shown += index == 0 ? "" : " ";
            shown +=
                is_marker ? (is_progress ? "progress" : "main") : cell.child("user_cell").child("rating").caption();
        }
        EXPECT_EQ(shown, cells);
        play("back");
    }
}

TEST_F(military_competition, a_top_that_failed_is_explained)
{
    // Set up before the competition starts, so that no request for the top can be answered first.
    play("http refuse get_competition_top_place");
    start_with_rating(130);
    play("open military_competition_top_dlg\nexpect text \"must be connected to the Internet\"");
}

using military_ranks = game_test;

// The suite is game_test under another name, which groups these tests without a fixture class of
// their own.
TEST_F(military_ranks, a_new_rank_can_be_shared)
{
    play("reload");
    // Has to be on before the points arrive, because the window they open is at once expected to
    // offer Share.
    framework().networks().is_available_share_requests = true;
    play(R"(give military_points 180
        expect text Share label_btn_tell_friends
        tap button_get_reward
        expect trace request military_rank_brag
        wait 3s
        expect barn officers_house 1)");
}

TEST_F(military_ranks, a_house_without_a_cell_does_not_hold_the_window_open)
{
    // The second rank names five buildings and the window has four cells. Closing it must not wait
    // for a flight from the cell that the fifth does not have.
    play(R"(config military_orders {"rewards_by_level": [{}, {"buildsites":
            ["ground_base_1", "air_base_1", "ground_factory_1", "officers_house", "officers_house"]}]}
        open points_vv_level_up_dlg
        expect widget spinboard cell_count=4
        back
        expect not flight
        expect not window)");
}

} // namespace
} // namespace city::military
