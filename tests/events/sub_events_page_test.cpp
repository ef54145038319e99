#include "competitions/event_pages/event_quest_cells.h"
#include "engine/competitions/competition_registry.h"
#include "engine/ui/dialog.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/windows.h"
#include "events/new_year_2017/new_year_2017_events_page.h"
#include "harness/game_test.h"

namespace city::new_year_2017 {
namespace {

using competitions::final_reward_cells;

TEST(quest_chain_cell_count, an_empty_cell_follows_the_final_reward_unless_it_would_stand_alone)
{
    struct row {
        int items;
        bool reward;
        final_reward_cells rule;
        int visible;
        int cells;
    };
    for (const row& each : {
             row{4, true, final_reward_cells::reward_and_lone_spacer, 3, 6},
             row{5, true, final_reward_cells::reward_and_lone_spacer, 3, 6},
             row{7, true, final_reward_cells::reward_and_lone_spacer, 4, 8},
             row{6, true, final_reward_cells::reward_and_lone_spacer, 4, 8},
             row{6, true, final_reward_cells::reward_and_lone_spacer, 0, 7}, // No list yet: no empty cell.
             row{6, false, final_reward_cells::reward_and_lone_spacer, 4, 6},
             row{5, true, final_reward_cells::reward_and_overflow, 3, 7}, // The overflow cell always follows.
             row{0, false, final_reward_cells::reward_and_overflow, 3, 0},
         })
        EXPECT_EQ(quest_chain_cell_count(each.items, each.reward, each.rule, each.visible), each.cells)
            << each.items << " items, " << each.visible << " visible";
}

struct host_params {
    std::string module{new_year_2017_events_page_name};
    vorn_quest_id event_id = 20076800;
    int custom_select_level = 0;
};

/// A window that holds one events page and drives it as an event window does: a timer pass on every tick and every
/// notification passed on.
class events_page_host final : public dialog, public host_params {
public:
    sub_events_page* page() const { return dynamic_cast<sub_events_page*>(m_page.get()); }

private:
    void on_init_dialog() override
    {
        load_content("lost_island_competition_dlg");
        m_page = competitions::create_event_page(module);
        if (m_page && !m_page->init({host(), event_id, custom_select_level, "events", nullptr}, {.tag = "events"}))
            m_page.reset();
    }
    void on_timer(millis tick) override
    {
        if (m_page)
            m_page->on_page_timer(tick);
    }
    void notify_callback(const notification& event) override
    {
        if (m_page)
            m_page->page_notify(event);
    }

    std::unique_ptr<competitions::event_page> m_page;
};

class sub_events_page_test : public game_test {
protected:
    explicit sub_events_page_test(std::string_view preparation = "") : game_test(preparation)
    {
        framework().modules().add<events_page_host>("events_page_host");
    }

    /// The page as a window opens it now, after the given progress of the quests.
    sub_events_page* open(host_params params = {})
    {
        framework().windows().close_all_modals();
        settle();
        m_window = show_dialog("events_page_host", std::move(params));
        settle();
        return m_window.scripting_object<events_page_host>()->page();
    }

