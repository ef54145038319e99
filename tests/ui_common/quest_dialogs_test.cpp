/*
 * Loads small quests written as JSON, opens or starts them by script and checks where their
 * buttons lead and how they are listed. Goal buttons are tested from tables, with a tracing
 * navigation plugged in for the craft goals so that its calls can be read from the transcript. The
 * remaining cases cover the featuring window, the earn counts, and the grouping and ordering of
 * earn-money chains, including the time this takes for a long chain.
 */
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "ui_common/quests/craft_navigation.h"
#include "ui_common/quests/earn_money_quests.h"
#include "ui_common/quests/quest_panel_button_pressed.h"

namespace city {
namespace {

/// Writes where it was asked to go into the transcript.
struct traced_navigation final : craft_navigation {
    bool start_craft_tutorial() override
    {
        trace("craft tutorial");
        return true;
    }
    // Each of these writes its own word after "craft", so an expectation such as "trace craft tag
    // kiln" checks both which call was made and with what argument.
    void goto_craft_object_by_quest_tag(std::string_view tag) override { trace("craft tag {}", tag); }
    void goto_any_materials_factory(std::string_view action) override { trace("craft any {}", action); }
    void goto_produce_factory_by_type_name(std::string_view name) override { trace("craft material {}", name); }
    void goto_produce_factory_by_contract_name(std::string_view name) override { trace("craft contract {}", name); }
    void goto_craft_orders_object() override { trace("craft orders"); }
    void goto_craft_warehouse_object() override { trace("craft shed"); }
    void goto_craft_airport_plane_object() override { trace("craft plane"); }
};

struct find_case {
    // Members of the goal's JSON object without the outer braces, which the script adds.
    std::string_view goal;
    // The rest of a script line that begins with "expect".
    std::string_view expectation;
    // Whether multi_quest_goals_dlg is still open after the tap.
    bool keeps_window = true;
    // 0 takes the next number of the loop; a fixed id is for a goal whose outcome depends on the
    // quest.
    vorn_quest_id quest_id = 0;
};

// Several rows differ in one detail that changes the route. craft_buy_slot in quest 10300001
// without a klass starts the tutorial, but with klass kiln it goes by tag. room_on_map opens the
// map when rooms are listed and leaves it closed when they are not. The same request_name sends a
// request without a klass and sends none for odd_ore.
const find_case find_cases[] = {
    {R"("object_action": "craft_buy_slot")", "trace craft tutorial", true, 10300001},
    {R"("object_klass": "event", "object_action": "craft_put_contract")", "trace craft any craft_put_contract"},
    {R"("object_klass": "glue", "object_action": "craft_pick_contract")", "trace craft material glue"},
    {R"("object_klass": "boil", "object_action": "craft_force_contract")", "trace craft contract boil"},
    {R"("object_klass": "kiln", "object_action": "craft_buy_slot")", "trace craft tag kiln"},
    {R"("object_action": "craft_order_board_reward")", "trace craft orders"},
    {R"("object_action": "sell_from_craft_shed_reward")", "trace craft shed"},
    {R"("object_action": "send_airplane_order")", "trace craft plane"},
    {R"("object_klass": "odd_kiln", "button_action": "show_on_field")", "trace craft tag kilns"},
    {R"("object_klass": "stone_yard", "button_action": "show_on_field")", "focus stone_yard", false},
    {R"("object_klass": "tax_collect")", "text leisures shop_dlg"},
    {R"("request_name": "share_spring_fair_lucky_windmill")", "trace request"},
    {R"("object_klass": "odd_ore", "request_name": "share_spring_fair_lucky_windmill")", "not trace request"},
    {R"("object_klass": "moon", "object_action": "visit")", "log \"klass = moon, action = visit\""},
    {R"("button_action": "room_on_map")", "closed city_map_dlg"},
    {R"("button_action": "room_on_map", "rooms": [2, 3])", "visible city_map_dlg/highlight_arrow", false},
    {R"("button_action": "repare_help")", "window friends_dlg", false},
    {R"("button_action": "show_open_url", "url": "news.example")", "trace open_url news.example", false},
    {R"("button_action": "open_inbox")", "window request_message_dlg", false},
    {R"("button_action": "invite_neighbors")", "window invite_friends_dlg", false},
    {R"("button_action": "post_to_wall", "object_klass": "share_spring_fair_lucky_windmill")", "trace request", false},
    {R"("button_action": "buy_for_real")", "window add_bucks_dlg", false},
    {R"("button_action": "send_material_to_friend")", "window friends_dlg", false},
    {R"("button_action": "send_gift_to_friend")", "not trace execute_goal"},
    {R"("button_action": "show_in_shop", "object_klass": "bandstand")", "text bandstand shop_dlg"},
    {R"("button_action": "show_in_barn", "object_klass": "bandstand")", "text bandstand barn_dlg", false},
};

using quest_dialogs_test = game_test;

TEST_F(quest_dialogs_test, find_leads_each_kind_of_goal_its_own_way)
{
    traced_navigation navigation;
    // The goals reach the navigation through the framework, so it has to be plugged in before the
    // first tap.
    stand_in_plug<craft_navigation>(&navigation);
    // These types serve two rows of the table. The tag "kilns" expected for odd_kiln is its
    // max_count_tag, not its name; odd_ore belongs to the mining materials, and its goal sends no
    // request.
    play(R"(type odd_kiln {"shop_department": "craft_factories", "max_count_tag": "kilns"}
        type odd_ore {"shop_department": "mining_industry_materials"})");

    // Raised before use, so the first row without an id gets 1901. Separate ids keep one row's
    // quest from replacing another's.
    vorn_quest_id next_id = 1900;
    for (const find_case& each : find_cases) {
        SCOPED_TRACE(each.goal);
        // Doubled braces come out as single ones, so {{{1}}} puts the goal's members inside one
        // pair of braces. The id fills both the quest's key and the command that opens it.
        play(fmt::format(R"(quests {{"quests": {{"{0}": {{"window": "multi_quest_goals_dlg", "goals": [{{{1}}}],
                "goal_rewards": {{"complete_0": {{"coins": 1}}}}}}}}}}
            open show_quest id={0}
            mark
            tap rewards_btn
            expect {2}
            expect {3} multi_quest_goals_dlg
            back
            back)",
            each.quest_id ? each.quest_id : ++next_id, each.goal, each.expectation,
            each.keeps_window ? "window" : "closed"));
    }
    // The navigation is a local of this test, so it is unplugged before it goes out of scope;
    // otherwise the framework would be left with a pointer to a dead object.
    framework().plug_in<craft_navigation>(nullptr);
}

