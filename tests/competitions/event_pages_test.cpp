/*
 * Checks the event window with its store, top and events pages, from pure helpers up to the whole
 * window. The helpers for store order, banner tags and marker rows are called directly; window
 * tests load quests with their events block and a competition, then open
 * show_lost_island_competition_dlg with the event's quest id. Where a page or promo belongs to
 * another feature, a small class is registered under its module name first, so that the window
 * finds it on opening. Tests that open several windows close them and settle before the next. The
 * last one measures how the time grows with the length of the top.
 */
#include "competitions/event_pages/event_page.h"
#include "competitions/event_pages/lost_island_info_dlg.h"
#include "competitions/event_pages/lost_island_store_page.h"
#include "competitions/top/competition_top_table.h"
#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "support/text.h"

namespace city::competitions {
namespace {

using event_pages_test = game_test;

// Names the entries a, b, c in order of sale, orders them for pages of count cells in the given
// number of rows, and joins the names, so that one string shows the whole order.
std::string list_order(int entries, int count, int rows)
{
    std::vector<shop_entry> sorted;
    for (int index = 0; index < entries; ++index)
        sorted.push_back({std::string(1, static_cast<char>('a' + index)), index});
    std::string order;
    for (const shop_entry& entry : order_offers(std::move(sorted), count, rows))
        order += entry.object_type;
    return order;
}

TEST(event_store_order, each_page_reads_row_by_row_down_its_columns)
{
    // Eight cells in two rows make four columns. The seven entries stand as a b c d over e f g,
    // and read column by column give a e, b f, c g, d.
    EXPECT_EQ(list_order(7, 8, 2), "aebfcgd");
    EXPECT_EQ(list_order(8, 8, 2), "aebfcgdh");
    // The second page starts anew with i and j; nothing moves across pages.
    EXPECT_EQ(list_order(10, 8, 2), "aebfcgdhij");
    // A short page uses fewer columns: three entries need two, a b over c, which gives a c b.
    EXPECT_EQ(list_order(3, 8, 2), "acb");
    // A page that does not divide into its rows, or a single row, keeps the order of sale.
    EXPECT_EQ(list_order(7, 8, 3), "abcdefg");
    EXPECT_EQ(list_order(7, 8, 1), "abcdefg");
    EXPECT_EQ(list_order(0, 8, 2), "");
}

TEST(event_info_tag, the_tab_refines_the_banner_of_the_santa_village)
{
    const std::optional<std::string> none;
    // With the last flag set, the store tab gives _clickers and the other tabs tried here _event;
    // without a tab the banner's tag stays bare. Without the flag the store adds nothing, while
    // christmas_tree_rewards is appended under its own name.
    EXPECT_EQ(event_info_tag("village", std::string("store"), true), "village_clickers");
    EXPECT_EQ(event_info_tag("village", std::string("events"), true), "village_event");
    EXPECT_EQ(event_info_tag("village", std::string("top"), true), "village_event");
    EXPECT_EQ(event_info_tag("village", none, true), "village");
    EXPECT_EQ(event_info_tag("reef", std::string("store"), false), "reef");
    EXPECT_EQ(event_info_tag("grove", std::string("christmas_tree_rewards"), false), "grove_christmas_tree_rewards");
}

TEST_F(event_pages_test, a_store_lists_its_department_only_and_nothing_without_one)
{
    EXPECT_EQ(shop::enum_shop_category("sunken_reef_store", "offers").size(), 7U);
    // Every type outside the shop has an empty department: an event without a store sells none of them.
    EXPECT_TRUE(shop::enum_shop_category("", "").empty());
}

TEST_F(event_pages_test, an_explanation_needs_seven_or_nine_entries)
{
    play(R"(config mechanics_info_images {"sunken_reef": ["1", "2", "3", "4", "5", "6", "7", "8"],
        "new_year_2019": ["1", "2", "3", "4", "5", "6", "7", "8", "9"]})");
    // Eight images are neither seven nor nine, so no callback is returned, and the log gives the
    // count that was found.
    EXPECT_FALSE(info_button_action_callback(110, std::string("events"), false));
    EXPECT_TRUE(logged("#mechanics_info_images = 8"));
    // A room without info takes the banner of the seasonal location.
    EXPECT_EQ(info_button_action_callback(4711, std::nullopt, false).tag(), "info_dlg_4_cells");
}

competition_slot slot_with_ratings(std::vector<amount> ratings, amount progress_points, amount place_points)
{
    competition_slot slot = create_competition_data("factories_competition", "1001");
    competition_data& record = slot.write();
    // The two thresholds place the table's two marker rows; the competition has no other source
    // for them here.
    record.points_progress_reward = progress_points;
    record.min_points_for_reward = place_points;
    record.top.emplace();
    for (const amount rating : ratings)
        record.top->list.emplace_back(json_value::parse(fmt::format(R"({{"rating": {}}})", rating))->view());
    return slot;
}

TEST_F(event_pages_test, the_markers_stand_below_the_last_row_that_reaches_them)
{
    competition_top_table table({}, [] { return false; });
    const auto positions = [&](std::vector<amount> ratings, amount progress_points, amount place_points) {
        table.set_slot(slot_with_ratings(std::move(ratings), progress_points, place_points));
        return std::pair(table.points_progress_reward_position(), table.min_points_for_reward_position());
    };
    // Three rows reach 800, so the progress marker is in cell 4. Six rows reach 200, and with the
    // progress marker above them the other one is in cell 8. Each marker thus counts the other
    // when that stands higher.
    EXPECT_EQ(positions({900, 850, 800, 700, 500, 300, 150, 120, 100, 50}, 800, 200), std::pair(4, 8));
    // The order may turn round: one row reaches 500, so the minimum-points marker is in cell 2,
    // and the progress marker follows both rows and that marker in cell 4.
    EXPECT_EQ(positions({900, 100}, 100, 500), std::pair(4, 2));
    // Without rows the markers are the first two cells. With equal thresholds, as in the next
    // case, the progress marker comes first.
    EXPECT_EQ(positions({}, 800, 200), std::pair(1, 2));
    EXPECT_EQ(positions({300, 200, 100}, 200, 200), std::pair(3, 4));

    // A record that has lost its top keeps its two markers, and nothing else.
    table.keep_rows_of(create_competition_data("factories_competition", "1001"));
    EXPECT_EQ(table.cell_count(), 2);
}

TEST_F(event_pages_test, the_seasonal_table_centres_the_own_row_past_the_minimum_points_row_only)
{
    // Twenty rows from 2000 down by 100, with the progress row in cell 3 and the minimum-points row in cell 5.
    std::vector<amount> ratings;
    for (amount rating = 2000; rating > 0; rating -= 100)
        ratings.push_back(rating);
    competition_slot slot = slot_with_ratings(ratings, 1850, 1750);
    const auto centred = [&](bool past_min_points_only, int own_row) {
        competition_top_table table({.cell_layout = "lost_island_top_cell",
                                        .config = [] { return nullptr; },
                                        .points_cup = [] { return std::string(); },
                                        .place_cup = [](int) { return std::string(); },
                                        .centres_past_min_points_row_only = past_min_points_only},
            [] { return false; });
        table.set_slot(slot);
        const list_widget list(
            framework().windows().desktop().create_child("lost_island_top_page").child("competition_table"));
        list.set_delegate(table.cells());
        list.update_content();
        table.center_on_row(list, own_row);
        // Scroll position in cells. The part that depends on the list's height is the same in both
        // tables, so the difference of two calls tells how many cells apart they centre.
        return list.scroll_pos().y / list.cell_height();
    };
    // Both markers above row 10: the shared rule centres on its own cell 12, the seasonal one on cell 11.
    EXPECT_EQ(centred(false, 10) - centred(true, 10), 1);
    // Row 4 stands in cell 6; the seasonal rule, which counts only a minimum-points row above cell 4, keeps cell 4.
    EXPECT_EQ(centred(false, 4) - centred(true, 4), 2);
    // Row 2 stands above both markers, so there is no shift and the two rules agree.
    EXPECT_EQ(centred(true, 2), centred(false, 2));
}

TEST_F(event_pages_test, the_final_reward_of_an_event_that_outlives_its_end_depends_on_when_it_was_done)
{
    // Quest 8640 names one reward for finishing on time and another for after the end, and
    // active_after_lifetime keeps the event open past its lifetime, so the window can be opened in
    // both states.
    play(R"(quests {"quests": {
        "8640": {"event": "tidal_fair", "competition_id": 8610, "active_after_lifetime": true, "lifetime": 3600, "sort_order": 10,
          "field_updates": {"competition_link_quest_id": 8610, "reward": "sea_shell", "reward_on_time": "reef_lighthouse",
            "reward_on_expire": "coral_gazebo"}},
        "8641": {"event": "tidal_fair", "sort_order": 1, "rewards": {"complete": {"coral_gazebo": 3}}},
        "8642": {"event": "tidal_fair", "sort_order": 2}},
      "events": {"tidal_fair": {"quest_event_base": 8640}}}
        response {"country": {"$competitions": [{"id": 8610, "rating": 10, "league": 0}]}})");
    // Sends the quest's new state, opens the window and reads the picture while it is still there;
    // closing and settling keep the next call from finding this window.
    const auto shown_reward = [&](std::string_view progress) {
        play(fmt::format(R"(response {{"country": {{"quests": {{"8640": {}}}}}}})", progress));
        play("open show_lost_island_competition_dlg custom_action_param=8640");
        const std::string shown = at("lost_island_competition_dlg/final_reward_image").texture_name();
        framework().windows().close_all_modals();
        settle();
        return shown;
    };
    // Time left promises the on-time reward, and a completion stamped 1 keeps it.
    EXPECT_EQ(shown_reward(R"({"time_left": 600})"), "shop_reef_lighthouse");
    EXPECT_EQ(shown_reward(R"({"time_left": 600, "completed": true, "completed_at_time": 1})"), "shop_reef_lighthouse");
    // Once the time is over, a completion stamped after the end gets the late reward, and so does
    // an event not completed at all.
    EXPECT_EQ(shown_reward(R"({"time_left": -600, "completed_at_time": 2000000000})"), "shop_coral_gazebo");
    EXPECT_EQ(shown_reward(R"({"time_left": -600, "completed": false})"), "shop_coral_gazebo");
}

