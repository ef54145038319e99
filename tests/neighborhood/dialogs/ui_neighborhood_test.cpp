/*
 * Tests the main clan window: which pages and tabs it offers for the player's state, the
 * configuration and the device, and how its pages follow later changes. Tests usually play state
 * or settings first and then open the window, since the starting page depends on them; others
 * change the state under an open window and expect it to redraw. The derived fixtures hand a
 * script line to the base constructor to choose another layout or device. Two tests count the
 * cells made by a list, so that repeated redraws do not build the same rows again.
 */
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/dialogs/ui_neighborhood.h"
#include "neighborhood/panels/clan_screens.h"
#include "neighborhood/services/clan_competitions_service.h"

namespace city::neighborhood {
namespace {

using page_kind = dialogs::ui_neighborhood::page_kind;

/// The player leads clan 7, whose experience is exactly the threshold of level 3.
constexpr std::string_view clan_at_level_3 =
    R"(state {"country": {"neighborhoods": {"$joined": "7:1699990000", "$text": [
  {"id": 7, "name": "Reed Valley", "level": 10, "users_count": 1, "exp": 300, "exp_stat": 300,
   "users": {"1001": {"role": 2, "level": 20, "active": true}}}]}}})";

// The inherited constructors let derived fixtures pass a script line that has to apply before the
// test body starts.
class clan_window : public game_test {
protected:
    using game_test::game_test;
    // Closes whatever a test left open while the framework is still there.
    ~clan_window() override { framework().windows().close_all_modals(); }

    // With no tab given, position 0 is asked for, and the window settles on a page that suits the
    // player. The result belongs to the open window and is looked up by its id, so a test that
    // opens twice closes the first window before the second.
    dialogs::ui_neighborhood& open(std::optional<int> tab = {}, std::optional<additional_view_param> view = {})
    {
        neighborhood_utils::show_ui_neighborhood_dlg(tab.value_or(0), nullptr, nullptr, view);
        settle();
        return *framework().windows().find_window(ui_neighborhood_dlg).scripting_object<dialogs::ui_neighborhood>();
    }
    // Prefixes the window's name, so that a widget with the same tag in another window is not
    // found instead.
    bool shown(std::string_view tag) { return at("ui_neighborhood/" + std::string(tag)).visible(); }
};

TEST_F(clan_window, a_player_without_a_clan_starts_on_the_start_page_without_the_levels)
{
    auto& window = open();
    EXPECT_EQ(window.active_tab(), page_kind::start);
    EXPECT_TRUE(shown("tab_widget_0/pressed_image"));
    EXPECT_TRUE(shown("tab_widget_2"));
    EXPECT_FALSE(shown("tab_widget_1"));
    play("tap tab_widget_2");
    EXPECT_EQ(window.active_tab(), page_kind::search);
    // The first tab stands for two pages: the start page here, and the clan page once the player
    // is a member, as the next test shows.
    play("tap tab_widget_0");
    EXPECT_EQ(window.active_tab(), page_kind::start) << "no viewed clan: the start page";
}

TEST_F(clan_window, a_member_sees_his_clan_with_all_three_tabs_in_their_own_places)
{
    play(clan_at_level_3);
    auto& window = open();
    EXPECT_EQ(window.active_tab(), page_kind::clan);
    EXPECT_EQ(window.viewed_neighborhood_id, "7") << "the own clan's id is kept";
    for (const std::string_view tab : {"tab_widget_0", "tab_widget_1", "tab_widget_2"}) {
        EXPECT_TRUE(shown(tab)) << tab;
        const std::string variant = std::string(tab) + "_v2";
        EXPECT_EQ(
            at(std::string("ui_neighborhood/") + std::string(tab)).rect(), at("ui_neighborhood/" + variant).rect())
            << "without the top button, the \"_v2\" place";
    }
    play("tap tab_widget_2\ntap tab_widget_0");
    EXPECT_EQ(window.active_tab(), page_kind::clan);
}

TEST_F(clan_window, the_opened_tab_is_a_position_of_the_layout_in_force)
{
    play(clan_at_level_3);
    EXPECT_EQ(open(ui_neighborhood_tab_ids::starter).active_tab(), page_kind::clan) << "5 names no page";
    framework().windows().close_all_modals();
    // Search has a position in this layout, so it opens directly, unlike the position above, which
    // falls back to the clan page.
    EXPECT_EQ(open(ui_neighborhood_tab_ids::search).active_tab(), page_kind::search);
}

// Switches off the second version of the window, which changes what a tab position means and
// removes the page of levels.
class clan_window_first_version : public clan_window {
protected:
    clan_window_first_version()
        : clan_window(R"(config neighborhood_versions {"is_neighborhood_avaialable_by_version_2": false})")
    {
    }
};