TEST_F(quest_dialogs_test, the_button_of_a_search_goal_leads_where_its_label_says)
{
    const struct {
        std::string_view action, label, expectation;
        // Expected visibility of force_button, formatted into the script as true or false. It is
        // false for the registration and name goals.
        bool is_for_sale = true;
    } cases[] = {
        {"show_go_to_registration", "Go to registration", "window registration_dlg", false},
        {"show_enter_name", "Enter Name", "window enter_name_dlg", false},
        {"show_in_barn", "Show in barn", "window barn_dlg"},
        {"show_buy_location", "Open", "visible city_map_dlg/highlight_arrow"},
        {"visit_friend_room", "", "window friends_dlg"},
        {"ask_friend_for_object", "", "trace request"},
    };
    for (vorn_quest_id id = 1900; const auto& each : cases) {
        SCOPED_TRACE(each.action);
        // Every case gets the same cost, room and request, so a difference in label, button or
        // destination comes from the action alone. Some cases need these extras, as
        // ask_friend_for_object needs a request to send.
        play(fmt::format(R"(quests {{"quests": {{"{0}": {{"window": "city_quest_search_dlg", "goals": [{{
                "button_action": "{1}", "unlock_cost": 3, "rooms": [2],
                "request_name": "share_spring_fair_lucky_windmill"}}]}}}}}}
            open show_quest id={0}
            expect hidden timer_bg
            expect widget goto_label "caption={2}"
            expect widget force_button visible={3}
            tap go_button
            expect {4}
            back
            back)",
            ++id, each.action, each.label, each.is_for_sale, each.expectation));
    }
}

TEST_F(quest_dialogs_test, only_a_featured_quest_opens_the_featuring_window)
{
    // Inherits the parameters as well as the dialog, so the quest id it was opened with can be
    // read from the window's object.
    struct featuring_dlg final : dialog, featuring_dlg_params {};
    framework().modules().add<featuring_dlg>(featuring_dlg_name);
    // The two window types differ only in letter case. Quest 1902 is expected to go unprocessed,
    // which shows that the comparison is exact.
    play(R"(quests {"quests": {"1901": {"field_updates": {"window_type": "gp_featuring"}},
        "1902": {"field_updates": {"window_type": "GP_Featuring"}}}})");

    EXPECT_EQ(quest_panel_button_pressed(1902), quest_press_result::not_processed);
    play("open show_quest id=1901\n expect closed quest_dlg");
    EXPECT_EQ(at("@window").scripting_object<featuring_dlg>()->quest_id_param, 1901);
}

