/*
 * Shows the reward, success, rules and archive windows of the competitions and checks their texts,
 * layout and requests. Most tests first load quests or server answers through play(), then open a
 * window either directly with a params struct or by taps, since the windows read competitions and
 * quests from the loaded state. Refused parameters show as a false result of show_dialog. The last
 * test needs no game and checks the filling of placeholders alone.
 */
#include "competitions/classic/classic_window_parts.h"
#include "competitions/competition_dlg_params.h"
#include "engine/competitions/competition_reward_windows.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"

namespace city::competitions {
namespace {

using competition_windows_test = game_test;

// Looks the quest up at the time of the call, so the quest has to be loaded before. One caller
// dereferences the result at once to build a reward controller.
const vorn_quest* quest(vorn_quest_id id)
{
    return quests_processor().get_quest_by(id);
}

TEST_F(competition_windows_test, reward_info_shows_three_rewards_of_a_place)
{
    const auto show = [](competition_reward_info_dlg_params params) {
        return show_dialog(competition_reward_info_dlg_name, std::move(params));
    };
    // A place without rewards is refused, and so are rewards without a place.
    EXPECT_FALSE(show({.m_winner_pos = 1}));
    EXPECT_FALSE(show({.m_reward_vector = {{"coins", 1}}}));

    // Four rewards are given and three cells expected, in the order given: gold, the fourth, gets
    // none. The single laurel arch has an empty count and shows its properties instead.
    show({2, {{"fieldstone", 4}, {"laurel_arch", 1}, {"coins", 50}, {"gold", 1}}});
    play(R"(expect text "Reward for 2 position"
        expect widget spinboard cell_count=3 rect=89,90,381,200
        expect text x4 spinboard/0
        expect widget spinboard/1/label_count caption=""
        expect visible spinboard/1/property_widget/object_properties
        expect widget spinboard/2/reward_image texture_name=daily_gift_cell_coins
        expect text x50 spinboard/2
        tap button_ok
        expect not window
        device tablet)");
    // The narrower list keeps the same middle as the one of three cells: 89 + 381 / 2 and 192 +
    // 175 / 2 are both 279.5.
    show({1, {{"unknown", 1}}});
    play("expect widget spinboard rect=192,90,175,200");
}

TEST_F(competition_windows_test, an_event_without_a_slot_gives_its_cups_by_ranges_of_places)
{
    // Quest 7602 is the reward quest; the count of its goal, 7601, is the id of the competition
    // whose place decides the cup.
    play(R"(quests {"quests": {"7601": {"event": "competition_new_year2017"},
        "7602": {"goals": [{"object_klass": "competition", "count": 7601}]}}})");
    // The pairs sit on the edges of the ranges: 10 is the last place for cup 1 and 11 the first
    // for cup 2, 1000 still gets cup 3 and 1001 none. Place 0 has no cup either.
    const std::pair<int, std::string_view> cups[] = {{10, "1"}, {11, "2"}, {1000, "3"}, {1001, ""}, {0, ""}};
    for (const auto& [place, cup] : cups) {
        play(fmt::format(
            R"(response {{"country": {{"$competitions": [{{"id": 7601, "rating": 1, "global": {}}}]}}}})", place));
        const window shown = show_dialog(competition_place_reward_dlg_name, competition_reward_dlg_params{quest(7602)});
        EXPECT_EQ(shown.find_child("image_prize").texture_name(),
            cup.empty() ? "" : fmt::format("competition_new_year2017_cup_icon_big_{}", cup));
        // Closed before the next turn, so that each place is read from a window of its own.
        shown.end_dialog();
    }
}

TEST_F(competition_windows_test, the_button_takes_a_waiting_reward_and_shares_it)
{
    framework().networks().is_available_share_requests = true;
    play(R"(include ../../scenarios/competitions/military_competition.steps
        response {"country": {"quests": {"7010": {"quest_ready": true}}}})");
    // The controller goes in beside the quest, and quest_ready in the answer above makes the
    // reward one that waits to be taken.
    show_dialog(competition_progress_reward_dlg_name,
        competition_reward_dlg_params{quest(7010), competition_reward_controller(*quest(7010))});
    // One tap has to do both: complete the quest on the server and ask for the brag post.
    play(R"(expect text Share
        tap button_get_reward
        expect sent quest_complete quest_id=7010
        expect trace request competition_brag)");
}