    window m_window;
};

// The competition of New Year 2017 has three sub-events: the tree market, skating night and New Year's Eve, which
// starts two days after the server time of these tests.
constexpr std::string_view new_year_2017 = R"(server-time 1000000
    state {"country": {"$competitions": [{"id": 20076800, "rating": 0, "league": 0}]}})";

TEST_F(sub_events_page_test, the_new_year_page_shows_the_sub_events_and_the_chain_of_the_running_one)
{
    play(new_year_2017);
    play(R"(state {"country": {"quests": {"20076800": {"time_left": 600000}, "60800": {"time_left": 200000},
        "60801": {}, "60820": {"completed": true}, "60821": {"completed": true}, "60822": {"completed": true}}}})");
    ASSERT_TRUE(open());
    play(R"(
        expect widget event_spinboard cell_count=3
        expect visible event_spinboard/0/selected_label
        expect widget event_spinboard/0/cell_plate color_type=yellow hover_color=green hover_view=bottom
        expect widget event_spinboard/0/event_timer_label time=200000
        expect text 1/4 event_spinboard/0/event_counter_label
        expect visible event_spinboard/1/completed_label
        expect visible event_spinboard/1/complete_event_frame
        expect widget event_spinboard/1/cell_plate hover_view=none color_type=none
        expect text 2/2 event_spinboard/1/event_counter_label
        expect widget event_spinboard/1/event_counter image_name=new_year_counter_green
        expect widget event_spinboard/2/next_event_timer_label time=172800
        expect visible event_spinboard/2/inactive_event_frame
        expect text 1/1 event_spinboard/2/event_counter_label

        expect widget quests_spinboard_bg texture_name=ny2017_market_bg
        expect widget quest_spinboard cell_count=8
        expect widget quest_spinboard/0/cell_button_bg width=94 x=0
        expect widget quest_spinboard/1/cell_button_bg width=94 x=-108
        expect text "Snow globe" quest_spinboard/1/half_right_cell_reward_description
        expect hidden quest_spinboard/3/show_quest_button_right
        expect text 3 quest_spinboard/4/quest_number
        expect text "Gingerbread house" quest_spinboard/6/rewar_item_label
        expect widget quest_spinboard/7 children=0
        expect visible location_common_description
        expect text "Decorate the town for the holidays." location_common_description
        expect text "To the New Year square" goto_location_label)");

    // Not yet: the box says so and the market stays chosen.
    play(R"(tap event_spinboard/2/cell_plate
        expect text "Will be available soon"
        back
        expect visible event_spinboard/0/selected_label)");

    // The skating night is done: opening it keeps it for the next time, by the last quest of its chain.
    play(R"(tap event_spinboard/1/cell_plate
        expect widget event_spinboard/1/cell_plate hover_view=bottom
        expect hidden event_spinboard/1/selected_label
        expect widget event_spinboard/0/cell_plate hover_view=none
        expect visible event_spinboard/0/show_event
        expect widget event_spinboard/1/event_arrow visible=true image_name=new_year_green_tail
        expect widget quests_spinboard_bg texture_name=ny2017_quests_bg
        expect widget quest_spinboard cell_count=3)");
    EXPECT_EQ(competition_manager().last_shown_event_id, 60822);
    EXPECT_EQ(open()->selected_index(), 2);

    // The countdowns follow the server's clock. Once the eve's start has come, the page leaves its countdown alone,
    // which runs out on its own.
    play(R"(server-time 1172790
        wait 1s
        expect widget event_spinboard/0/event_timer_label time=27209
        expect widget event_spinboard/2/next_event_timer_label time=9
        server-time 1172900
        wait 1s
        expect widget event_spinboard/2/next_event_timer_label time=8)");

    // The travel closes the window and goes to the tree of the New Year square.
    play(R"(tap goto_location_button
        expect not window
        expect trace goto_room room=100 zone=0
        expect room 100
        expect focus 60890)");
}

TEST_F(sub_events_page_test, the_sub_event_chosen_first_follows_the_hint_then_the_memory_then_the_progress)
{
    play(new_year_2017);
    struct row {
        std::string progress;
        vorn_quest_id remembered;
        int hint;
        int selected;
    };
    const std::string_view running = R"({"time_left": 100000})";
    const std::string_view expired = R"({"time_left": 100000, "expired": true})";
    const std::string_view done = R"({"completed": true})";
    const std::string_view none = "null";
    const auto progress = [](std::string_view market, std::string_view skating, std::string_view eve) {
        return fmt::format(R"({{"60800": {}, "60820": {}, "60840": {}}})", market, skating, eve);
    };
    for (const row& each : {
             row{progress(done, running, none), -1, 0, 2},
             row{progress(done, expired, done), -1, 0, 2},
             row{progress(done, done, none), -1, 0, 2},
             row{progress(none, none, none), -1, 0, 1},
             row{progress(running, running, none), -1, 0, 1},
             row{progress(running, running, none), 60822, 0, 2},
             row{progress(running, running, none), 8604, 0, 1}, // Kept by another event's page.
             row{progress(running, done, none), -1, 12345, 1},
             row{progress(running, done, none), 60822, 60840, 3},
         }) {
        play(fmt::format(R"(state {{"country": {{"quests": {}}}}})", each.progress));
        competition_manager().last_shown_event_id = each.remembered;
        const sub_events_page* page = open({.custom_select_level = each.hint});
        ASSERT_TRUE(page);
        EXPECT_EQ(page->selected_index(), each.selected)
            << each.progress << ", remembered " << each.remembered << ", hint " << each.hint;
    }

    // A sub-event that has not started may be chosen by the hint: its chain shows, but its cell carries no mark.
    play("expect widget quest_spinboard cell_count=1");
    play("expect hidden event_spinboard/2/selected_label");
    play("expect widget event_spinboard/2/cell_plate hover_view=none");
}

