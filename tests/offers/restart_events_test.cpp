/*
 * Checks two parts of restarted events: the manager that starts planned sales while their event
 * runs, and the command, button and confirmation that restart an event. The state brings a list of
 * sale entries, the manager turns their times into absolute ones, and on a state change it sends
 * start_event_sale for an entry that may start. Starts and restarts take effect locally before the
 * server answers, so many tests refuse one and check that the shop, the list or the quests are put
 * back. A refusal has to be arranged before the command that it is meant for.
 */
#include "core/scriptable_commands.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/sales.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "offers/restarts/restart_event_sales_scripting_manager.h"
#include "support/containers.h"

namespace city::offers {
namespace {

// In milliseconds, the unit of the entries' times. The sale_started trace counts in seconds, hence
// the different factors in the expectations below.
constexpr std::int64_t minute = 60 * ms_per_second;

// Entries are joined with commas by the caller and placed in the list as they are. The default
// quest 56001 belongs to harbour_regatta and is what makes that event run; pass other quests to
// keep its entries waiting.
std::string sales_state(std::string_view entries, std::string_view quests = R"({"56001": {"started": true}})")
{
    return fmt::format(
        R"(state {{"country": {{"quests": {}, "restart_events_sales": {{"$text": [{}]}}}}}})", quests, entries);
}

// "sd" and "ed" count from the moment the state is read, not from a fixed date. "nrte" is the
// margin: more than this must be left before "ed" for the sale to start.
std::string entry(std::string_view sale, std::int64_t sd, std::int64_t ed, std::int64_t nrte = 0,
    std::string_view event = "harbour_regatta")
{
    return fmt::format(R"({{"si": "{}", "en": "{}", "sd": {}, "ed": {}, "nrte": {}}})", sale, event, sd, ed, nrte);
}

class restart_event_sales : public game_test {
protected:
    restart_event_sales_scripting_manager& manager() { return *get_restart_event_sales_manager(); }
    // The manager looks through its list again when the state changes, so advancing the clock
    // alone is not enough for these tests. The coins themselves do not matter.
    void change_state() { play("set coins 10"); }
    std::vector<std::string> started() const { return traced("sent start_event_sale"); }
};

TEST_F(restart_event_sales, a_sale_starts_while_its_window_is_open_and_more_than_the_margin_is_left)
{
    struct timing_case {
        std::int64_t minutes_after_reading;
        bool starts;
    };
    // The window runs from minute 60 to minute 120 with a margin of 10. At 109 there are 11
    // minutes left and the sale starts; at 110 exactly 10 are left, which is not more than the
    // margin, so it does not.
    const timing_case cases[] = {{0, false}, {59, false}, {60, true}, {109, true}, {110, false}, {130, false}};
    for (const timing_case& each : cases) {
        play(sales_state(entry("harbour_regatta_sale", 60 * minute, 120 * minute, 10 * minute)));
        mark();
        m_engine.clock().advance(each.minutes_after_reading * minute);
        change_state();
        EXPECT_EQ(started().size(), each.starts ? 1U : 0U) << each.minutes_after_reading;
        if (each.starts) {
            // The sale lasts until its window ends, not for a fixed length: 3600 seconds when
            // started at minute 60, 660 at minute 109.
            EXPECT_EQ(traced("sale_started").at(0),
                fmt::format("sale_started harbour_regatta_sale {}", 60 * (120 - each.minutes_after_reading)));
        }
        // Past any sale that this case has started.
        m_engine.clock().advance(200 * minute);
    }
}

TEST_F(restart_event_sales, one_change_starts_the_first_startable_entry_and_the_next_the_second)
{
    // With each answer held back for a second, both commands are still sent: the second start does
    // not wait for the server's word on the first.
    play("server delay start_event_sale 1s");
    play(sales_state(
        entry("harbour_regatta_sale", 0, 60 * minute) + "," + entry("lantern_festival_sale", 0, 60 * minute)));
    EXPECT_EQ(started(),
        (std::vector<std::string>{"sent start_event_sale sale_id=harbour_regatta_sale",
            "sent start_event_sale sale_id=lantern_festival_sale"}));
    wait(1500);
    EXPECT_TRUE(manager().get_restart_event_sales().empty());
    mark();
    change_state();
    EXPECT_TRUE(started().empty());
}

TEST_F(restart_event_sales, an_entry_whose_start_conditions_fail_is_skipped_for_the_next)
{
    struct skip_case {
        std::string_view why;
        std::string first;
    };
    // The second entry keeps the default event, harbour_regatta, which runs, so it can start in
    // each case. What stops the first entry is then the one thing that the case names.
    const skip_case cases[] = {
        {"its event does not run", entry("harbour_regatta_sale", 0, 60 * minute, 0, "lantern_festival")},
        {"its event takes no part in restarts", entry("harbour_regatta_sale", 0, 60 * minute, 0, "craft_fair")},
        {"its sale is not configured", entry("regatta_unknown_sale", 0, 60 * minute)},
        {"it has no end, so its window closed when read", R"({"si": "harbour_regatta_sale", "en": "harbour_regatta"})"},
    };
    for (const skip_case& each : cases) {
        mark();
        play(sales_state(each.first + "," + entry("lantern_festival_sale", 0, 60 * minute)));
        EXPECT_EQ(started(), std::vector<std::string>{"sent start_event_sale sale_id=lantern_festival_sale"})
            << each.why;
        // Runs out the 60 minutes of the lantern sale, which could not be started again in the
        // next case while it is active.
        m_engine.clock().advance(61 * minute);
    }
}

TEST_F(restart_event_sales, a_sale_sent_by_hand_starts_only_as_the_manager_would_start_it)
{
    // The lantern festival does not run: its sale's entry waits, whatever is sent.
    play(sales_state(entry("lantern_festival_sale", 0, 60 * minute, 0, "lantern_festival"), "{}"));
    expect_refused("scriptable start_event_sale sale_id=lantern_festival_sale",
        "the event of sale lantern_festival_sale does not run: lantern_festival");
    // The server starts the sale that the key names: one that the list plans, whatever the shop knows.
    const std::pair<std::string_view, std::string_view> unplanned[] = {
        {"sale_id=harbour_regatta_sale",
            "sale_id=harbour_regatta_sale is not a sale that the restarted events plan (restart_sale)"},
        {"sale_id=", "sale_id= is not a sale that the restarted events plan (restart_sale)"},
        {"", "sale_id is left out: it names a sale that the restarted events plan (restart_sale)"},
    };
    // An unplanned name, an empty one and a key left out are told apart from the sale above, which
    // is planned but whose event does not run. None of these refusals may use up the waiting
    // entry, as the size of 1 confirms.
    for (const auto& [keys, refusal] : unplanned)
        expect_refused(fmt::format("scriptable start_event_sale {}", keys), refusal);
    EXPECT_EQ(manager().get_restart_event_sales().size(), 1U);
}

TEST_F(restart_event_sales, a_sale_started_behind_a_refused_command_keeps_its_start)
{
    // The first start is refused, so the sale waits to be started by hand.
    play("server refuse start_event_sale");
    play(sales_state(entry("harbour_regatta_sale", 0, 60 * minute)));
    mark();
    // The refusal of sell_barn arrives 2s later, when the sale sent behind it has already begun.
    // Undoing the sold coil must not move the sale to a new start.
    play("server refuse sell_barn after 2s");
    play("schedule sell_barn klass=copper_coil quantity=1");
    const millis started_at = m_engine.clock().server_time();
    play("schedule scriptable start_event_sale sale_id=harbour_regatta_sale");
    EXPECT_EQ(started(), std::vector<std::string>{"sent start_event_sale sale_id=harbour_regatta_sale"});
    // Waits past the refusal at 2s. The times are compared only after that, since a start applied
    // anew at the refusal would lie about two seconds after started_at.
    play("wait 2500ms");
    ASSERT_EQ(traced("server refused sell_barn").size(), 1U);
    const std::vector<const shop_sale*> running = m_engine.sales().get_active_sales();
    const auto sale =
        std::ranges::find(running, "harbour_regatta_sale", [](const shop_sale* each) { return each->info.name; });
    // Has to stop the test here: the iterator is dereferenced below, and it is the end when the
    // sale is not running.
    ASSERT_NE(sale, running.end());
    EXPECT_EQ((*sale)->start_time, started_at);
    EXPECT_EQ((*sale)->end_time, started_at + 60 * minute);
}

TEST_F(restart_event_sales, a_running_sale_is_not_started_again_and_a_failed_one_waits_for_the_next_state)
{
    play(sales_state(entry("harbour_regatta_sale", 0, 60 * minute)));
    EXPECT_EQ(started().size(), 1U);
    mark();
    play(sales_state(entry("harbour_regatta_sale", 0, 60 * minute)));
    EXPECT_TRUE(started().empty()) << "the sale runs already";

    // Once that sale is over, the server refuses the next start: the sale waits for the next state.
    m_engine.clock().advance(61 * minute);
    play("server refuse start_event_sale");
    play(sales_state(entry("harbour_regatta_sale", 0, 60 * minute)));
    EXPECT_EQ(started().size(), 1U);
    mark();
    // An entry whose start was refused stays in the list but is not tried again on a mere change,
    // or each change would send it anew. Reading the state again clears this, as the next start
    // shows.
    change_state();
    EXPECT_TRUE(started().empty());
    m_engine.clock().advance(61 * minute);
    play(sales_state(entry("harbour_regatta_sale", 0, 60 * minute)));
    EXPECT_EQ(started().size(), 1U);

    // A window that closes as it is read, kept open by a negative margin, is refused on the spot: not again either.
    m_engine.clock().advance(61 * minute);
    mark();
    // Nothing is left of the window, and 0 is more than the margin of -1, so the entry passes the
    // check of the time. The command then gets a duration of 0 and refuses it before anything is
    // sent.
    play(sales_state(entry("harbour_regatta_sale", 0, 0, -1)));
    change_state();
    EXPECT_EQ(traced("refused start_event_sale"),
        std::vector<std::string>{"refused start_event_sale: invalid sale_duration"});
    EXPECT_EQ(manager().get_restart_event_sales().size(), 1U);
    play(sales_state(entry("harbour_regatta_sale", 0, 0, -1)));
    // The trace still counts from the mark above: one refusal for each of the two states read,
    // none for the change between them.
    EXPECT_EQ(traced("refused start_event_sale").size(), 2U);
}

TEST_F(restart_event_sales, a_start_that_the_server_refuses_is_taken_back_from_the_shop_and_the_list)
{
    play("server refuse start_event_sale");
    play(sales_state(entry("harbour_regatta_sale", 0, 60 * minute)));
    EXPECT_EQ(started().size(), 1U);
    // Lets the refusal arrive. The sale then leaves the shop, and its entry is back in the list,
    // where a start by hand can find it.
    settle();
    EXPECT_FALSE(is_active_sale("harbour_regatta_sale"));
    EXPECT_EQ(manager().get_restart_event_sales().size(), 1U);

    // Sent again, it is taken as if the refused one had never been sent.
    play("schedule scriptable start_event_sale sale_id=harbour_regatta_sale");
    EXPECT_EQ(last_refusal(), "");
    EXPECT_TRUE(is_active_sale("harbour_regatta_sale"));
}

TEST_F(restart_event_sales, a_window_that_ends_within_a_millisecond_still_runs_its_sale_and_a_refusal_takes_it_back)
{
    // The end lies 0.4 ms ahead. Cut to whole milliseconds the duration would be 0, which is
    // refused as invalid; it is rounded up to 1 ms instead, traced as 0.001 seconds. "sd" is left
    // out, and the window counts as open already.
    const std::string closing = sales_state(R"({"si": "harbour_regatta_sale", "en": "harbour_regatta", "ed": 0.4})");
    play(closing);
    EXPECT_EQ(started().size(), 1U);
    EXPECT_TRUE(is_active_sale("harbour_regatta_sale"));
    EXPECT_EQ(traced("sale_started"), std::vector<std::string>{"sale_started harbour_regatta_sale 0.001"});

    // Gets past the sale of one millisecond, so that the same state can start it a second time.
    wait(1000);
    play("server refuse start_event_sale");
    play(closing);
    EXPECT_EQ(traced("server refused start_event_sale").size(), 1U);
    EXPECT_FALSE(is_active_sale("harbour_regatta_sale"));
    EXPECT_EQ(manager().get_restart_event_sales().size(), 1U);
}

TEST_F(restart_event_sales, the_stored_text_holds_absolute_times_and_a_bad_node_leaves_the_list_empty)
{
    // The quest is completed, not started, so the event does not run and the entry stays in the
    // list to be stored.
    play(sales_state(entry("harbour_regatta_sale", 60 * minute, 120 * minute, 5), R"({"56001": {"completed": true}})"));
    const double now = static_cast<double>(game().get_server_time_msec());
    const auto stored = json_value::parse(manager().store_game_state());
    ASSERT_TRUE(stored);
    // Both ends of the window gain the server time at reading, while the margin is a length of
    // time and stays 5. Comparing doubles exactly works because milliseconds of this size are
    // whole numbers that a double holds without loss.
    EXPECT_EQ(stored->view().at(0)["sd"].number(), now + 60 * minute);
    EXPECT_EQ(stored->view().at(0)["ed"].number(), now + 120 * minute);
    EXPECT_EQ(stored->view().at(0)["nrte"].number(), 5);

    // An empty text, one that breaks off and an object where a list is expected. The first also
    // has to clear the entry read above, and an empty list is stored as an empty text, not as
    // "[]".
    for (const std::string_view text : {R"("")", R"("[{")", R"("{\"si\": 1}")"}) {
        play(fmt::format(R"(state {{"country": {{"restart_events_sales": {{"$text": {}}}}}}})", text));
        EXPECT_TRUE(manager().get_restart_event_sales().empty()) << text;
        EXPECT_EQ(manager().store_game_state(), "");
    }
}

TEST_F(restart_event_sales, a_saved_game_read_again_keeps_each_window_where_it_was)
{
    play(sales_state(entry("harbour_regatta_sale", 60 * minute, 120 * minute)));
    m_engine.clock().advance(30 * minute);
    // The saved times are absolute and must not be shifted once more when read. The window opens
    // 60 minutes after the first reading, so after 30 + 29 it is still closed and one minute later
    // it opens; counted from the reload, it would open at minute 90.
    play("reload");
    m_engine.clock().advance(29 * minute);
    change_state();
    EXPECT_TRUE(started().empty());
    m_engine.clock().advance(minute);
    change_state();
    EXPECT_EQ(traced("sale_started"), std::vector<std::string>{"sale_started harbour_regatta_sale 3600"});
}

class restart_event : public game_test {};

TEST_F(restart_event, a_restart_is_refused_while_the_event_or_another_cannot_start_again)
{
    struct refusal_case {
        std::string_view quests;
        std::string_view message;
    };
    // Quest 56001 is the one that a restart of harbour_regatta runs, 56002 another quest of the
    // same event, and 56011 belongs to lantern_festival. A completed 56001 is no obstacle, but
    // 56002 is one whether started or completed.
    const refusal_case cases[] = {
        {R"({"56001": {"started": true}})", "event already started: harbour_regatta"},
        {R"({"56001": {"completed": true}, "56002": {"started": true}})", "event quest is started: 56002"},
        {R"({"56001": {"completed": true}, "56002": {"completed": true}})", "event quest is completed: 56002"},
        {R"({"56011": {"started": true}})", "another event already started: lantern_festival"},
    };
    for (const refusal_case& each : cases) {
        // Clears the quests first, so that none from the case before can decide the outcome.
        play(R"(state {"country": {"quests": null}})");
        play(fmt::format(R"(state {{"country": {{"quests": {}}}}})", each.quests));
        expect_refused("scriptable restart_event name=harbour_regatta", each.message);
    }
    expect_refused("scriptable restart_event name=sunken_fleet", "event not found by name: sunken_fleet");
    expect_refused(
        "scriptable restart_event name=craft_fair", "can't restart event by involved_in_restarting_events: craft_fair");
    // A restartable event that runs without a restart of its own configured keeps the button inactive too.
    play(R"(config restart_events [{"event": "harbour_regatta", "quest_id": 56001, "duration": 86400}]
        state {"country": {"quests": null}}
        state {"country": {"quests": {"56011": {"started": true}}}})");
    expect_refused("scriptable restart_event name=harbour_regatta", "another event already started: lantern_festival");
    play(R"(config restart_events [{"event": "harbour_regatta", "quest_id": 56001, "duration": 0}])");
    expect_refused("scriptable restart_event name=harbour_regatta", "event duration is empty: harbour_regatta");
}

TEST_F(restart_event, a_restart_runs_the_base_quest_for_the_duration_and_forgets_the_other_quests)
{
    play(R"(state {"country": {"quests": {"56001": {"completed": true, "rewarded": true}}}})");
    // Read before the command, because the quest's started_at and the end in the trace, 86400
    // seconds later, are both measured from it.
    const std::int64_t now = game().get_server_time_sec();
    play("schedule scriptable restart_event name=harbour_regatta");
    play(fmt::format("expect state country/quests/56001 started=true completed=false rewarded=false started_at={} "
                     "time_left=86400",
        now));
    play("expect not state country/quests/56002");
    EXPECT_EQ(traced("restart_event_success"),
        std::vector<std::string>{fmt::format("restart_event_success 56001 {}", now + 86400)});
    // One second past the duration. The change of coins that follows gives the state an update in
    // which the expiry can show.
    m_engine.clock().advance(86401 * ms_per_second);
    play("set coins 1");
    play("expect state country/quests/56001 expired=true");
}

TEST_F(restart_event, a_restart_whose_command_fails_afterwards_leaves_the_quests_as_they_were_and_restarts_nothing)
{
    // The restart, with a step after it that fails.
    city_scriptable_commands().add_command("restart_event_then_fail", "",
        [](const command_params& params, local_state& state, delegate_obj_info& services) {
            // The parameters are constant and name this test's own command, so a copy is made with
            // the name exchanged before it is passed on to the restart.
            command_params restart = params;
            restart.set("command", "restart_event");
            city_scriptable_commands().local_proc(restart, state, services);
            fail("a later step fails");
            return cmd_local_processed;
        });
    play(R"(state {"country": {"quests": {"56001": {"completed": true, "rewarded": true}}}})");
    expect_refused("scriptable restart_event_then_fail name=harbour_regatta", "a later step fails");
    // The restart had already run when the later step failed, so its success may be announced only
    // once the whole command has gone through. Otherwise listeners would hear of a restart that
    // was undone.
    EXPECT_TRUE(traced("restart_event_success").empty());

    // Works only if the quest is back to completed: one left as started would be refused with
    // "event already started".
    play("schedule scriptable restart_event name=harbour_regatta");
    play("expect state country/quests/56001 started=true completed=false");
    EXPECT_EQ(traced("restart_event_success").size(), 1U);
}

TEST_F(restart_event, a_restart_that_the_server_refuses_leaves_the_event_as_it_was_so_that_it_can_be_restarted)
{
    play(R"(state {"country": {"quests": {"56001": {"completed": true, "rewarded": true}}}}
        server refuse restart_event
        schedule scriptable restart_event name=harbour_regatta
        expect sent restart_event)");
    // Lets the server's refusal arrive; until then the restart still stands locally. Afterwards
    // both flags of the quest must be back, not just completed.
    settle();
    play("expect state country/quests/56001 completed=true rewarded=true");
    play("schedule scriptable restart_event name=harbour_regatta");
    EXPECT_EQ(last_refusal(), "");
    play("expect state country/quests/56001 started=true completed=false");
}

TEST_F(restart_event, the_button_is_inactive_while_another_restartable_event_runs_and_says_which)
{
    play(R"(state {"country": {"quests": {"56011": {"started": true}}}})");
    play("open restart_event_button event_id=56001");
    play("expect widget restart_button active=false");
    // The inactive button still answers a tap: it opens a window that names the running event
    // instead of the confirmation.
    play("try-tap restart_button");
    play("expect text \"Harbour regatta\" dlg_title");
    play(
        "expect text \"This event can be launched only after the end of the event \\\"Lantern festival\\\"\" dlg_text");
    play("tap ok_button");
    play("expect not window");

    play(R"(state {"country": {"quests": {"56011": {"completed": true}}}})");
    play("open restart_event_button event_id=56001");
    // The first button is still on the desktop, so index 1 picks the one opened last, after the
    // lantern festival was completed.
    play("expect widget restart_button[1] active=true");
    play("tap restart_button[1]");
    play("tap cancel_button");
    play("expect not window");
    play("tap restart_button[1]");
    play("back");
    // Both ways out of the confirmation, cancel_button and back, have been tried by now, and
    // neither may send the restart.
    play("expect not window\nexpect not sent restart_event");
}

TEST_F(restart_event, a_button_without_its_quest_or_configuration_stays_empty_as_does_a_confirmation_without_texts)
{
    // Three different gaps: no id at all, an id without a quest, and the quest of craft_fair,
    // which has no restart configuration. Each leaves its own line in the log and no button.
    for (const std::string_view line : {"open restart_event_button", "open restart_event_button event_id=99",
             "open restart_event_button event_id=7451"})
        play(line);
    EXPECT_FALSE(desktop().find_child("restart_button"));
    EXPECT_TRUE(logged("event_id is nil"));
    EXPECT_TRUE(logged("can't get quest by id 99"));
    EXPECT_TRUE(logged("can't find restart_event_config: craft_fair"));
    play("open restart_event_confirm_dlg\nexpect not window");
    EXPECT_TRUE(logged("confirm_params is nil, must be set"));

    // This type carries the bubble script but no texts for the confirmation, so a tap on its
    // show_button opens nothing.
    play(
        R"(type regatta_plain_site {"kind": "vorn_building_base", "scripts": {"bubble": "restart_event_place_bubble"}})");
    play("place regatta_plain_site id=56501\ntap-object 56501\ntap show_button");
    play("expect not window");
}

} // namespace
} // namespace city::offers