/// A page of another feature, as the window hosts it: a widget of its own (here the top's layout, to tell it apart)
/// and a counter for its tab.
class counting_page final : public event_page {
public:
    std::optional<int> tab_counter() const override { return 3; }

private:
    // The tag comes from the window, so the page is found under the tab that hosts it.
    widget init_page(const event_page_args& args) override
    {
        return create_page_widget("lost_island_top_page", args.tag);
    }
};

TEST_F(event_pages_test, pages_of_other_features_plug_in_by_module_name)
{
    // Both names have to be registered before the windows open. The first stands in for the
    // rewards page of the Santa village, the second for the events page of an event with
    // sub-events.
    stand_in_module<counting_page>("new_year_2019_rewards_page");
    stand_in_module<counting_page>("new_snowville_events_page");
    // What sets the two events apart here is the event name santa_village_event for the first and
    // the two quest_ids of frost_rails for the second.
    play(R"(quests {"quests": {
        "8660": {"event": "santa_village_event", "competition_id": 8610, "lifetime": 3600, "sort_order": 5,
          "field_updates": {"competition_link_quest_id": 8610, "room_id": 110}},
        "8670": {"event": "frost_rails", "competition_id": 8610, "lifetime": 3600,
          "field_updates": {"competition_link_quest_id": 8610, "room_id": 110}}},
      "events": {"santa_village_event": {"quest_event_base": 8660},
        "frost_rails": {"quest_event_base": 8670, "quest_ids": [8671, 8672]}}}
      state {"country": {"quests": {"8660": {"time_left": 600}, "8670": {"time_left": 600}},
        "$competitions": [{"id": 8610, "league": 0}]}})");

    // The Santa village shows its rewards in the store's tab, with their count.
    play("open show_lost_island_competition_dlg custom_action_param=8660");
    // Tab 2 is the store's tab. Its caption has changed to Rewards, and its notification shows the
    // 3 from tab_counter().
    const window shown = framework().windows().find_window("lost_island_competition_dlg");
    EXPECT_EQ(shown.tab_button(2).caption(), "Rewards");
    EXPECT_EQ(shown.tab_style(2), 2);
    play("expect widget store_tab/tab_notification visible=true caption=3");
    // bevels is part of the top's layout, which counting_page borrows, so finding it in the store
    // tab shows that the plugged-in page was built.
    EXPECT_TRUE(shown.find_child("store").find_child("bevels"));
    framework().windows().close_all_modals();
    settle();

    // An event of two sub-events gets the two-level events page.
    play("open show_lost_island_competition_dlg custom_action_param=8670");
    const widget events = framework().windows().find_window("lost_island_competition_dlg").find_child("events");
    EXPECT_TRUE(events.find_child("bevels"));
    // The events page for an event without sub-events would hold this list, so its absence tells
    // that it was not used.
    EXPECT_FALSE(events.find_child("quest_spinboard"));
}