TEST_F(sub_events_page_test, quest_news_reads_the_page_again_at_once_and_a_second_later)
{
    play(new_year_2017);
    play(R"(state {"country": {"quests": {"60800": {"time_left": 100000}, "60801": {}}}})");
    ASSERT_TRUE(open());
    play("wait 500ms");
    // Changes that the page has not heard of wait for a notice.
    play(R"(response {"country": {"quests": {"60801": {"completed": true}}}})");
    play("notify quests_provider_id quests_new_quest_accepted");
    play("expect hidden quest_spinboard/0/quest_complite_image");
    play("notify quests_provider_id quests_goal_complete");
    play("expect visible quest_spinboard/0/quest_complite_image");
    play(R"(response {"country": {"quests": {"60803": {}}}})");
    play("expect hidden quest_spinboard/4/active_quest_frame");
    play("wait 1s");
    play("expect visible quest_spinboard/4/active_quest_frame");
    // The competition's own change reads it again too.
    play(R"(response {"country": {"quests": {"60802": {"completed": true}}}})");
    play("notify country_provider_id update_competition_event_id");
    play("expect visible quest_spinboard/2/quest_complite_image");
}

TEST_F(sub_events_page_test, the_village_chooses_again_on_every_refresh_and_the_new_year_page_keeps_the_players_choice)
{
    play(new_year_2017);
    play(R"(state {"country": {"quests": {"20102028": {"time_left": 600000}, "60700": {"time_left": 100000},
        "60720": {"time_left": 100000}, "60800": {"time_left": 100000}, "60820": {"time_left": 100000}}}})");
    for (const auto& [module, event, hint, after_refresh, background] : {
             std::tuple("new_snowville_events_page", vorn_quest_id{20102028}, 60700, 1, "snowville_fair_bg"),
             std::tuple("new_year_2017_events_page", vorn_quest_id{20076800}, 60800, 2, "ny2017_quests_bg"),
         }) {
        const sub_events_page* page = open({.module = module, .event_id = event, .custom_select_level = hint});
        ASSERT_TRUE(page);
        tap(at("event_spinboard/1/show_event"));
        EXPECT_EQ(page->selected_index(), 2) << module;
        play("notify quests_provider_id quests_new_event_started");
        EXPECT_EQ(page->selected_index(), after_refresh) << module;
        // A refresh leaves the background of the chain that the player opened.
        play(fmt::format("expect widget quests_spinboard_bg texture_name={}", background));
    }

    // Without a hint, the sub-event that the New Year page remembered is none of the village's: the village opens on
    // its first, and keeps the player's choice at a refresh while the memory names another event's.
    const sub_events_page* village = open({.module = "new_snowville_events_page", .event_id = 20102028});
    ASSERT_TRUE(village);
    EXPECT_EQ(village->selected_index(), 1);
    tap(at("event_spinboard/1/show_event"));
    competition_manager().last_shown_event_id = 8604;
    play("notify quests_provider_id quests_new_quest_complete");
    EXPECT_EQ(village->selected_index(), 2);
}

TEST_F(sub_events_page_test, a_quest_cell_dims_a_quest_that_waits_and_more_one_whose_requirements_are_not_met)
{
    play(new_year_2017);
    // The market's quests follow one another: the first has not started, the second is done although it needs the
    // first, the third has started on its own after the second, and the last waits for the third.
    play(R"(state {"country": {"quests": {"60800": {"time_left": 100000}, "60802": {"completed": true}}}})");
    ASSERT_TRUE(open());
    struct row {
        int cell;
        std::string_view frame;
        std::string_view image_alpha;
        std::string_view number;
    };
    for (const row& each : {
             row{0, "inactive_quest_frame", "0.5", "quest_number_finished"},
             row{2, "complete_quest_frame", "0.7", "quest_number_finished"},
             row{4, "active_quest_frame", "1", "quest_number_finished"},
             row{5, "inactive_quest_frame", "0.7", "quest_number"},
         }) {
        const std::string cell = fmt::format("quest_spinboard/{}/", each.cell);
        play(fmt::format("expect visible {}{}", cell, each.frame));
        play(fmt::format("expect widget {}quest_image alpha={}", cell, each.image_alpha));
        play(fmt::format("expect visible {}{}", cell, each.number));
    }
    // The reward half of a quest whose requirements are not met is dimmed too.
    play("expect widget quest_spinboard/1/half_right_cell_reward_image alpha=1");
    play("expect widget quest_spinboard/3/half_right_cell_reward_image alpha=0.7");
}