TEST_F(clan_window_first_version, position_3_is_the_clan_page_and_there_are_no_levels)
{
    play(clan_at_level_3);
    // The same call in the other layout may name another page, so callers cannot treat a position
    // as a fixed page.
    auto& window = open(3);
    EXPECT_EQ(window.active_tab(), page_kind::clan);
    EXPECT_FALSE(window.find_page(page_kind::levels));
    EXPECT_EQ(at("ui_neighborhood/tab_widget_1/title_label").caption(), "Search");
}

TEST_F(clan_window, a_restricted_view_without_a_clan_offers_the_start_and_the_search)
{
    auto& window =
        open({}, additional_view_param{.tab_id = {1, 2}, .show_common_top_button = false, .show_raiting_exp = false});
    EXPECT_TRUE(shown("tab_widget_0"));
    EXPECT_TRUE(shown("tab_widget_2"));
    // The second tab stays hidden although the view lists it, since the levels need a clan.
    EXPECT_FALSE(shown("tab_widget_1"));
    EXPECT_EQ(at("ui_neighborhood/tab_widget_2").rect(), at("ui_neighborhood/tab_widget_2_wo_common_top_rect").rect());
    // The view was opened with false here, but the window's own copy holds true, so the value
    // passed in is not simply kept.
    EXPECT_TRUE(window.additional_view_param->show_raiting_exp);
}

TEST_F(clan_window, a_restricted_view_hides_the_top_button_only_when_it_says_so)
{
    // The service is a local object plugged in by address. The windows are closed and the service
    // unplugged at the end of the body, before the object goes out of scope.
    test_competitions competitions;
    stand_in_plug<clans_competitions_service>(&competitions);
    play(clan_at_level_3);
    open({}, additional_view_param{.tab_id = {1, 2}});
    EXPECT_TRUE(shown("common_top_button")) << "left out: shown while the competitions run";
    framework().windows().close_all_modals();
    open({}, additional_view_param{.tab_id = {1, 2}, .show_common_top_button = false});
    EXPECT_FALSE(shown("common_top_button"));
    framework().windows().close_all_modals();
    framework().plug_in<clans_competitions_service>(nullptr);
}

TEST_F(clan_window, the_ladder_follows_the_clans_experience_and_centres_its_level)
{
    play(clan_at_level_3);
    open();
    play("tap tab_widget_1");
    // Cells count from 0, so cell 3 is level 4. With 300 experience, exactly the threshold of
    // level 3, the progress label stands at the next level while neither half of the bar between
    // the two has any fill.
    const widget level_4 = at("neighborhood_levels_cell_3");
    EXPECT_TRUE(level_4.child("progress_label").visible());
    EXPECT_EQ(level_4.child("progress_label").caption(), "300");
    EXPECT_FALSE(level_4.child("progress_bg_fill_left").visible());
    EXPECT_EQ(level_4.child("zone_image").texture_name(), "lock_neighborhood_level_4");
    const widget level_3 = at("neighborhood_levels_cell_2");
    EXPECT_EQ(level_3.child("progress_bg_fill_right").rect().width, 0);
    EXPECT_EQ(level_3.child("zone_image").texture_name(), "neighborhood_level_3");
    EXPECT_FALSE(level_3.child("progress_label").visible());
    const list_widget ladder(at("neighborhood_level_spinboard"));
    // Cells are 240 wide in a view of 920. The cell of level 3 starts at 2 * 240 = 480, and
    // centring it takes off (920 - 240) / 2 = 340, which leaves a position of 140.
    EXPECT_EQ(ladder.scroll_pos().x, 2 * 240 - (920 - 240) / 2);

    play("tap neighborhood_levels_cell_3/info_btn\nexpect window ui_neighborhood_level");
}

/// The clan page follows the clan that it shows, as the other clan's window does: buttons drawn before a change hold
/// back what the commands would refuse, before any tap.
TEST_F(clan_window, the_clan_page_redraws_its_buttons_when_the_clan_or_the_players_relation_to_it_changes)
{
    // The player has no clan and, at level 12, is above the 10 that this clan asks for. It has two
    // members, so a limit of 2 makes it full.
    play(R"(set level 12
state {"country": {"neighborhoods": {"$text": [
  {"id": 12, "name": "Open Meadow", "level": 10, "access_type": 0, "users": {"3003": {"role": 2}, "3005": {}}}]}}})");
    const neighborhood_manager& manager = *neighborhood_utils::get_neighborhood_manager();
    // This is a copy taken before the changes, so the record passed to the window does not follow
    // them; the redraws must draw on current data.
    const neighborhood_info clan = *manager.get_neighborhood_info("12", true);
    neighborhood_utils::show_ui_neighborhood_dlg(ui_neighborhood_tab_ids::view_and_edit_users, &clan);
    settle();
    // Looks the button up anew at each call, so a redraw that replaces the widget does not leave
    // an old handle behind.
    const auto join = [this] { return at("ui_neighborhood/join_neighborhood_button"); };
    ASSERT_TRUE(join().visible());
    EXPECT_TRUE(join().active());

    play("config clans {\"max_users\": 2}\nwait 100ms");
    EXPECT_FALSE(join().active()) << "full";
    // The limit is raised again in the same step, so the level alone explains the result. A full
    // clan disables the button, while too low a level hides it.
    play("config clans {\"max_users\": 30}\nset level 9\nwait 100ms");
    EXPECT_FALSE(join().visible()) << "below the clan's level";
    play("set level 12\nwait 100ms");
    EXPECT_TRUE(join().active());
}