/// An event's promo window, as its own feature has it: once open, it takes its preference away.
class promo_window final : public dialog, public event_id_param {
    void on_init_dialog() override
    {
        // event_id is optional, so it is checked before it is used as the key. The preference has
        // to be emptied here, or the next opening would show the promo again.
        if (event_id)
            framework().preferences().set_string(to_text(*event_id), "show_promo_window", "");
    }
};

TEST_F(event_pages_test, a_promo_named_in_the_preferences_opens_once_in_place_of_a_running_event)
{
    stand_in_module<promo_window>("lost_island_promo_dlg");
    play(R"(quests {"quests": {
        "8680": {"event": "tidal_fair", "competition_id": 8610, "lifetime": 3600,
          "field_updates": {"competition_link_quest_id": 8610}}},
      "events": {"tidal_fair": {"quest_event_base": 8680}}}
      preference 8680 show_promo_window lost_island_promo_dlg
      state {"country": {"quests": {"8680": {"time_left": 600}}, "$competitions": [{"id": 8610, "league": 0}]}})");

    play("open show_lost_island_competition_dlg custom_action_param=8680");
    const window promo = framework().windows().find_window("lost_island_promo_dlg");
    // Stops the test if there is no promo, as the next line works on its scripting object.
    ASSERT_TRUE(promo);
    EXPECT_EQ(promo.scripting_object<event_id_param>()->event_id, 8680);
    EXPECT_FALSE(framework().windows().find_window("lost_island_competition_dlg"));
    framework().windows().close_all_modals();
    settle();

    // The same action again: the promo has emptied its preference, so the event's own window opens
    // now.
    play("open show_lost_island_competition_dlg custom_action_param=8680");
    EXPECT_TRUE(framework().windows().find_window("lost_island_competition_dlg"));
    EXPECT_FALSE(framework().windows().find_window("lost_island_promo_dlg"));
}