TEST_F(sub_events_page_test, without_its_competition_the_page_is_empty_and_without_its_quest_there_is_none)
{
    play("server-time 1000000");
    const sub_events_page* page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->item_list_list().empty());
    play(R"(expect widget event_spinboard cell_count=0
        expect widget quest_spinboard cell_count=0
        expect visible location_common_description_full
        expect hidden goto_location_button)");

    play(R"(state {"country": {"$competitions": [{"id": 4711, "rating": 0}]}})");
    EXPECT_FALSE(open({.event_id = 4711}));
    EXPECT_TRUE(logged("[new_year_2017_events_page] [init_page] ERROR! no competition quest with id = 4711"));
}

/// An event of two sub-events, the first of which stays open after its lifetime, and a competition of the same two.
class open_end_test : public sub_events_page_test {
protected:
    open_end_test()
        : sub_events_page_test(R"(quests {"quests": {
            "4800": {"event": "frost_pair"}, "4801": {"event": "frost_a", "active_after_lifetime": true},
            "4802": {"event": "frost_b"}, "4900": {"event": "frost_top", "community": {"events_ids": [4801, 4802]}}},
          "events": {"frost_pair": {"quest_event_base": 4800, "quest_ids": [4801, 4802]},
            "frost_a": {"quest_event_base": 4801}, "frost_b": {"quest_event_base": 4802},
            "frost_top": {"quest_event_base": 4900}}})")
    {
    }
};

TEST_F(open_end_test, the_village_does_not_count_an_open_end_as_expired)
{
    play(new_year_2017);
    play(R"(state {"country": {"quests": {"4800": {}, "4801": {"end_date_time": 2147483647}},
        "$competitions": [{"id": 4900, "rating": 0}]}})");
    for (const auto& [module, event, plate] : {
             std::tuple("new_snowville_events_page", vorn_quest_id{4800}, "yellow"),
             std::tuple("new_year_2017_events_page", vorn_quest_id{4900}, "none"),
         }) {
        ASSERT_TRUE(open({.module = module, .event_id = event}));
        play(fmt::format("expect widget event_spinboard/0/cell_plate color_type={}", plate));
        play("expect visible event_spinboard/0/active_event_frame");
    }
}

/// A competition whose second sub-event is missing and whose first belongs to an event that is not known.
class missing_sub_event_test : public sub_events_page_test {
protected:
    missing_sub_event_test()
        : sub_events_page_test(R"(quests {"quests": {
            "4801": {"event": "frost_a"}, "4802": {"event": "frost_b"},
            "4900": {"event": "frost_top", "community": {"events_ids": [4801, 4999, 4802]}}},
          "events": {"frost_b": {"quest_event_base": 4802}, "frost_top": {"quest_event_base": 4900}}})")
    {
    }
};

TEST_F(missing_sub_event_test, the_sub_events_stop_before_a_missing_one_and_one_of_an_unknown_event_has_no_chain)
{
    play(new_year_2017);
    play(R"(state {"country": {"quests": {"4801": {}}, "$competitions": [{"id": 4900, "rating": 0}]}})");
    const sub_events_page* page = open({.event_id = 4900});
    ASSERT_TRUE(page);
    ASSERT_EQ(page->item_list_list().size(), 1U);
    EXPECT_TRUE(page->item_list_list().front().item_list.empty());
    EXPECT_TRUE(logged("[new_year_2017_events_page] [create_item_lists] ERROR! no event with id = 4999"));
    play(R"(expect widget event_spinboard cell_count=1
        expect visible event_spinboard/0/active_event_frame
        expect widget quest_spinboard cell_count=0)");
}

} // namespace
} // namespace city::new_year_2017
