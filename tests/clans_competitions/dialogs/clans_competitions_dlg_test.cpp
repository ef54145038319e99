#include "clans_competitions/clans_competitions_utils.h"
#include "clans_competitions/dialogs/clans_competitions_common_top_dlg.h"
#include "clans_competitions/dialogs/clans_competitions_dlg.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/chest_bank/chest_bank_events.h"

namespace city::clans_competitions {
namespace {

using call_log = std::shared_ptr<std::vector<std::string>>;

/// A page that writes down what its host asks of it, and makes room for the chest bank as the table pages do.
class recording_page final : public clans_competitions_page {
public:
    // The page holds the same vector as the fixture, not its own copy. A test may therefore clear
    // the log between steps while the pages live on.
    explicit recording_page(call_log calls) : m_calls(std::move(calls)) {}

    widget init(dialog& host, std::string_view tag, const page_init_args& args) override
    {
        // The tag is stored before the first write, because every log entry begins with it.
        m_tag = tag;
        write("init");
        if (args.neighborhood_id)
            write(fmt::format(
                "scroll to {}{}", *args.neighborhood_id, args.hide_state_button ? " without the own clan button" : ""));
        const widget root = create_root(host, "", tag);
        // The plate's y of 100 and the two heights are the base for the room checks. A chest bank
        // room of 90 turns the plate into y 190 and height 310, and the table's height of 380 into
        // 290.
        const widget plate = root.create_child(rectangle{0, 100, 800, 400}).set_tag("plate");
        const widget table = framework().json_ui_manager().create_from_string(
            R"({"type": "lumo_table", "tag": "table", "rect": [0, 0, 800, 380]})", "", plate);
        m_room.init(host.view(), plate, table);
        // Updating once here lets a page that is created while the chest bank is already present
        // start out shrunken, before any notification arrives.
        m_room.update();
        return root;
    }
    void on_page_showed(dialog&) override { write("showed"); }
    void on_page_hided(dialog&) override { write("hided"); }
    void notify_callback(const notification& event) override
    {
        // Each event is logged, even one the page does not react to, so that the tests can see
        // what the window passes on.
        write(event.event_id);
        if (event.is(chest_bank::on_chest_bank_state_changed))
            m_room.update();
    }
    void on_timer(millis tick) override
    {
        // Ticks are counted and kept out of the log. They come many times a second and would spoil
        // the exact comparisons.
        ++m_ticks;
        m_last_tick = tick;
    }
    millis last_tick() const { return m_last_tick; }
    int ticks() const { return m_ticks; }

private:
    void on_end_page() override { write("end"); }
    void write(std::string_view what) const { m_calls->push_back(fmt::format("{} {}", m_tag, what)); }

    call_log m_calls;
    std::string m_tag;
    chest_bank_room m_room;
    int m_ticks = 0;
    millis m_last_tick = 0;
};

class clans_competitions_dlg_test : public game_test {
protected:
    clans_competitions_dlg_test()
    {
        for (const std::string_view name :
            {league_page_name, common_top_page_name, season_top_page_name, seasons_rewards_page_name})
            stand_in_module<recording_page>(name, m_calls);
        play("include ../../../scenarios/clans_competitions/competitions.steps");
    }

    void open_window(std::string_view preparation = "")
    {
        // The preparation runs before the tap, so that the pages already meet its state in their
        // init. Clearing afterwards drops the four inits and the first "showed", which leaves only
        // what the test itself causes.
        play(preparation);
        play("tap clans_competitions_hud_button/clans_competitions_button");
        m_calls->clear();
    }

    // The window must be open when this is called, since the result is dereferenced without a
    // check.
    clans_competitions_dlg& window() const
    {
        return *desktop().find_child("ui_clans_competitions_dlg").scripting_object<clans_competitions_dlg>();
    }