TEST_F(event_pages_test, avatars_arriving_for_a_long_top_cost_in_proportion_to_its_rows)
{
    // Each rival's profile is asked for as its cell is filled; every answer redraws the avatars.
    int round = 0;
    const double growth = growth_per_item(2'000, [&](int rows) {
        std::string list;
        // Ratings fall from rows to 1, so the list arrives in the order of a top.
        for (int row = 0; row < rows; ++row)
            list += fmt::format(R"({}{{"uid": "9{}{:05}", "rating": {}}})", row ? ", " : "", round, row, rows - row);
        ++round;
        play(fmt::format(R"(http answer get_competition_top_place {{"competition_id": 8610, "list": [{}]}})", list));
        // Only the opening, the tab and the arriving avatars are timed; the list's text and the
        // prepared answer are done before.
        return seconds_of([&] {
            play("include ../../scenarios/competitions/event_pages/sunken_reef.steps\n"
                 "open show_lost_island_competition_dlg custom_action_param=8601\n"
                 "tap top_tab\nwait 1s");
            // The two cells beyond the rows are the markers. The check also makes sure that the
            // whole top was loaded in the measured time.
            play(fmt::format("expect widget competition_table cell_count={}\nback", rows + 2));
        });
    });
    EXPECT_LT(growth, 3);
}

} // namespace
} // namespace city::competitions