TEST_F(quest_dialogs_test, a_quest_of_an_event_earns_what_the_whole_event_does)
{
    // The result of get_quest_by is dereferenced unchecked, so quests 1021 and 1031 must exist in
    // the data the tests load.
    EXPECT_EQ(get_earn_count(*quests_processor().get_quest_by(1021)), 5);
    EXPECT_EQ(get_earn_count(*quests_processor().get_quest_by(1031)), 10);
}

TEST_F(quest_dialogs_test, earn_money_chains_are_put_in_stage_order_and_shown_by_their_first_open_stage)
{
    // Stages 1951 and 1952 are given in reverse: complete_order puts 1952 first, so it stands for
    // the chain of two. 1953 names the group but has no complete_order, so it is logged and not
    // counted. 1955 has no group, while 1956 uses that quest's number as its group name; together
    // they yield one row, for 1955 with length 1.
    play(R"(quests {"quests": {
            "1951": {"quest_group": "stairs", "complete_order": 2, "sort_order": 2, "field_updates": {"gui_position": 2},
                "goals": [{"object_klass": "stair", "object_action": "climb"}]},
            "1952": {"quest_group": "stairs", "complete_order": 1, "sort_order": 3, "field_updates": {"gui_position": 2},
                "goals": [{"object_klass": "stair", "object_action": "climb"}]},
            "1953": {"quest_group": "stairs", "field_updates": {"gui_position": 2},
                "goals": [{"object_klass": "stair", "object_action": "climb"}]},
            "1955": {"sort_order": 1, "field_updates": {"gui_position": 2},
                "goals": [{"object_klass": "bell", "object_action": "ring"}]},
            "1956": {"quest_group": "1955", "complete_order": 1, "field_updates": {"gui_position": 2},
                "goals": [{"object_klass": "bell", "object_action": "ring"}]}}}
        start-quest 1951
        start-quest 1952
        start-quest 1953
        start-quest 1955
        start-quest 1956)");

    std::vector<std::pair<vorn_quest_id, int>> shown;
    for (const earn_money_row& row : earn_money_rows())
        shown.emplace_back(row.quest->id, row.chain_length);
    // The row of 1955, with sort_order 1, comes before that of 1952, with 3. The outer parentheses
    // are needed because the macro would split its arguments at the commas inside the braces.
    EXPECT_EQ(shown, (decltype(shown){{1955, 1}, {1952, 2}}));
    play(R"(expect log "quest with id == 1953 has quest_group == stairs and hasn't complete_order")");
}

TEST_F(quest_dialogs_test, a_long_earn_money_chain_is_put_in_order_in_proportion_to_its_stages)
{
    // The ids run from 40000 to 44999, clear of the other quests made in these tests.
    constexpr int first = 40000;
    constexpr int most = 5'000;
    std::string quests;
    // Stage 0 becomes id 40000 with complete_order 1. The sort_order is the same throughout, so
    // complete_order is what sets the stages apart. The comma goes before every entry but the
    // first, which keeps the JSON valid.
    for (int stage = 0; stage < most; ++stage)
        quests += fmt::format(R"({}"{}": {{"quest_group": "ladder", "complete_order": {}, "sort_order": 1,
            "field_updates": {{"gui_position": 2}}, "goals": [{{"object_klass": "stair", "object_action": "climb"}}]}})",
            stage ? "," : "", first + stage, stage + 1);
    play(fmt::format(R"(quests {{"quests": {{{}}}}})", quests));
    // The smaller runs come first, and each starts the stages of its size.
    const double growth = growth_per_item(most, [&](int stages) {
        // Stages started by one run stay started for the next. A small run after a larger one
        // would find a chain longer than its own size and fail the length check below.
        for (int id = first; id < first + stages; ++id)
            quests_processor().start_quest(id);
        std::vector<earn_money_row> rows;
        // Starting the quests is left out of the measured time, and the rows are kept outside the
        // lambda so they can be checked afterwards.
        const double seconds = seconds_of([&] { rows = earn_money_rows(); });
        EXPECT_EQ(rows.size(), 1U);
        // EXPECT_EQ does not stop the test, so front() needs its own guard against an empty list.
        if (!rows.empty()) {
            EXPECT_EQ(rows.front().quest->id, first);
            // All the stages are loaded by now, so this also shows that the length counts just the
            // started ones.
            EXPECT_EQ(rows.front().chain_length, stages);
        }
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

} // namespace
} // namespace city