    call_log m_calls = std::make_shared<std::vector<std::string>>();
};

TEST_F(clans_competitions_dlg_test, opens_on_the_league_and_shows_one_page_at_a_time)
{
    play("tap clans_competitions_hud_button/clans_competitions_button");
    // All four pages are created up front, in tab order, and only then is the first one shown.
    EXPECT_EQ(*m_calls,
        (std::vector<std::string>{
            "main init", "global_top init", "season_top init", "season_rewards init", "main showed"}));
    play(R"(expect window ui_clans_competitions_dlg
        expect visible main
        expect hidden global_top
        expect hidden season_top
        expect hidden season_rewards
        expect visible tab_widget_1/pressed_image
        expect hidden tab_widget_1/not_pressed_image
        expect hidden tab_widget_2/pressed_image)");

    // The second tap on tab 2 must add nothing. The leaving page is told before the arriving one,
    // so three taps give two pairs of calls.
    m_calls->clear();
    play("tap tab_widget_2");
    play("tap tab_widget_2");
    play("tap tab_widget_3");
    EXPECT_EQ(*m_calls,
        (std::vector<std::string>{"main hided", "global_top showed", "global_top hided", "season_top showed"}));
    play(R"(expect hidden main
        expect hidden global_top
        expect visible season_top
        expect visible tab_widget_2/not_pressed_image
        expect hidden tab_widget_2/pressed_image
        expect visible tab_widget_3/pressed_image)");
    EXPECT_EQ(window().active_tab(), competitions_tab::season_top);
}

TEST_F(clans_competitions_dlg_test, leaving_the_clan_ends_every_page_without_telling_them)
{
    open_window();
    play("notify neighborhood_manager on_leave_neighborhood");
    // The log holds nothing but the ends: the pages get neither the leave event nor a "hided"
    // first.
    EXPECT_EQ(
        *m_calls, (std::vector<std::string>{"main end", "global_top end", "season_top end", "season_rewards end"}));
    play("expect closed ui_clans_competitions_dlg");

    m_calls->clear();
    open_window();
    play(R"(expect visible main
        expect hidden season_top)");
}

TEST_F(clans_competitions_dlg_test, every_tick_and_notification_reaches_every_page)
{
    open_window();
    // This page is hidden while the league is open, so its count shows that ticks do not depend on
    // being visible.
    const auto* season_rewards = dynamic_cast<recording_page*>(window().page(competitions_tab::season_rewards));
    const int before = season_rewards->ticks();
    wait(100);
    // Five ticks in 100 ms mean one at least every 20 ms on average. There is no upper bound, as a
    // faster pace is fine here.
    EXPECT_GE(season_rewards->ticks() - before, 5);
    play("notify some_provider some_event");
    EXPECT_EQ(*m_calls,
        (std::vector<std::string>{
            "main some_event", "global_top some_event", "season_top some_event", "season_rewards some_event"}));
}

TEST_F(clans_competitions_dlg_test, the_tables_make_room_for_the_chest_bank_once_and_give_it_back)
{
    // The chest bank is there before the window opens, so these sizes come from the pages' init
    // alone.
    open_window("include ../../../scenarios/neighborhood/chest_bank_full.steps");
    play(R"(expect visible chest_bank_cell
        expect widget main/plate rect="0,190,800,310"
        expect widget season_top/table rect="0,0,800,290")");
    // A repeated notification must not take the room twice. Subtracting again would put the plate
    // at y 280 instead of 190.
    play("notify chest_bank_provider on_chest_bank_state_changed 0");
    play("notify chest_bank_provider on_chest_bank_state_changed 0");
    play(R"(expect widget main/plate rect="0,190,800,310"
        expect widget global_top/table rect="0,0,800,290")");

    // The fourth tab has no chest bank cell, and the first gets it back. Each switch is followed
    // by a notification before the cell is checked.
    play(R"(tap tab_widget_4
        notify chest_bank_provider on_chest_bank_state_changed 0
        expect hidden chest_bank_cell
        tap tab_widget_1
        notify chest_bank_provider on_chest_bank_state_changed 0
        expect visible chest_bank_cell)");

    play(R"(state {"country": {"neighborhood_chests": null}}
        notify chest_bank_provider on_chest_bank_state_changed 0
        expect widget main/plate rect="0,100,800,400"
        expect widget season_top/table rect="0,0,800,380")");
}

TEST_F(clans_competitions_dlg_test, the_info_button_opens_the_faq_over_the_window)
{
    open_window();
    // The close button is tapped while the FAQ is on top, so it closes the FAQ and the
    // competitions window must still be there.
    play(R"(tap ui_clans_competitions_dlg/info_button
        expect window ui_clans_competitions_faq_dlg
        tap dialog.close_button
        expect window ui_clans_competitions_dlg)");
}

TEST_F(clans_competitions_dlg_test, the_world_top_window_hosts_its_page_for_the_clan_it_was_opened_for)
{
    clans_competitions_utils::show_clans_competitions_common_top_dlg("7");
    settle();
    // The log was not cleared, so it shows the page's whole start: one init instead of four, with
    // the clan and the hidden button passed on in its arguments.
    EXPECT_EQ(
        *m_calls, (std::vector<std::string>{"global_top init", "global_top scroll to 7 without the own clan button"}));
    play(R"(expect window ui_clans_competitions_common_top_dlg
        expect visible global_top
        expect widget global_top_tab width=220)");

    // It stays open when the player leaves the clan, and its page hears of it as of anything else.
    m_calls->clear();
    play("notify neighborhood_manager on_leave_neighborhood");
    EXPECT_EQ(*m_calls, (std::vector<std::string>{"global_top on_leave_neighborhood"}));
    play("expect window ui_clans_competitions_common_top_dlg");

    play(R"(tap ui_clans_competitions_common_top_dlg/info_button
        expect window info_dlg_3_cells
        expect text "The top is renewed after every competition."
        tap dialog.close_button)");

    m_calls->clear();
    // The earlier close button belonged to the info window; this one belongs to the top window,
    // which ends its page.
    play(R"(tap dialog.close_button
        expect closed ui_clans_competitions_common_top_dlg)");
    EXPECT_EQ(*m_calls, (std::vector<std::string>{"global_top end"}));
}

TEST_F(clans_competitions_dlg_test, the_world_top_window_paces_its_page_at_300_ms)
{
    clans_competitions_utils::show_clans_competitions_common_top_dlg("7");
    settle();
    auto* window = desktop()
                       .find_child("ui_clans_competitions_common_top_dlg")
                       .scripting_object<clans_competitions_common_top_dlg>();
    ASSERT_TRUE(window);
    const auto& page = dynamic_cast<const recording_page&>(*window->pages().front());
    const int before = page.ticks();
    wait(1000);
    // At one tick in 300 ms, a second holds about three. The bounds leave one tick either way, and
    // a page ticked at the tab window's pace would be far above them.
    EXPECT_GE(page.ticks() - before, 2);
    EXPECT_LE(page.ticks() - before, 4);
}

} // namespace
} // namespace city::clans_competitions