TEST_F(competition_windows_test, the_success_window_follows_the_events_options_and_scrolls)
{
    framework().networks().is_available_share_requests = true;
    play(R"(quests {"quests": {"7701": {"request_key": "competition_brag", "field_updates": {
        "event_type": "factories_competition", "custom_options": {"event_quests_success_dlg_caption": "competitions_archive",
        "event_quests_success_dlg_person": "mayor", "event_quests_success_dlg_icon_place": "any_cup",
        "event_quests_success_dlg_icon_place_2": "second_cup"}}}}})");
    const auto show = [](vorn_quest_id event_id, int place) {
        return show_dialog(event_quests_success_dlg_name,
            event_quests_success_dlg_params{event_id, {quest(7210), quest(7211), quest(7212)}, place});
    };
    // No quest 7999 is loaded, so there are no options to follow and the window is refused.
    EXPECT_FALSE(show(7999, 1));
    // Place 1 reads the plain icon option, place 2 the one with the suffix _2, and place 4, which
    // has no option, leaves the picture empty. The widget's name ends in the event_type from
    // field_updates.
    for (const auto& [place, prize] : {std::pair{1, "any_cup"}, {2, "second_cup"}, {4, ""}}) {
        const window shown = show(7701, place);
        EXPECT_EQ(shown.child("image_prize_factories_competition").texture_name(), prize);
        shown.end_dialog();
    }

    show(7701, 1);
    // The three quests yield six rewards, four of them in view; one tap on the arrow scrolls by
    // 99. The button flies the rewards and shares, but sends no quest_complete.
    play(R"(expect text "Past competitions"
        expect widget bot_image texture_name=mayor
        tap arrow_button_right
        expect widget spinboard cell_count=6 visible_count=4 scroll_pos=99
        tap button_get_reward
        expect trace request competition_brag
        expect flight fieldstone,coins,laurel_arch,roof_slate,window_pane,victory_column
        expect not sent)");
}

TEST_F(competition_windows_test, an_achievements_lost_rewards_do_not_wait_for_the_results)
{
    // The achievement's key is the internal_name with _progress_progress added, which ties quest
    // 7802 to competition 7801. The reward is ready from the start, yet nothing may be sent until
    // the ten seconds have run out and the notification has come.
    play(R"(quests {"events": {"mines": {"quest_event_base": 7801}},
            "achievements": {"competition_mines_king_solomon_progress_progress": [7802]},
            "quests": {"7802": {"event": "mines", "auto_complete": false}, "7801": {"accessible_rooms": [1],
                "internal_name": "competition_mines_king_solomon", "complete_badges_time": 3600,
                "field_updates": {"event_type": "factories_competition"}}}}
        state {"country": {"room_id": 1, "quests": {"7801": {"time_left": 10}, "7802": {"quest_ready": true}}}}
        expect not sent
        jump 10s
        notify command_processor_provider_id command_processor_initial_xml_complete_event_2
        expect sent quest_complete quest_id=7802
        expect widget image_prize_competition_mines_king_solomon visible=true texture_name=mines_prize_chest
        expect hidden image_prize_factories_competition
        tap button_get_reward
        expect not window)");
}

TEST_F(competition_windows_test, the_home_build_has_no_population_way)
{
    // Set before the rules window is built. The population row, widget_pick, is then hidden, and
    // the other three stand at 20, 120 and 222.
    framework().application().is_international = false;
    play(R"(include ../../scenarios/competitions/harbour_cup.steps
        tap competition_button_harbour_cup
        tap info_button
        expect hidden widget_pick
        expect widget widget_build rect=20,222,800,60
        expect widget widget_tax rect=20,120,800,60
        expect widget widget_clear rect=20,20,800,60
        tap back_btn
        expect closed city_competition_rules_dlg
        expect window city_competition_top_dlg)");
}

TEST_F(competition_windows_test, an_archive_cell_without_some_widgets_still_follows_its_competition)
{
    play(R"(include ../../scenarios/competitions/harbour_cup.steps
        open show_competition_history)");
    // These widgets go while the window is open, so the later clock updates meet a cell that lacks
    // them.
    for (const std::string_view tag : {"timer_date_bg", "competition_calculation", "competition_status"})
        at(fmt::format("competitions_scroll/1/{}", tag)).destroy();
    play(R"(jump 1h
        jump 1s
        expect widget competitions_scroll/1/bg_cell_competition image_name=competition_history_item_blue
        expect text Results competitions_scroll/1/button)");
}

TEST(competition_placeholders_test, short_ones_are_filled_in_order_and_values_are_taken_literally)
{
    // Numbers in braces do not choose a value: {} takes "{1}", then {0} takes "%s", the second in
    // line. The inserted "{1}" is not filled again, the template's own {1} stays as no value is
    // left, and {ab}, %d and the lone brace are no placeholders.
    EXPECT_EQ(fill_placeholders_in_order("{ab} {} %d {0} {1} {", {"{1}", "%s"}), "{ab} {1} %d %s {1} {");
}

} // namespace
} // namespace city::competitions