/// The page of a clan of many members that the player joins: the answer brings them all, and the member table is
/// built once, each member's cell once, however many of the game's parts redraw the page for it.
TEST_F(clan_window, a_join_that_brings_many_members_builds_each_members_cell_once)
{
    // The total includes the player: id 1001 is written first and the loop adds 999 more, 5000 to
    // 5998. Every third one, starting with the first, is inactive.
    constexpr int brought = 1000;
    std::string users = R"("1001": {"role": 0, "level": 12})";
    for (int member = 0; member < brought - 1; ++member)
        users += fmt::format(R"(, "{}": {{"role": 0, "level": {}, "active": {}, "exp_this_week": {}}})", 5000 + member,
            1 + member % 40, member % 3 == 0 ? "false" : "true", member % 17);
    // Doubled braces come out as single ones after formatting. The clan starts with member 3003
    // alone, and the answer to the join carries the full list without him, so the table must end
    // with 1000 rows and not 1001.
    play(fmt::format(R"(set level 12
config clans {{"max_users": 5000}}
state {{"country": {{"neighborhoods": {{"$text": [
  {{"id": 12, "name": "Open Meadow", "level": 10, "access_type": 0, "users": {{"3003": {{"role": 2}}}}}}]}}}}}}
server answer neighborhood_join {{"country": {{"neighborhoods": {{"$joined": "12:1700000000", "$text": [
  {{"id": 12, "name": "Open Meadow", "level": 10, "access_type": 0, "users": {{{}}}}}]}}}}}})",
        users));
    const neighborhood_info clan = *neighborhood_utils::get_neighborhood_manager()->get_neighborhood_info("12", true);
    neighborhood_utils::show_ui_neighborhood_dlg(ui_neighborhood_tab_ids::view_and_edit_users, &clan);
    settle();
    const list_widget table(at("ui_neighborhood/user_table"));
    ASSERT_EQ(table.cell_count(), 1);

    // The counter runs on over the list's whole life, so only the difference tells how many cells
    // the join made.
    const std::int64_t before = table.cells_made();
    play("tap ui_neighborhood/join_neighborhood_button\nexpect sent neighborhood_join");
    ASSERT_EQ(table.cell_count(), brought);
    EXPECT_EQ(table.cells_made() - before, brought);
    // The come-back buttons follow the members that the cells show.
    const widget first_inactive = at("ui_neighborhood/user_table/" + std::to_string(brought - 1) + "/request_button");
    // Row 999 is the last one, and its button is visible because an inactive member stands there.
    EXPECT_TRUE(first_inactive.visible());
}

TEST_F(clan_window, the_found_clans_are_built_once_however_often_the_window_redraws_in_a_turn)
{
    auto& window = open();
    play("tap find_neighborhood_button\ntype-text search_name_edit Abc\ntap search_button");
    const list_widget table(at("ui_neighborhood/neighborhood_table"));
    // Without any found clan the count below would compare zero with zero and pass for nothing.
    ASSERT_GT(table.cell_count(), 0);
    const std::int64_t before = table.cells_made();
    // Three redraws without a settle in between fall into one turn. Together they may cost a
    // single build, so as many new cells as the table has rows.
    for (int redraw = 0; redraw < 3; ++redraw)
        window.update_dlg();
    settle();
    EXPECT_EQ(table.cells_made() - before, table.cell_count());
    EXPECT_EQ(table.scroll_pos().y, 0);
}

class clan_window_on_a_tablet : public clan_window {
protected:
    // The device has to be chosen through the constructor, ahead of the window that picks its
    // textures by it.
    clan_window_on_a_tablet() : clan_window("device tablet") {}
};

TEST_F(clan_window_on_a_tablet, the_ladder_takes_the_tablet_textures)
{
    play(clan_at_level_3);
    open(ui_neighborhood_tab_ids::levels);
    // Cell 2 is level 3, which the clan has reached, and cell 3 is the locked level 4, hence the
    // grey texture; both names end in the tablet's suffix.
    EXPECT_EQ(at("neighborhood_levels_cell_2/zone_image").texture_name(), "neighborhood_level_3_ipad");
    EXPECT_EQ(at("neighborhood_levels_cell_3/shevron_image").texture_name(), "shevron_grey_ipad");
}

} // namespace
} // namespace city::neighborhood
