#include "headless/checks/checks.h"

#include "engine/ads/ad_monetization.h"
#include "engine/events.h"
#include "engine/industry/cargo_ship.h"
#include "engine/industry/petroleum.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/model/kept_record.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/chat_client.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/transit.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "headless/scenario/player.h"
#include "support/throttle.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace city::headless {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// A scenario of one step, which leaves the game as it starts.
constexpr std::string_view bare_game = "mark\n";

/// Each test plants a mistake in the bare engine, and a check must find it.
class checks_test : public testing::Test {
protected:
    checks_test() { std::filesystem::create_directories(m_folder); }
    ~checks_test() override { std::filesystem::remove_all(m_folder); }

    check_result result_of(check& run, const game_setup& setup, std::string_view scenario, check_options options)
    {
        std::ofstream(m_scenario) << scenario;
        return run(setup, m_scenario, options);
    }

    /// Without the sequences: each of these tests plants one other mistake, and refusals in flight find faults of
    /// their own in the engine as it stands.
    std::vector<std::string> failures_of(
        check& run, const game_setup& setup, std::string_view scenario = bare_game, int steps = 40)
    {
        return result_of(run, setup, scenario, one_game(steps)).failures;
    }

    static check_options one_game(int steps) { return {.games = 1, .steps = steps, .sequences_by_percent = 0}; }

    /// Runs the check on the same scenario twice, alike but for the mistake: with it the failures must match `found`,
    /// and without it there must be none.
    void expect_found_only_with_the_fault(check& run, const game_setup& faulty, const game_setup& sound,
        std::string_view scenario, const check_options& options,
        const testing::Matcher<const std::vector<std::string>&>& found)
    {
        EXPECT_THAT(result_of(run, faulty, scenario, options).failures, found) << "with the mistake";
        EXPECT_THAT(result_of(run, sound, scenario, options).failures, IsEmpty()) << "without the mistake";
    }

    /// Random play over a command and a clap, with the fault and without it: with it, a refusal finds `found`.
    void expect_found_behind_a_refused_clap(const game_setup& faulty, const game_setup& sound, std::string_view found)
    {
        expect_found_only_with_the_fault(check_random_play, faulty, sound, bare_game,
            {.games = 4, .steps = 200, .sequences_by_percent = 20},
            Contains(AllOf(HasSubstr("as if never sent: after the server refused "), HasSubstr(std::string(found)))));
    }

    const std::string m_folder = fmt::format("{}city_checks_test_{}", testing::TempDir(), getpid());
    const std::string m_scenario = m_folder + "/checked.scenario";
};

game_setup with_button(callback action)
{
    return {[action](engine&) { desktop().create_child({300, 200, 80, 80}).set_tag("trap").set_action(action); }};
}

/// A command that makes its change and then refuses.
callback refuse_too_late(callback change)
{
    return [change] {
        framework().cmd_processor().add_native_command(
            "leaky", "", [change](const auto&, auto&, auto&) -> vorn_cmd_local_status {
                change();
                fail("no");
            });
        schedule(vorn_command::native("leaky"));
    };
}

/// A button that looks at the price, over a rule that does not.
void spend_unchecked()
{
    framework().cmd_processor().add_native_command("spend", "", [](const auto&, auto& state, auto&) {
        state.gold -= 10;
        return cmd_local_processed;
    });
    if (game().gold >= 10)
        schedule(vorn_command::native("spend"));
}

/// A button that sends a sound count, over a rule that changes the city before it looks at the count.
void count_too_late()
{
    framework().cmd_processor().add_native_command("count", "count=N", [](const command_params& params, auto&, auto&) {
        game().city_name += "!";
        params.integer("count", 1, 5);
        game().city_name.pop_back();
        return cmd_local_processed;
    });
    schedule(vorn_command::native("count", {{"count", 3}}));
}

/// The command that a scenario schedules to have an answer to damage.
void add_ping(engine& host)
{
    host.cmd_processor().add_native_command("ping", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
}

void ask_forever()
{
    schedule(vorn_command::native("ping"), ask_forever, ask_forever);
}

TEST_F(checks_test, random_play_finds_each_kind_of_mistake_and_its_report_replays_it)
{
    struct mistake {
        callback action;
        std::string reason;
        std::string on_replay; ///< Empty where the replay would end the test too.
    };
    const mistake mistakes[] = {
        {[] { game().gold = -5; }, "the player has -5 gold", "expect not gold ~-"},
        {[] {
             errlog("the trap is sprung");
             game().gold = -6;
         },
            "the player has -6 gold", "expect not gold ~-"},
        {refuse_too_late([] { game().city_name += "!"; }), "the refused command leaky has changed /country/city_name",
            "leaky has changed"},
        {refuse_too_late([] { framework().preferences().set_int("seen", "trap", 1); }),
            "leaky has set the preference seen/trap to 1", "seen/trap"},
        {spend_unchecked, "the player has -", "expect not gold ~-"},
        {count_too_late, "the refused command count has changed /country/city_name", "count has changed"},
        {ask_forever, "does not come to rest", "does not come to rest"},
        {[] { raise(SIGTERM); }, "try-tap trap\n# FAILED: the game has crashed", ""},
        {[] { std::quick_exit(3); }, "try-tap trap\n# FAILED: the game has exited with code 3", ""},
#ifdef __SANITIZE_ADDRESS__
        {[] { new int(5); }, "a sanitizer has ended the game", ""},
        {[] {
             volatile int largest = INT_MAX;
             largest = largest + 1;
         },
            "a sanitizer has ended the game", ""},
#endif
    };
    for (const auto& [action, reason, on_replay] : mistakes) {
        const game_setup setup = with_button(action);
        // A damaged parameter takes a command sent before, and that a damage of the right kind.
        const auto failures = failures_of(check_random_play, setup, bare_game, 150);
        EXPECT_THAT(failures, ElementsAre(AllOf(HasSubstr("seed 1"), HasSubstr(reason))));
        if (failures.empty() || on_replay.empty())
            continue;
        game_driver driver(setup);
        // As `city_host play` plays it.
        scenario_player player(driver);
        player.expect_every_error();
        EXPECT_THAT(
            [&] { player.play(failures.front(), "replay"); }, testing::ThrowsMessage<error>(HasSubstr(on_replay)))
            << reason;
    }
    EXPECT_THAT(failures_of(check_random_play, with_button([] {})), IsEmpty());
}

/// A button whose command the server may refuse. A refusal that brings a state with its field, as the random games'
/// server's does, leaves a second button behind, whose tap takes more gold than the player has.
game_setup trap_behind_a_refusal_with_state()
{
    return {[](engine& host) {
        host.cmd_processor().add_native_command(
            "ping", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        static bool has_state_come = false;
        static const lifetime listening;
        host.notify_center().subscribe(listening, [](const notification& event) {
            if (event.is(events::country_field_changed))
                has_state_come = true;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("ping").set_action([] {
            has_state_come = false;
            schedule(vorn_command::native("ping"), {}, [] {
                if (has_state_come && !desktop().find_child("sprung"))
                    desktop().create_child({100, 100, 80, 80}).set_tag("sprung").set_action([] { game().gold = -5; });
            });
        });
    }};
}

TEST_F(checks_test, random_play_report_replays_what_a_refusal_brought)
{
    const game_setup setup = trap_behind_a_refusal_with_state();
    const auto failures = failures_of(check_random_play, setup, "tap ping\n", 150);
    ASSERT_THAT(failures, ElementsAre(HasSubstr("the player has -5 gold")));
    game_driver driver(setup);
    scenario_player player(driver);
    player.expect_every_error();
    EXPECT_THAT([&] { player.play(failures.front(), "replay"); },
        testing::ThrowsMessage<error>(HasSubstr("expect not gold ~-")));
}

/// A button that goes out of use once it has sent its command, over a rule that may or may not look at that.
callback take_once(bool is_checked)
{
    return [is_checked] {
        const widget button = desktop().child("trap");
        framework().cmd_processor().add_native_command("take", "item_id=ID", [=](const auto&, auto&, auto&) {
            if (is_checked && !button.active())
                fail("taken");
            return cmd_local_processed;
        });
        schedule(vorn_command::native("take", {{"item_id", 5}}));
        button.set_active(false);
    };
}

TEST_F(checks_test, random_play_finds_a_command_that_its_inactive_button_would_not_send)
{
    const auto failures = failures_of(check_random_play, with_button(take_once(false)), bare_game, 150);
    ASSERT_THAT(failures,
        ElementsAre(AllOf(
            HasSubstr("the window agrees: take has been accepted"), HasSubstr("the button that sent it, trap,"))));
    {
        game_driver driver(with_button(take_once(false)));
        EXPECT_THAT([&] { scenario_player(driver).play(failures.front(), "replay"); },
            testing::ThrowsMessage<error>(HasSubstr("expect refused take")));
    }
    EXPECT_THAT(failures_of(check_random_play, with_button(take_once(true)), bare_game, 150), IsEmpty());
}

/// The clan's quests count the take on its way out, and take a command that comes back carrying the count they would
/// add for a fault, as the game's quest hook does with its stack traces on. A window sends the take without counts;
/// sent again, it must go out the same way.
TEST_F(checks_test, random_play_sends_a_command_again_without_the_counts_that_its_way_out_added)
{
    const game_setup counted = with_button([] {
        framework().cmd_processor().hooks.command_additional_processing = [](vorn_command& command) {
            constexpr std::string_view count = "event:take:event:1:21:0";
            if (const std::string* carried = command.get_params().find("generated_quests_events"); carried && *carried == count)
                fail("already counted");
            command.add_param("generated_quests_events", count);
        };
        take_once(true)();
    });
    EXPECT_THAT(failures_of(check_random_play, counted, bare_game, 150), IsEmpty());
}

/// A store whose buy button is drawn for the balance of that moment, and goes stale when another button earns the
/// price: only a tap on it redraws it. The rule refuses what the window's own rule refuses at the balance of now; a
/// redraw by another rule leaves the button inactive where the command would be taken.
game_setup stale_store(bool redraws_by_the_rule)
{
    return {[redraws_by_the_rule](engine& host) {
        host.cmd_processor().add_native_command("earn", "", [](const auto&, local_state& state, auto&) {
            state.gold += 10;
            return cmd_local_processed;
        });
        host.cmd_processor().add_native_command("buy", "", [](const auto&, local_state& state, auto&) {
            if (state.gold < 10)
                fail("not enough gold");
            state.gold -= 10;
            return cmd_local_processed;
        });
        const widget buy = desktop().create_child({500, 200, 80, 80}).set_tag("buy");
        const auto redraw = [buy, redraws_by_the_rule] {
            buy.set_active(game().gold >= (redraws_by_the_rule ? 10 : 20));
        };
        buy.set_action([redraw] {
               schedule(vorn_command::native("buy"));
               redraw();
           })
            .set_unactive_action(redraw);
        desktop().create_child({300, 200, 80, 80}).set_tag("earn").set_action([] {
            schedule(vorn_command::native("earn"));
        });
        desktop().create_child({700, 200, 80, 80}).set_tag("store").set_action(redraw);
        redraw();
    }};
}

TEST_F(checks_test, random_play_taps_a_stale_button_before_it_counts_as_holding_its_command_back)
{
    expect_found_only_with_the_fault(check_random_play, stale_store(false), stale_store(true), bare_game, one_game(300),
        ElementsAre(
            AllOf(HasSubstr("the window agrees: buy has been accepted"), HasSubstr("the button that sent it, buy,"))));
}

/// A pump's page whose start button plays a second's fill, during which the button is inactive and the page and its
/// window take no input; at the fill's end the page closes, or, where `stays_open`, takes input again with its start
/// button left inactive. The rule takes every start.
struct fill_dlg final : dialog {
    static inline bool stays_open = false;

    void on_init_dialog() override
    {
        view().set_rect({200, 100, 400, 300});
        const widget start = view().create_child(rectangle{0, 100, 80, 80}).set_tag("start");
        start.set_action(guard([this, start] {
            schedule(vorn_command::native("start"));
            start.set_active(false);
            view().set_disabled(true);
            host().set_disabled(true);
            start.add_animator(
                animation::sequence({animation::pause(1), animation::event(guard([this] { end_fill(); }))}));
        }));
    }

private:
    void end_fill() const
    {
        if (!stays_open)
            return close();
        view().set_disabled(false);
        host().set_disabled(false);
    }
};

game_setup filling_page(bool stays_open)
{
    return {[stays_open](engine& host) {
        fill_dlg::stays_open = stays_open;
        host.cmd_processor().add_native_command(
            "start", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        host.modules().add<fill_dlg>("fill_dlg");
        desktop().create_child({300, 200, 80, 80}).set_tag("pump").set_action([] { show_dialog("fill_dlg"); });
    }};
}

TEST_F(checks_test, random_play_lets_a_window_that_takes_no_input_while_it_animates_end_that_before_judging_it)
{
    // Sent again while the fill plays, the start is taken: the page took no input for a second, and holds back
    // nothing. A start button that stays inactive once the page takes input again does hold it back.
    const check_options games = {.games = 4, .steps = 300, .sequences_by_percent = 0};
    expect_found_only_with_the_fault(check_random_play, filling_page(true), filling_page(false), bare_game, games,
        Contains(AllOf(HasSubstr("the window agrees: start has been accepted"), HasSubstr("start,"))));
}

/// A page whose start button is disabled, itself, while a start's two seconds of cooldown run: the window shows what
/// the rule keeps, unless `is_faulty`, and redraws the button at a refusal. The page itself takes input all the while.
struct cooldown_dlg final : dialog {
    static inline std::shared_ptr<kept_record<millis>> cooldown_ends;

    void on_init_dialog() override
    {
        view().set_rect({200, 100, 400, 300});
        const widget start = view().create_child(rectangle{0, 100, 80, 80}).set_tag("start");
        cool_down(start);
        start.set_action(guard([this, start] {
            schedule(vorn_command::native("start"), {}, guard([start] { cool_down(start); }));
            cool_down(start);
        }));
    }

private:
    static void cool_down(const widget& start)
    {
        const millis left = **cooldown_ends - game().get_server_time_msec();
        start.set_disabled(left > 0);
        if (left > 0)
            start.add_animator(animation::sequence({animation::pause(static_cast<double>(left) / ms_per_second),
                animation::event([start] { cool_down(start); })}));
    }
};

game_setup cooldown_page(bool is_faulty)
{
    return {[is_faulty](engine& host) {
        cooldown_dlg::cooldown_ends = std::make_shared<kept_record<millis>>("start cooldown");
        host.cmd_processor().add_native_command("start", "", [is_faulty](const auto&, auto&, auto&) {
            const millis now = game().get_server_time_msec();
            if (!is_faulty && now < **cooldown_dlg::cooldown_ends)
                fail("cooling down");
            cooldown_dlg::cooldown_ends->set(now + 2 * ms_per_second);
            return cmd_local_processed;
        });
        host.modules().add<cooldown_dlg>("cooldown_dlg");
        desktop().create_child({300, 200, 80, 80}).set_tag("pump").set_action([] { show_dialog("cooldown_dlg"); });
    }};
}

TEST_F(checks_test, random_play_judges_at_once_a_button_disabled_for_a_rule_while_its_window_takes_input)
{
    // The button held the start back when it was sent again; that its cooldown ends a moment later excuses nothing.
    const check_options games = {.games = 4, .steps = 300, .sequences_by_percent = 0};
    expect_found_only_with_the_fault(check_random_play, cooldown_page(true), cooldown_page(false), bare_game, games,
        Contains(AllOf(HasSubstr("the window agrees: start has been accepted"), HasSubstr("start,"))));
}

/// A command that the rule takes once, and whose refusal by the server may leave a mark: in its error callback, or
/// as a claim that the rule holds outside what a refusal takes back, and lets go once the server confirms it.
game_setup claim_once(const callback& mark_on_refusal, bool holds_until_confirmed = false)
{
    return {[mark_on_refusal, holds_until_confirmed](engine&) {
        framework().cmd_processor().add_native_command("claim", "", [=](const auto&, auto&, auto&) {
            if (desktop().find_child("claimed"))
                fail("claimed");
            if (holds_until_confirmed)
                desktop().create_child(rectangle{}).set_tag("claimed");
            return cmd_local_processed;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("trap").set_action([mark_on_refusal] {
            const callback let_go = [] {
                if (const widget claimed = desktop().find_child("claimed"))
                    claimed.destroy();
            };
            schedule(vorn_command::native("claim"), let_go, mark_on_refusal);
        });
    }};
}

TEST_F(checks_test, random_play_finds_a_refused_command_that_has_left_a_mark)
{
    struct mistake {
        callback mark;
        bool holds_until_confirmed = false;
        std::string report;
        std::string on_replay; ///< Empty where the steps alone do not tell.
    };
    const mistake mistakes[] = {
        {[] { game().city_name += "*"; }, false, "/country/city_name: ", ""},
        {[] {}, true, "(refused: claimed)", "expect not refused claim"},
        {[] { game().gold += 5; }, false, "/country/gold: ", "expect gold "},
    };
    // A game goes on after a refusal that comes late, so it may take a few to meet one that comes at once.
    const check_options games = {.games = 4, .steps = 150, .sequences_by_percent = 0};
    for (const auto& [mark, holds_until_confirmed, report, on_replay] : mistakes) {
        const auto failures =
            result_of(check_random_play, claim_once(mark, holds_until_confirmed), bare_game, games).failures;
        ASSERT_THAT(failures, Not(IsEmpty()));
        EXPECT_THAT(
            failures, Each(AllOf(HasSubstr("as if never sent: after the server refused claim"), HasSubstr(report))));
        if (on_replay.empty())
            continue;
        game_driver driver(claim_once(mark, holds_until_confirmed));
        EXPECT_THAT([&] { scenario_player(driver).play(failures.front(), "replay"); },
            testing::ThrowsMessage<error>(HasSubstr(on_replay)));
    }
    EXPECT_THAT(result_of(check_random_play, claim_once([] {}), bare_game, games).failures, IsEmpty());
}

/// A claim whose refusal counts itself in a record of the game's own, which no answer of the server writes: the game
/// that never sent it counts it alike, so that the two save the same, and the refusal's mark alone tells.
game_setup claim_counting_its_refusals()
{
    return {[](engine& host) {
        const auto refusals = std::make_shared<int>(0);
        host.game_state().add_handler({.name = "refusals", .save = [refusals](state_node& country) {
                                           country.set_attribute("claims_refused", fmt::format("{}", *refusals));
                                       }});
        claim_once([refusals] { ++*refusals; }).register_features(host);
    }};
}

TEST_F(checks_test, random_play_finds_the_mark_of_a_single_refusal_that_both_games_save_alike)
{
    const check_options games = {.games = 4, .steps = 150, .sequences_by_percent = 0};
    EXPECT_THAT(result_of(check_random_play, claim_counting_its_refusals(), bare_game, games).failures,
        Contains(AllOf(HasSubstr("as if never sent: after the server refused claim"),
            HasSubstr("/country/claims_refused: \"0\" became \"1\""))));
}

/// A claim that crashes where its refusal's state comes while it is being sent, as only the game that never sent it
/// hears it.
game_setup claim_that_crashes_on_a_refusal_heard_at_once()
{
    return {[](engine& host) {
        const auto is_sending = std::make_shared<bool>(false);
        host.game_state().add_handler({.name = "claims", .parse_server_response = [is_sending](const state_node&) {
                                           if (*is_sending)
                                               std::abort();
                                       }});
        framework().cmd_processor().add_native_command(
            "claim", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        desktop().create_child({300, 200, 80, 80}).set_tag("trap").set_action([is_sending] {
            *is_sending = true;
            schedule(vorn_command::native("claim"));
            *is_sending = false;
        });
    }};
}

TEST_F(checks_test, random_play_fails_where_the_game_that_never_sent_a_refused_command_crashes)
{
    const auto failures = result_of(check_random_play, claim_that_crashes_on_a_refusal_heard_at_once(), bare_game,
        {.games = 4, .steps = 150, .sequences_by_percent = 0})
                              .failures;
    EXPECT_THAT(failures,
        Contains(AllOf(HasSubstr("the same game that never sent claim ended as it played `"),
            testing::AnyOf(HasSubstr("has crashed"), HasSubstr("a sanitizer")))));
}

/// A claim that crashes where its refusal comes while another command is unanswered, as only a sequence has it.
game_setup claim_that_crashes_on_a_refusal_behind_another()
{
    return {[](engine&) {
        framework().cmd_processor().add_native_command(
            "claim", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        desktop().create_child({300, 200, 80, 80}).set_tag("trap").set_action([] {
            schedule(
                vorn_command::native("claim"), [] {},
                [] {
                    if (framework().cmd_processor().unanswered_count() > 0)
                        std::abort();
                });
        });
    }};
}

TEST_F(checks_test, random_play_fails_where_a_sequence_crashes_the_copy_that_plans_it)
{
    const auto failures = result_of(check_random_play, claim_that_crashes_on_a_refusal_behind_another(), bare_game,
        {.games = 4, .steps = 150, .sequences_by_percent = 30})
                              .failures;
    EXPECT_THAT(failures, Contains(testing::AnyOf(HasSubstr("has crashed"), HasSubstr("a sanitizer"))));
}

/// A button that sends its command once and goes out of use for good; its action breaks the game when it runs again,
/// as only a copy that makes the button active to try it runs it. The command's rule takes it whatever the button
/// shows, so a copy that could tell would find that.
game_setup button_that_crashes_when_run_again()
{
    return {[](engine& host) {
        host.cmd_processor().add_native_command(
            "take", "item_id=ID", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        const widget button = desktop().create_child({300, 200, 80, 80}).set_tag("trap");
        button.set_action([button, taken = std::make_shared<bool>(false)] {
            if (*taken)
                std::abort();
            *taken = true;
            schedule(vorn_command::native("take", {{"item_id", 5}}));
            button.set_active(false);
        });
    }};
}

TEST_F(checks_test, random_play_fails_where_the_copy_that_tries_an_inactive_button_crashes)
{
    EXPECT_THAT(failures_of(check_random_play, button_that_crashes_when_run_again(), bare_game, 150),
        Contains(AllOf(HasSubstr("the copy that tries whether the button that sent `"),
            HasSubstr("schedule take item_id=5` would send it ended: "),
            testing::AnyOf(HasSubstr("has crashed"), HasSubstr("a sanitizer")))));
}

/// A window whose countdown flickers a second up and down each turn, so that a copy lets it settle as long as it
/// may to see it stand still; it breaks the game after 400 turns with no time passing, which play does not come near,
/// by a crash or by an error. Its button sends a claim that the server may refuse.
template <bool crashes>
struct flicker_dlg final : dialog {
    void on_init_dialog() override
    {
        view().set_rect({200, 100, 400, 300});
        m_left = view().create_child(rectangle{0, 0, 200, 50}).set_tag("left").set_caption("00:10");
        view().create_child(rectangle{0, 100, 80, 80}).set_tag("claim").set_action([] {
            schedule(vorn_command::native("claim"));
        });
    }

    void on_timer(millis tick) override
    {
        constexpr int most_turns_at_a_moment = 400;
        m_turns_at_tick = tick == m_tick ? m_turns_at_tick + 1 : 0;
        m_tick = tick;
        if (m_turns_at_tick > most_turns_at_a_moment) {
            if (crashes)
                std::abort();
            fail("the countdown has flickered too long");
        }
        m_left.set_caption(m_turns_at_tick % 2 ? "00:11" : "00:10");
    }

private:
    widget m_left;
    millis m_tick = -1;
    int m_turns_at_tick = 0;
};

TEST_F(checks_test, random_play_fails_where_a_copy_that_lets_the_front_window_settle_breaks)
{
    const auto flicker = [](bool crashes) {
        return game_setup{[crashes](engine& host) {
            host.cmd_processor().add_native_command(
                "claim", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
            if (crashes)
                host.modules().add<flicker_dlg<true>>("flicker_dlg");
            else
                host.modules().add<flicker_dlg<false>>("flicker_dlg");
            desktop().create_child({300, 200, 80, 80}).set_tag("flicker").set_action([] {
                show_dialog("flicker_dlg");
            });
        }};
    };
    const auto crashed = testing::AnyOf(HasSubstr("has crashed"), HasSubstr("a sanitizer"));
    const std::string settles = "the copy that lets the front window settle after `";
    const std::string twin_settles = "FAILED: the same game that never sent claim: " + settles;
    // Where this game compares its front window, its own copy asks first, and any end of it fails the game; where it
    // does not, the game that never sent the refused claim still lets its own copy settle: a crash there fails the
    // game, while an error, as one in that game's own steps, only leaves it unable to tell.
    const struct {
        bool crashes;
        bool compares_windows;
        int sequences_by_percent;
        testing::Matcher<const std::vector<std::string>&> failures;
    } askers[] = {
        {true, true, 0, Contains(AllOf(HasSubstr("FAILED: " + settles), HasSubstr("` ended: "), crashed))},
        {true, false, 0, Contains(AllOf(HasSubstr(twin_settles), HasSubstr("` ended: "), crashed))},
        {true, false, 40, Contains(AllOf(HasSubstr(twin_settles), HasSubstr("` ended: "), crashed))},
        {false, true, 0,
            Contains(AllOf(HasSubstr("FAILED: " + settles),
                HasSubstr("` ended: fault: exception in flicker_dlg: the countdown has flickered too long")))},
        {false, false, 0, IsEmpty()},
        {false, false, 40, IsEmpty()},
    };
    for (const auto& [crashes, compares_windows, sequences_by_percent, failures] : askers) {
        const check_options games = {.games = 4,
            .steps = 300,
            .sequences_by_percent = sequences_by_percent,
            .compares_windows = compares_windows};
        EXPECT_THAT(result_of(check_random_play, flicker(crashes), bare_game, games).failures, failures)
            << (crashes ? "a crash, " : "an error, ") << compares_windows << ", " << sequences_by_percent
            << " % in sequences";
    }
}

/// A quest whose reward a tap asks for; later in the same tap the quest asks for it itself while it is not yet asked
/// for, and once more when that ask is refused. It counts a reward when the server confirms an ask. In the game that
/// left the tap's command out, the quest's own ask is no mark of the refusal.
game_setup quest_that_asks_itself()
{
    struct quest {
        bool is_asked = false;
        int rewards = 0;
    };
    return {[](engine& host) {
        const auto kept = std::make_shared<quest>();
        host.game_state().add_handler({
            .name = "quest",
            .parse_server_response =
                [kept](const state_node& response) {
                    if (const state_node* country = response.find("country"))
                        if (const std::string* asked = country->find_attribute("asked"))
                            kept->is_asked = *asked == "yes";
                },
            .save =
                [kept](state_node& country) {
                    country.set_attribute("asked", kept->is_asked ? "yes" : "no");
                    country.set_attribute("rewards", fmt::format("{}", kept->rewards));
                },
        });
        host.cmd_processor().add_native_command("quest_complete", "", [kept](const auto&, auto&, auto&) {
            if (std::exchange(kept->is_asked, true))
                fail("the reward has been asked for");
            return cmd_local_processed;
        });
        host.cmd_processor().add_native_command("next_quest", "", [kept](const auto&, auto&, auto&) {
            if (!std::exchange(kept->is_asked, false))
                fail("the reward has not been asked for");
            return cmd_local_processed;
        });
        const callback rewarded = [kept] { ++kept->rewards; };
        desktop().create_child({300, 200, 80, 80}).set_tag("complete").set_action([kept, rewarded] {
            schedule(vorn_command::native("quest_complete"), rewarded);
            if (!kept->is_asked)
                schedule(vorn_command::native("quest_complete"), rewarded,
                    [rewarded] { schedule(vorn_command::native("quest_complete"), rewarded); });
        });
        desktop().create_child({500, 200, 80, 80}).set_tag("next").set_action([] {
            schedule(vorn_command::native("next_quest"));
        });
    }};
}

/// How the board's "open" button makes it ask.
enum class opening { none, on_next_tick, by_tap };

/// A board that asks for new orders each minute of its own accord, and empties its orders when the server refuses:
/// the refusal's own step. Its rule may leave a count of the asks that no refusal takes back. Where it can be opened,
/// a tap on "open" makes it ask on its next tick, in the tap's own turns, or asks at once, the tap's own command.
game_setup board_that_refreshes(bool counts_unchecked, opening opens = opening::none)
{
    return {[counts_unchecked, opens](engine& host) {
        struct board {
            int orders = 1;
            int asks = 0;
            millis due = 60'000;
        };
        const auto kept = std::make_shared<board>();
        host.game_state().add_handler({.name = "board", .save = [kept](state_node& country) {
                                           country.set_attribute("orders", fmt::format("{}", kept->orders));
                                           country.set_attribute("asks", fmt::format("{}", kept->asks));
                                       }});
        host.cmd_processor().add_native_command("refresh", "", [=](const auto&, auto&, auto&) {
            kept->asks += counts_unchecked;
            return cmd_local_processed;
        });
        const callback ask = [kept] {
            kept->due = 0;
            schedule(
                vorn_command::native("refresh"),
                [kept] {
                    kept->orders = 1;
                    kept->due = 60'000;
                },
                [kept] {
                    kept->orders = 0;
                    kept->due = 60'000;
                });
        };
        host.cmd_processor().add_lua_handler("board",
            {
                .get_process_end = [kept] { return kept->due; },
                .process_end_update =
                    [kept](millis delta) {
                        if (kept->due > 0)
                            kept->due = std::max(run_out, kept->due - delta);
                    },
                .run_tick_command = [ask](millis) { ask(); },
            });
        if (opens != opening::none)
            desktop().create_child({300, 200, 80, 80}).set_tag("open").set_action([kept, opens, ask] {
                if (kept->due > 0 && opens == opening::by_tap)
                    ask();
                else if (kept->due > 0)
                    kept->due = run_out;
            });
    }};
}

TEST_F(checks_test, random_play_compares_no_difference_that_the_code_around_a_refused_command_rightly_makes)
{
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 0};
    EXPECT_THAT(result_of(check_random_play, quest_that_asks_itself(), bare_game, games).failures, IsEmpty());
    for (const opening opens : {opening::none, opening::on_next_tick}) {
        SCOPED_TRACE(opens == opening::on_next_tick ? "asks in a tap's turns" : "asks as time passes");
        EXPECT_THAT(
            result_of(check_random_play, board_that_refreshes(false, opens), bare_game, games).failures, IsEmpty());
        // What the refusal's own step has changed is left alone, and no more than that.
        const auto failures =
            result_of(check_random_play, board_that_refreshes(true, opens), bare_game, games).failures;
        ASSERT_THAT(failures, Not(IsEmpty()));
        EXPECT_THAT(failures,
            Each(AllOf(HasSubstr("as if never sent: after the server refused refresh"), HasSubstr("/country/asks: "),
                Not(HasSubstr("/country/orders: ")))));
    }
}

TEST_F(checks_test, random_play_leaves_out_of_a_sequence_only_the_refusal_steps_of_what_the_game_sent_by_itself)
{
    // The board's refresh refused with more sent behind it: where its tick sent it, the game that never sent it has no
    // refusal step to run, and the orders it emptied are not compared; where the player's tap sent it, they are.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    EXPECT_THAT(
        result_of(check_random_play, board_that_refreshes(false, opening::on_next_tick), bare_game, games).failures,
        Each(Not(HasSubstr("as if never sent"))));
    EXPECT_THAT(result_of(check_random_play, board_that_refreshes(false, opening::by_tap), bare_game, games).failures,
        Contains(AllOf(
            HasSubstr("as if never sent: after the server refused refresh, with "), HasSubstr("/country/orders: "))));
}

/// What a board that asks for new orders each second of its own accord counts, and whether it is asking just now.
struct board_counts {
    std::shared_ptr<int> asks = std::make_shared<int>(0);
    std::shared_ptr<bool> is_asking = std::make_shared<bool>(false);
};

/// Adds such a board, whose asks are refreshes by `rule`: the count it saves is the rule's to keep.
void add_board_asking_each_second(engine& host, std::function<void(const board_counts&)> rule)
{
    const board_counts counts;
    const auto due = std::make_shared<millis>(1'000);
    host.game_state().add_handler({.name = "board", .save = [asks = counts.asks](state_node& country) {
                                       country.set_attribute("asks", fmt::format("{}", *asks));
                                   }});
    host.cmd_processor().add_native_command("refresh", "", [=](const auto&, auto&, auto&) {
        rule(counts);
        return cmd_local_processed;
    });
    const callback again = [due] { *due = 1'000; };
    host.cmd_processor().add_lua_handler("board",
        {
            .get_process_end = [due] { return *due; },
            .process_end_update = [due](millis delta) { *due = std::max(run_out, *due - delta); },
            .run_tick_command =
                [=](millis) {
                    *due = 0;
                    *counts.is_asking = true;
                    schedule(vorn_command::native("refresh"), again, again);
                    *counts.is_asking = false;
                },
        });
}

/// A board at the spaceport that asks for new orders each second of its own accord, which it cannot do from elsewhere,
/// and a "go" button whose marker takes a second to settle before the player sets out for the winter city or back.
/// Its rule may leave a count of the asks that no refusal takes back.
game_setup board_and_slow_travel(bool counts_unchecked)
{
    return {[counts_unchecked](engine& host) {
        add_board_asking_each_second(host, [counts_unchecked](const board_counts& counts) {
            if (game().room_id != vorn_city_spaceport_room_id)
                fail("the board is at the spaceport");
            *counts.asks += counts_unchecked;
        });
        const auto is_setting_out = std::make_shared<bool>(false);
        desktop().create_child({300, 200, 80, 80}).set_tag("go").set_action([is_setting_out] {
            if (std::exchange(*is_setting_out, true))
                return;
            desktop().find_child("go").add_animator(animation::sequence(
                {animation::pause(1), animation::event([is_setting_out] {
                     *is_setting_out = false;
                     framework().rooms_api().enter_room(game().room_id == vorn_city_spaceport_room_id
                             ? vorn_city_winter_room_id
                             : vorn_city_spaceport_room_id);
                 })}));
        });
    }};
}

TEST_F(checks_test, random_play_takes_a_travel_begun_behind_what_time_sent_as_something_else)
{
    // Time passes: the board asks, and in the same turn the marker settles and the player sets out, before the
    // refusal. Sent again, the ask is refused in the winter city, while the game that never sent it has not left.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 0};
    // Where the player stays, the board's refusals are compared all the same.
    expect_found_only_with_the_fault(check_random_play, board_and_slow_travel(true), board_and_slow_travel(false),
        "travel 3\n", games,
        Contains(AllOf(HasSubstr("as if never sent: after the server refused refresh"), HasSubstr("/country/asks: "))));
}

/// A "buy" button whose command the server alone counts, while the player holds the 10 gold that it costs: its
/// answer brings the gold that is left. On arriving in a city the game asks for its news, as it asks for the offers of
/// the player visited.
game_setup purchase_and_news_on_arrival()
{
    game_setup setup{[](engine& host) {
        host.cmd_processor().add_native_command(
            "buy", "",
            [](const auto&, auto&, auto&) {
                if (game().gold < 10)
                    fail("gold not enough");
                return cmd_local_not_processed;
            },
            true);
        host.cmd_processor().add_native_command(
            "news", "", [](const auto&, auto&, auto&) { return cmd_local_not_processed; }, true);
        desktop().create_child({300, 200, 80, 80}).set_tag("buy").set_action([] {
            schedule(vorn_command::native("buy"));
        });
        static const lifetime listening;
        host.notify_center().subscribe(listening, [](const notification& event) {
            if (event.is(events::country_field_owner_changed))
                schedule(vorn_command::native("news"));
        });
    }};
    setup.add_own_responders = [](fake_server& server) {
        server.add_responder(
            "buy",
            [](const wire_command&) {
                return response_from(
                    json_value()
                        .set("country", json_value().set("gold", std::max<amount>(0, game().gold - 10)))
                        .view());
            },
            true);
    };
    return setup;
}

TEST_F(checks_test, random_play_gives_the_game_that_never_sent_a_refused_command_the_refusal_that_the_other_heard)
{
    // A purchase unanswered, and a visit that arrives before its answer: the news that the arrival asks for is refused
    // behind the purchase's confirmation. The refusal tells the gold that the purchase has left, and so must what the
    // game that never sent the news hears in its place.
    const check_options games = {.games = 10, .steps = 100, .sequences_by_percent = 30};
    EXPECT_THAT(result_of(check_random_play, purchase_and_news_on_arrival(),
                    "server delay 2m\ntap buy\nserver delay 1m\ntry travel 0 of 2004\nserver refuse\n", games)
                    .failures,
        Each(Not(HasSubstr("as if never sent"))));
}

/// What sends a claim, whose refusal leaves a mark.
enum class claim_cause { task_of_a_tap, answer_to_a_tap, timer, answer_to_a_timer };

/// A claim sent in a turn after a tap, by a task that the tap posts or a second after the answer to a command that it
/// sends; or by a timer each minute, on its tick or a second after the answer to a command sent on it. Only what
/// follows from the timer has the game sent by itself as time passed.
game_setup claim_after(claim_cause cause)
{
    return {[cause](engine& host) {
        const auto taken = [](const auto&, auto&, auto&) { return cmd_local_processed; };
        host.cmd_processor().add_native_command("claim", "", taken);
        host.cmd_processor().add_native_command("ask", "", taken);
        const callback mark = [] { game().city_name += "*"; };
        const callback claim = [mark] { schedule(vorn_command::native("claim"), {}, mark); };
        // A second after the answer, in a step of its own: an answer that comes at once lands in the step that asked,
        // where the claim would go out beside the ask, and a single refusal is compared only in a step that sent
        // nothing else. At most one ask a second, so that the claims of many taps do not go out together once time
        // passes.
        const auto next_ask = std::make_shared<millis>(0);
        const callback ask_then_claim = [mark, next_ask] {
            if (framework().clock().tick() < *next_ask)
                return;
            *next_ask = framework().clock().tick() + 1000;
            schedule(vorn_command::native("ask"), [mark] {
                vorn_command later = vorn_command::native("claim");
                later.append_error_callback(mark);
                framework().cmd_processor().schedule(std::move(later), 1000);
            });
        };
        if (cause == claim_cause::timer || cause == claim_cause::answer_to_a_timer) {
            const auto due = std::make_shared<millis>(60'000);
            host.cmd_processor().add_lua_handler("asker",
                {
                    .get_process_end = [due] { return *due; },
                    .process_end_update = [due](millis delta) { *due = std::max(run_out, *due - delta); },
                    .run_tick_command =
                        [due, claim, ask_then_claim, cause](millis) {
                            *due = 60'000;
                            (cause == claim_cause::timer ? claim : ask_then_claim)();
                        },
                });
            return;
        }
        desktop().create_child({300, 200, 80, 80}).set_tag("trap").set_action([cause, claim, ask_then_claim] {
            if (cause == claim_cause::task_of_a_tap)
                framework().post(claim);
            else
                ask_then_claim();
        });
    }};
}

TEST_F(checks_test, random_play_compares_the_refusal_steps_of_what_the_player_has_caused_in_a_later_turn)
{
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 0};
    for (const claim_cause cause : {claim_cause::task_of_a_tap, claim_cause::answer_to_a_tap}) {
        SCOPED_TRACE(cause == claim_cause::task_of_a_tap ? "a tap's task" : "the answer to a tap's command");
        const auto failures = result_of(check_random_play, claim_after(cause), bare_game, games).failures;
        ASSERT_THAT(failures, Not(IsEmpty()));
        EXPECT_THAT(failures,
            Each(
                AllOf(HasSubstr("as if never sent: after the server refused claim"), HasSubstr("/country/city_name"))));
    }
    for (const claim_cause cause : {claim_cause::timer, claim_cause::answer_to_a_timer}) {
        SCOPED_TRACE(cause == claim_cause::timer ? "a timer's tick" : "the answer to a timer's command");
        EXPECT_THAT(result_of(check_random_play, claim_after(cause), bare_game, games).failures, IsEmpty());
    }
}

/// An ad manager that shows the cloud's video at a tap and sends its reward at the video's end; the reward's rule
/// asks that the video is still being shown. A refusal may move the manager on to the next video, so that the game
/// that sent it no longer meets that condition, or leave the video shown and a mark elsewhere.
class one_video : public ad_monetization_scripting {
public:
    explicit one_video(bool moves_on = true) : m_moves_on(moves_on) {}

    void init() override {}
    void deinit() override {}
    void parse_game_state(const state_node&) override {}
    std::optional<std::vector<std::string>> get_all_palcement_ids() const override { return std::nullopt; }
    std::vector<ad_network> get_available_networks(std::optional<std::string_view>) const override { return {}; }
    std::optional<std::string> get_mechanics_name(int type) const override
    {
        return type == static_cast<int>(mechanics_type::bubbles) ? std::optional<std::string>("bubbles") : std::nullopt;
    }
    const ad_mechanic_info* get_mechanic_config(std::string_view) const override { return nullptr; }
    bool can_show_ad_for_mechanic(std::string_view) const override { return true; }
    millis get_cooldown_for_mechanic(std::string_view) override { return 0; }
    void request_video(std::string_view) override {}
    bool is_available_video(std::string_view) override { return true; }
    std::optional<shown_video> get_shown_video(std::string_view name) const override
    {
        return name == "bubbles" && m_is_showing ? std::optional(shown_video{}) : std::nullopt;
    }
    void show_ad(ad_show_args) override
    {
        m_is_showing = true;
        schedule(
            vorn_command::native("pick_bubble"), [this] { m_is_showing = false; },
            [this] {
                if (m_moves_on)
                    m_is_showing = false;
                else
                    game().city_name += "*";
            });
    }
    void local_processing_complete(local_state&, std::string_view, std::string_view, amount) override {}
    void show_error_window(std::string_view) const override {}
    void on_show_mechainc_for_user(std::string_view) override {}

private:
    bool m_moves_on = true;
    bool m_is_showing = false;
};

game_setup with_video(bool moves_on)
{
    return {[moves_on](engine& host) {
        register_ad_monetization(host);
        static one_video manager;
        manager = one_video(moves_on);
        find_ad_monetization()->set_scripting(&manager, [] { return false; });
        host.cmd_processor().add_native_command("pick_bubble", "", [](const auto&, auto&, auto&) {
            if (!manager.is_showing_video("bubbles"))
                fail("no video of bubbles is being shown");
            return cmd_local_processed;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("watch").set_action([] { manager.show_ad({}); });
    }};
}

TEST_F(checks_test, random_play_sends_a_reward_again_only_while_its_manager_would_send_it)
{
    // Once the refusal has moved the manager on, the game that never sent the reward would still take it: that is no
    // mark of the refusal. While the video is still shown, the reward is sent again and compared.
    const check_options games = {.games = 4, .steps = 150, .sequences_by_percent = 0};
    EXPECT_THAT(result_of(check_random_play, with_video(true), bare_game, games).failures, IsEmpty());
    const auto failures = result_of(check_random_play, with_video(false), bare_game, games).failures;
    ASSERT_THAT(failures, Not(IsEmpty()));
    EXPECT_THAT(failures,
        Each(AllOf(
            HasSubstr("as if never sent: after the server refused pick_bubble"), HasSubstr("/country/city_name"))));
}

/// Two slots of a record that a manager keeps and saves, each loaded with one more unit by a tap on its button. When
/// the server refuses a load, the manager puts back the whole record as it was, but only while the record is as the
/// load left it: a load of the other slot in flight makes it give up, and the refused unit stays.
game_setup two_slots()
{
    return {[](engine& host) {
        const auto slots = std::make_shared<std::array<int, 2>>();
        host.game_state().add_handler({.name = "slots", .save = [slots](state_node& country) {
                                           country.set_attribute(
                                               "slots", fmt::format("{},{}", (*slots)[0], (*slots)[1]));
                                       }});
        host.cmd_processor().add_native_command("load", "slot=N", [=](const command_params& params, auto&, auto&) {
            ++(*slots)[static_cast<std::size_t>(params.integer("slot", 0, 1))];
            return cmd_local_processed;
        });
        for (const int slot : {0, 1})
            desktop()
                .create_child({300.0f + 200 * slot, 200, 80, 80})
                .set_tag(fmt::format("slot_{}", slot))
                .set_action([=] {
                    const std::array<int, 2> before = *slots;
                    auto left = std::make_shared<std::array<int, 2>>();
                    schedule(vorn_command::native("load", {{"slot", slot}}), {}, [=] {
                        if (*slots == *left)
                            *slots = before;
                    });
                    *left = *slots;
                });
    }};
}

TEST_F(checks_test, random_play_finds_a_refusal_undone_only_while_nothing_else_has_touched_its_record)
{
    // Load slot 1, then slot 2 before the answer; the first is refused: its unit stays in slot 1.
    const auto failures =
        result_of(check_random_play, two_slots(), bare_game, {.games = 4, .steps = 200, .sequences_by_percent = 6})
            .failures;
    ASSERT_THAT(failures, Not(IsEmpty()));
    EXPECT_THAT(failures,
        Contains(AllOf(HasSubstr("as if never sent: after the server refused load, with load"),
            HasSubstr("# The state here differs from that of the game that never sent it: /country/slots: "))));
}

/// A clan's experience, which a member's total that the chat brings raises when it is larger, and which a completion
/// raises by 30 while no other command is unanswered. A refused completion puts its record back as it stood before
/// it. What the chat brings lands through the engine's one way in for outside changes, which plays it again over the
/// record put back, or is written straight into the record, which the refusal then wipes out. The record is saved, or
/// held only in memory, as a top list that answers bring is.
game_setup clan_total(bool lands_through_the_engine, bool is_saved = true)
{
    return {[lands_through_the_engine, is_saved](engine& host) {
        const auto exp = std::make_shared<std::int64_t>(120);
        const std::function<void(state_node&)> write = [exp](
                                                           state_node& node) { node.set_attribute("clan_exp", *exp); };
        host.game_state().add_handler(
            {.name = "clan", .save = is_saved ? write : nullptr, .hold = is_saved ? nullptr : write});
        host.chat_client().chat_join_completed = true;
        host.chat_client().set_extension_response_callback([=](const chat_extension_response& response) {
            if (response.params.get_integer("msg_type") != 21)
                return;
            const auto merge = [exp, total = response.params.get_long("neighborhood_exp")] {
                if (change_journal& journal = game().journal(); journal.is_open())
                    journal.on_rollback([exp, before = *exp] { *exp = before; });
                *exp = std::max(*exp, total);
            };
            if (lands_through_the_engine)
                framework().cmd_processor().land_outside("chat", merge);
            else
                merge();
        });
        host.cmd_processor().add_native_command("complete", "", [=](const auto&, auto&, auto&) {
            if (framework().cmd_processor().unanswered_count() > 0)
                fail("a completion is unanswered");
            game().journal().on_rollback([exp, before = *exp] { *exp = before; });
            *exp += 30;
            return cmd_local_processed;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("complete").set_action([] {
            schedule(vorn_command::native("complete"));
        });
    }};
}

TEST_F(checks_test, random_play_finds_a_refusal_that_wipes_out_what_the_chat_brought_meanwhile)
{
    // 120, a completion at 150, the chat's 180: after the refusal the clan stands at 180 in the game that never sent
    // it, and at 120 where the record was put back whole.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 20};
    expect_found_only_with_the_fault(check_random_play, clan_total(false), clan_total(true), bare_game, games,
        Contains(
            AllOf(HasSubstr("as if never sent: after the server refused complete"), HasSubstr("/country/clan_exp: "))));
}

TEST_F(checks_test, random_play_finds_a_refusal_that_wipes_out_what_an_answer_brought_into_a_record_held_in_memory)
{
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 20};
    expect_found_only_with_the_fault(check_random_play, clan_total(false, false), clan_total(true, false), bare_game,
        games,
        Contains(
            AllOf(HasSubstr("as if never sent: after the server refused complete"), HasSubstr("/held/clan_exp: "))));
}

/// A clan's experience, saved and declared to the journal, which the server's answers tell as it stands, a completion
/// raises by 30 and the clans' chat raises to a clan-mate's larger total. On the turn after the completion's tap the
/// chat brings such a total, while the completion is unanswered: the game that sent it reads its refusal's values
/// beneath that and plays the chat again on top. With `is_put_back_whole`, the refusal puts the record back as it
/// stood at the tap, over the chat's total.
game_setup clan_news_behind_a_completion(bool is_put_back_whole)
{
    return {[is_put_back_whole](engine& host) {
        const auto exp = std::make_shared<kept_record<std::int64_t>>("clan experience", 120);
        host.game_state().add_handler({.name = "clan",
            .parse_server_response =
                [exp](const state_node& response) {
                    if (const state_node* country = response.find("country"))
                        if (const std::string* told = country->find_attribute("clan_exp"))
                            exp->set(std::stoll(*told));
                },
            .save = [exp](state_node& country) { country.set_attribute("clan_exp", **exp); }});
        host.chat_client().chat_join_completed = true;
        host.chat_client().set_extension_response_callback([exp](const chat_extension_response& response) {
            if (response.params.get_integer("msg_type") != 21)
                return;
            framework().cmd_processor().land_outside("chat: clan experience",
                [exp, total = response.params.get_long("neighborhood_exp")] { exp->set(std::max(**exp, total)); });
        });
        host.cmd_processor().add_native_command("complete", "", [exp](const auto&, auto&, auto&) {
            exp->write() += 30;
            return cmd_local_processed;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("complete").set_action([exp, is_put_back_whole] {
            const std::int64_t gained = **exp + 60;
            schedule(vorn_command::native("complete"), {}, [exp, is_put_back_whole, before = **exp] {
                if (is_put_back_whole)
                    framework().cmd_processor().land_outside(
                        "clan experience put back", [exp, before] { exp->set(before); });
            });
            framework().post([gained] {
                chat_extension_params news;
                news.add_integer("msg_type", 21).add_long("neighborhood_exp", gained);
                framework().chat_client().on_extension_response({"message", news});
            });
        });
    }};
}

TEST_F(checks_test, random_play_gives_the_game_that_never_sent_a_refused_command_its_refusal_beneath_the_chat)
{
    // 120, the completion's 150, the chat's 180: after the refusal both games stand at 180, the chat's, and 210 once
    // the completion is sent again.
    expect_found_only_with_the_fault(check_random_play, clan_news_behind_a_completion(true),
        clan_news_behind_a_completion(false), bare_game, {.games = 4, .steps = 200, .sequences_by_percent = 0},
        Contains(
            AllOf(HasSubstr("as if never sent: after the server refused complete"), HasSubstr("/country/clan_exp: "))));
}

/// A clan's total held only in memory, which a tap raises by 30 and whose answer tells the server's total. With
/// `is_put_back_whole`, the tap's refusal puts the record back as it stood at the tap, over what the answer to an
/// earlier raise has brought into it since.
game_setup raised_clan_total(bool is_put_back_whole)
{
    game_setup setup{[is_put_back_whole](engine& host) {
        const auto total = std::make_shared<std::int64_t>(120);
        host.game_state().add_handler({.name = "clan",
            .parse_server_response =
                [total](const state_node& response) {
                    if (const state_node* country = response.find("country"))
                        if (const std::string* told = country->find_attribute("clan_total"))
                            *total = std::stoll(*told);
                },
            .hold = [total](state_node& held) { held.set_attribute("clan_exp", *total); }});
        host.cmd_processor().add_native_command("raise", "", [total](const auto&, auto&, auto&) {
            game().journal().on_rollback([total, before = *total] { *total = before; });
            *total += 30;
            return cmd_local_processed;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("raise").set_action([total, is_put_back_whole] {
            schedule(vorn_command::native("raise"), {}, [total, is_put_back_whole, before = *total] {
                if (is_put_back_whole)
                    *total = before;
            });
        });
    }};
    setup.add_own_responders = [](fake_server& server) {
        server.add_responder("raise", [](const wire_command& command) {
            return response_from(
                json_value().set("country", json_value().set("clan_total", 1000 + command.serial)).view());
        });
    };
    return setup;
}

TEST_F(checks_test, random_play_finds_a_refusal_that_puts_a_record_held_in_memory_back_over_an_answer_beneath_it)
{
    // Two raises, and the second is refused behind the first one's answer: the game that never sent it holds the
    // server's total, and so must this one, though the refusal's own steps run in both.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    expect_found_only_with_the_fault(check_random_play, raised_clan_total(true), raised_clan_total(false), bare_game,
        games,
        Contains(AllOf(HasSubstr("as if never sent: after the server refused raise"), HasSubstr("/held/clan_exp: "))));
}

/// Asks the server at `url`: `answered` runs on its answer, and on its failure too.
void ask_for(std::string_view url, const std::function<void()>& answered)
{
    vorn_net_param_scripting asked;
    asked.complete_callback = [answered](const vorn_net_param_scripting&) { answered(); };
    asked.error_calback = asked.complete_callback;
    framework().http_service().download(url, std::move(asked));
}

/// A lid that a tap opens through the command "lid", asking the server for the chest's news as it does: the news opens
/// a message, and so does the lid's refusal. Where both answers come in one step, this game hears the news and then
/// the refusal, and the game that never sent the lid hears its refusal at once and the news after it: the messages
/// stack otherwise, soundly.
game_setup lid_and_news()
{
    return {[](engine& host) {
        const auto is_open = std::make_shared<bool>(false);
        host.game_state().add_handler({.name = "chest",
            .save = [is_open](state_node& country) { country.set_attribute("lid_open", *is_open ? 1 : 0); }});
        host.cmd_processor().add_native_command("lid", "", [is_open](const auto&, auto&, auto&) {
            game().journal().on_rollback([is_open, before = *is_open] { *is_open = before; });
            *is_open = !*is_open;
            return cmd_local_processed;
        });
        const auto tell = [](std::string title) {
            framework().dialogs().show_message_box({.dlg_title = std::move(title), .dlg_text = "The chest"});
        };
        desktop().create_child({300, 200, 80, 80}).set_tag("lid").set_action([tell] {
            ask_for("https://game.invalid/chest_news", [tell] { tell("News"); });
            framework().post([tell] { schedule(vorn_command::native("lid"), {}, [tell] { tell("Stuck"); }); });
        });
    }};
}

TEST_F(checks_test, random_play_leaves_the_windows_to_each_game_where_an_answer_from_outside_came_before_the_refusal)
{
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 0};
    EXPECT_THAT(result_of(check_random_play, lid_and_news(), bare_game, games).failures, IsEmpty());
}

/// A chest's lid, which a tap on the desktop's "lid" opens and closes through the command "lid": `moved` runs as the
/// command first runs, and `refused` when a refusal has put the lid back.
void add_lid(
    engine& host, const std::shared_ptr<bool>& is_open, std::function<void()> refused, std::function<void()> moved = {})
{
    host.cmd_processor().add_native_command("lid", "", [=](const auto&, auto&, auto&) {
        game().journal().on_rollback([=, before = *is_open] {
            *is_open = before;
            refused();
        });
        *is_open = !*is_open;
        if (moved && !game().journal().is_running_again())
            moved();
        return cmd_local_processed;
    });
    desktop().create_child({300, 200, 80, 80}).set_tag("lid").set_action([] { schedule(vorn_command::native("lid")); });
}

/// A chest whose lid a tap opens and closes, and a list held in memory that the game asks the server for as the chat
/// brings news of the chest, only while the lid is closed: the list holds the moment of the last answer, or `first`
/// as the game starts; an empty list is not held at all, so that a game which has never asked holds nothing. News that
/// comes while a refused tap is unanswered meets the lid otherwise than in the game that never sent it, and only one
/// of the two asks, soundly: they hold other lists. With `refusal_clears_the_list`, a refusal also empties the list.
game_setup listed_chest(bool refusal_clears_the_list, std::string first = "1700000000")
{
    return {[refusal_clears_the_list, first](engine& host) {
        const auto is_open = std::make_shared<bool>(false);
        const auto list = std::make_shared<std::string>(first);
        host.game_state().add_handler({.name = "chest",
            .save = [is_open](state_node& country) { country.set_attribute("lid_open", *is_open ? 1 : 0); },
            .hold =
                [list](state_node& held) {
                    if (!list->empty())
                        held.set_attribute("list", *list);
                }});
        host.chat_client().chat_join_completed = true;
        host.chat_client().set_extension_response_callback([=](const chat_extension_response& response) {
            if (response.params.get_integer("msg_type") != 30 || *is_open)
                return;
            ask_for(
                "https://game.invalid/chest_list", [list] { *list = std::to_string(game().get_server_time_sec()); });
        });
        add_lid(host, is_open, [=] {
            if (refusal_clears_the_list)
                list->clear();
        });
    }};
}

TEST_F(checks_test, random_play_leaves_the_held_lists_to_each_game_where_the_two_have_asked_the_server_otherwise)
{
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    expect_found_only_with_the_fault(check_random_play, listed_chest(true), listed_chest(false), bare_game, games,
        Contains(AllOf(HasSubstr("as if never sent: after the server refused lid"), HasSubstr("/held/list: "))));
    // A list that only an answer brings: where one game alone has asked for it, the other holds no record at all, and
    // the two games' held records differ as a whole as well as in the list.
    EXPECT_THAT(result_of(check_random_play, listed_chest(false, ""), bare_game, games).failures, IsEmpty());
}

/// A chest whose lid a tap opens and closes, and two records held in memory: the chest's list, which the game asks
/// the server for each time the lid moves (the list counts the answers), and a badge that nothing asks for. Behind a
/// refused move, the game that never sent it has asked once less, soundly: the two hold other lists. The request
/// carries the player's key, which the game's lines hide. With `refusal_clears_the_badge`, a refusal also wipes the
/// badge, which no request writes.
game_setup badged_chest(bool refusal_clears_the_badge)
{
    return {[refusal_clears_the_badge](engine& host) {
        const auto is_open = std::make_shared<bool>(false);
        const auto answers = std::make_shared<int>(0);
        const auto badge = std::make_shared<std::string>("gold");
        host.log().hide("k3y");
        host.game_state().add_handler({.name = "chest",
            .save = [is_open](state_node& country) { country.set_attribute("lid_open", *is_open ? 1 : 0); },
            .hold =
                [answers, badge](state_node& held) {
                    held.set_attribute("list", *answers);
                    held.set_attribute("badge", *badge);
                }});
        add_lid(
            host, is_open,
            [=] {
                if (refusal_clears_the_badge)
                    badge->clear();
            },
            [answers] { ask_for("https://game.invalid/chest_list?iauth=k3y", [answers] { ++*answers; }); });
    }};
}

TEST_F(checks_test, random_play_compares_a_held_record_that_no_request_behind_a_refusal_writes)
{
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    expect_found_only_with_the_fault(check_random_play, badged_chest(true), badged_chest(false), bare_game, games,
        Contains(AllOf(HasSubstr("as if never sent: after the server refused lid"), HasSubstr("/held/badge: "))));
}

/// A ship, which a tap activates while it is idle: its moment of activation and the end of its voyage are saved. When
/// the server refuses an activation, the ship's window sends a new one at once, as a tap would have: later than in a
/// game that never sent the refused one, where the tap sent it. With `leaves_a_mark` the ship also counts a voyage for
/// each activation, and a refusal leaves that count.
struct ship_voyage {
    std::int64_t activated_at = 0;
    millis voyage_end = 0;
    std::string voyages;
};

void activate_ship(const std::shared_ptr<ship_voyage>& ship)
{
    if (ship->activated_at == 0)
        schedule(vorn_command::native("activate"), {}, [ship] { activate_ship(ship); });
}

game_setup cargo_ship(bool leaves_a_mark)
{
    return {[leaves_a_mark](engine& host) {
        const auto ship = std::make_shared<ship_voyage>();
        host.game_state().add_handler({.name = "ship", .save = [ship](state_node& country) {
                                           country.set_attribute("activated_at", ship->activated_at);
                                           country.set_attribute("voyage_end", ship->voyage_end);
                                           country.set_attribute("voyages", ship->voyages);
                                       }});
        host.cmd_processor().add_native_command("activate", "", [=](const auto&, auto&, auto&) {
            if (ship->activated_at != 0)
                fail("the ship is at sea");
            game().journal().on_rollback([=, before = *ship] {
                const std::string voyages = ship->voyages;
                *ship = before;
                if (leaves_a_mark)
                    ship->voyages = voyages;
            });
            ship->activated_at = game().get_server_time_sec();
            ship->voyage_end = game().get_server_time_msec() + 3'600'000;
            ship->voyages += "|";
            return cmd_local_processed;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("activate").set_action([ship] { activate_ship(ship); });
    }};
}

TEST_F(checks_test, random_play_takes_a_command_that_a_refusal_lets_a_window_send_later_and_finds_the_rest)
{
    // The first activation refused, a tap behind it that sends nothing while the ship is at sea; the window sends
    // after the refusal what the tap sent in the other game: the ship's times are later by just that much.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 20};
    expect_found_only_with_the_fault(check_random_play, cargo_ship(true), cargo_ship(false), bare_game, games,
        Contains(AllOf(HasSubstr("as if never sent: after the server refused activate"),
            HasSubstr("/country/voyages: "), Not(HasSubstr("/country/voyage_end: ")))));
}

/// A list of three budgets, each cell with a button that launches its own. The launch's rule bounds the index by the
/// budgets it has, or only by a hundred, and then reads the budget.
game_setup budget_list(bool bounds_by_the_list)
{
    return {[bounds_by_the_list](engine& host) {
        host.cmd_processor().add_native_command(
            "launch", "budget_index=N", [=](const command_params& params, local_state& state, auto&) {
                const std::vector<int> budgets = {10, 20, 30};
                state.coins += budgets.at(
                    static_cast<std::size_t>(params.integer("budget_index", 0, bounds_by_the_list ? 2 : 100)));
                return cmd_local_processed;
            });
        const auto list = R"({"type": "lumo_table", "rect": [0, 100, 200, 300], "visible_count": 3})";
        list_widget(host.json_ui_manager().create_from_string(list, "budgets", desktop()))
            .set_delegate({[] { return 3; },
                [](const widget& parent, int index, const rectangle& rect) {
                    const widget cell = parent.create_child(rect);
                    cell.create_child(rectangle{0, 0, 40, 40}).set_tag("launch").set_action([index] {
                        schedule(vorn_command::native("launch", {{"budget_index", index}}));
                    });
                    return cell;
                }});
    }};
}

TEST_F(checks_test, random_play_sends_an_index_one_past_the_last_cell_of_a_list)
{
    const check_options games = {.games = 2, .steps = 200, .sequences_by_percent = 0};
    expect_found_only_with_the_fault(check_random_play, budget_list(false), budget_list(true), bare_game, games,
        Contains(AllOf(HasSubstr("budget_index=3"), HasSubstr("exception in command launch"))));
}

/// A tap that the field's takings pays, by the room that the command goes with, whose rule trusts that room to be the
/// one that it acts in: the processor checks it, or, wrongly, takes another value for it too (`takes_room`). The
/// command carries a share, or, `keyless`, no key but the room.
game_setup takings_by_room(std::function<bool(std::string_view room)> takes_room = {}, bool keyless = false)
{
    return {[takes_room, keyless](engine& host) {
        command_processor& processor = host.cmd_processor();
        if (takes_room) {
            key_kind room_kind = *processor.find_key_kind(command_room_kind);
            room_kind.names = [takes_room, own = room_kind.names](std::string_view value,
                                  const command_params& params) { return own(value, params) || takes_room(value); };
            processor.add_key_kind(command_room_kind, std::move(room_kind));
        }
        processor.add_native_command("take_takings", keyless ? "" : "share=N",
            [keyless](const command_params& params, local_state& state, auto&) {
                const std::map<std::string, amount> takings = {{fmt::format("{}", game().room_id), 5}};
                state.coins += takings.at(params.text("room_id")) * (keyless ? 1 : params.integer("share", 1, 2));
                return cmd_local_processed;
            });
        desktop().create_child({300, 200, 80, 80}).set_tag("takings").set_action([keyless] {
            schedule(
                keyless ? vorn_command::native("take_takings") : vorn_command::native("take_takings", {{"share", 1}}));
        });
    }};
}

TEST_F(checks_test, random_play_sends_a_command_with_another_room_than_the_one_it_acts_in)
{
    const check_options games = {.games = 6, .steps = 200, .sequences_by_percent = 0};
    const auto in_city = [](std::int64_t room) { return room >= 0 && room < vorn_city_room_id_count; };
    // Each mistake takes one kind of wrong room for the command's own, and only that kind: a command of no keys is
    // sent with each. One with a share, whose damage goes to the share as well, with any wrong room and with the one
    // cut to 32 bits.
    struct mistake {
        std::string_view kind;
        std::function<bool(std::string_view)> takes_room;
    };
    const mistake mistakes[] = {
        {"another room of the city",
            [in_city](std::string_view value) {
                const auto room = to_exact_integer(value);
                return room && in_city(*room);
            }},
        {"a room that the city does not have",
            [in_city](std::string_view value) {
                const auto room = to_exact_integer(value);
                return room && !in_city(*room) && *room < std::int64_t{1} << 31;
            }},
        {"a fraction read by its whole part",
            [](std::string_view value) {
                return value.find('.') != std::string_view::npos &&
                    value.substr(0, value.find('.')) == fmt::format("{}", game().room_id);
            }},
        {"a room cut to 32 bits",
            [](std::string_view value) {
                const auto room = to_exact_integer(value);
                return room && *room != game().room_id && static_cast<std::int32_t>(*room) == game().room_id;
            }},
    };
    const mistake with_a_share[] = {{"any room", [](std::string_view) { return true; }}, mistakes[3]};
    for (const bool keyless : {false, true}) {
        const std::string sent = keyless ? "take_takings room_id=" : "take_takings share=1 room_id=";
        for (const auto& [kind, takes_room] : keyless ? std::span<const mistake>(mistakes) : with_a_share) {
            SCOPED_TRACE(fmt::format("{}, {}", keyless ? "a command of no keys" : "a command with a share", kind));
            expect_found_only_with_the_fault(check_random_play, takings_by_room(takes_room, keyless),
                takings_by_room({}, keyless), bare_game, games,
                Contains(AllOf(HasSubstr(sent), HasSubstr("exception in command take_takings"))));
        }
    }
}

/// A button for the command `name` and one for a clap that changes nothing: a refused clap makes that command, sent
/// behind it, run again.
void with_clap(engine& host, std::string_view name)
{
    host.cmd_processor().add_native_command("clap", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
    for (const auto& [tag, x] : {std::pair{name, 300.0f}, std::pair{std::string_view("clap"), 500.0f}})
        desktop().create_child({x, 200, 80, 80}).set_tag(tag).set_action([command = std::string(tag)] {
            schedule(vorn_command::native(command));
        });
}

/// A count of the fake game's own, saved in the country as `attribute` by the state handler `name`.
std::shared_ptr<int> saved_count(engine& host, std::string name, std::string attribute)
{
    auto count = std::make_shared<int>(0);
    host.game_state().add_handler(
        {.name = std::move(name), .save = [count, attribute = std::move(attribute)](state_node& country) {
             country.set_attribute(attribute, *count);
         }});
    return count;
}


/// A restart, whose word that the event has restarted waits until the command holds, once or, wrongly, at every run,
/// and a clap.
game_setup restart_and_clap(bool says_it_at_every_run)
{
    return {[says_it_at_every_run](engine& host) {
        const auto restarts = saved_count(host, "restarts", "restarts");
        host.cmd_processor().add_native_command("restart", "", [=](const auto&, auto&, auto&) {
            game().journal().on_rollback([restarts, before = *restarts] { *restarts = before; });
            ++*restarts;
            const callback say = [] { trace("restart_event_success"); };
            if (says_it_at_every_run)
                game().journal().on_every_commit(say);
            else
                game().journal().on_commit(say);
            return cmd_local_processed;
        });
        with_clap(host, "restart");
    }};
}

TEST_F(checks_test, random_play_finds_what_a_command_does_again_as_it_runs_again)
{
    expect_found_behind_a_refused_clap(restart_and_clap(true), restart_and_clap(false),
        "# Done again as a command ran again, more often than in the game that never sent it: restart_event_success");
}

/// A completion that pays 40 points, which it takes back if it fails or, wrongly, leaves paid, and a clap: a refusal
/// leaves the pay, and a completion that runs again behind a refused clap pays again.
game_setup complete_and_clap(bool leaves_its_pay)
{
    return {[leaves_its_pay](engine& host) {
        const auto points = saved_count(host, "points", "points");
        host.cmd_processor().add_native_command("complete", "", [=](const auto&, auto&, auto&) {
            if (!leaves_its_pay)
                game().journal().on_rollback([points, before = *points] { *points = before; });
            *points += 40;
            return cmd_local_processed;
        });
        with_clap(host, "complete");
    }};
}

TEST_F(checks_test, random_play_finds_a_reward_that_a_take_back_leaves_paid)
{
    expect_found_behind_a_refused_clap(complete_and_clap(true), complete_and_clap(false),
        "# The state here differs from that of the game that never sent it: /country/points: ");
}

/// A booster and its levels window, whose row says "Active" once a tap has activated it. A refusal puts the booster
/// back; the window's error callback redraws the row, or leaves it stale. Its info button opens a message that tells
/// whether the booster is active as it opens. The activation's button may say "Stop" while it is active, and nothing
/// otherwise.
struct booster_levels {
    static inline bool is_active = false;
    static inline bool redraws_on_refusal = false;
    static inline bool labels_its_button = false;

    static void draw(const widget& row)
    {
        if (!row)
            return;
        row.set_caption(is_active ? "Active" : "Buy");
        if (const widget button = row.get_parent().find_child("activate"); button && labels_its_button)
            button.set_caption(is_active ? "Stop" : "");
    }
};

struct booster_levels_dlg final : dialog {
    void on_init_dialog() override
    {
        view().set_rect({200, 100, 400, 300});
        const widget row = view().create_child(rectangle{0, 0, 200, 50}).set_tag("row");
        view().create_child(rectangle{0, 100, 80, 80}).set_tag("activate").set_action([row] {
            schedule(vorn_command::native("activate"), {}, [row] {
                if (booster_levels::redraws_on_refusal)
                    booster_levels::draw(row);
            });
            booster_levels::draw(row);
        });
        booster_levels::draw(row);
        view().create_child(rectangle{100, 100, 80, 80}).set_tag("info").set_action([] {
            show_dialog("booster_info_dlg");
        });
    }
};

struct booster_info_dlg final : dialog {
    void on_init_dialog() override
    {
        view().set_rect({250, 150, 300, 200});
        view()
            .create_child(rectangle{0, 0, 300, 50})
            .set_tag("title")
            .set_caption(booster_levels::is_active ? "The booster is at work" : "The booster rests");
    }
};

game_setup booster_window(bool redraws_on_refusal, bool labels_its_button = false)
{
    return {[redraws_on_refusal, labels_its_button](engine& host) {
        booster_levels::is_active = false;
        booster_levels::redraws_on_refusal = redraws_on_refusal;
        booster_levels::labels_its_button = labels_its_button;
        host.game_state().add_handler({.name = "booster",
            .save = [](state_node& country) { country.set_attribute("booster", booster_levels::is_active); }});
        host.cmd_processor().add_native_command("activate", "", [](const auto&, auto&, auto&) {
            if (booster_levels::is_active)
                fail("the booster is active");
            game().journal().on_rollback([] { booster_levels::is_active = false; });
            booster_levels::is_active = true;
            return cmd_local_processed;
        });
        host.modules().add<booster_levels_dlg>("booster_levels_dlg");
        host.modules().add<booster_info_dlg>("booster_info_dlg");
        desktop().create_child({300, 200, 80, 80}).set_tag("boosters").set_action([] {
            show_dialog("booster_levels_dlg");
        });
    }};
}

TEST_F(checks_test, random_play_finds_a_window_that_still_shows_what_a_refusal_took_back)
{
    const check_options games = {.games = 4, .steps = 300, .sequences_by_percent = 0};
    expect_found_only_with_the_fault(check_random_play, booster_window(false), booster_window(true), bare_game, games,
        Contains(AllOf(HasSubstr("as if never sent: after the server refused activate, the front window does not"),
            HasSubstr(
                "# The front window shows otherwise here than in the game that never sent it: here: row: Active\n# there: row: Buy"))));
}

TEST_F(checks_test, random_play_compares_the_front_window_behind_a_sequence_only_where_the_taps_came_to_the_same)
{
    // A message opened while the refused activation was unanswered tells of that moment, and there of another; the
    // levels window left stale is still found where the taps after the activation came to the same.
    const check_options games = {.games = 6, .steps = 300, .sequences_by_percent = 40};
    expect_found_only_with_the_fault(check_random_play, booster_window(false), booster_window(true), bare_game, games,
        Contains(AllOf(HasSubstr("sent behind it, the game does not show what the same game that never sent it shows"),
            HasSubstr("here: row: Active\n# there: row: Buy"))));
}

/// A restart that says, wrongly at every run, that the event has restarted, and counts each saying in a record of its
/// own, and a clap: behind a refused clap the state differs in a record that is no money, and the line said again tells.
game_setup restart_counting_what_it_says()
{
    return {[](engine& host) {
        const auto said = saved_count(host, "said", "said");
        host.cmd_processor().add_native_command("restart", "", [said](const auto&, auto&, auto&) {
            game().journal().on_every_commit([said] {
                ++*said;
                trace("restart_event_success");
            });
            return cmd_local_processed;
        });
        with_clap(host, "restart");
    }};
}

TEST_F(checks_test, random_play_report_of_what_the_game_that_never_sent_a_command_did_otherwise_replays_to_it)
{
    struct difference {
        game_setup faulty;
        check_options options;
        std::string on_replay;
    };
    const difference differences[] = {
        {restart_and_clap(true), {.games = 4, .steps = 200, .sequences_by_percent = 20},
            "expect not trace restart_event_success: there is the line: restart_event_success"},
        {booster_window(false), {.games = 4, .steps = 300, .sequences_by_percent = 0},
            "expect widget row caption=Buy: caption is \"Active\""},
        {booster_window(false), {.games = 6, .steps = 300, .sequences_by_percent = 40},
            "expect widget row caption=Buy: caption is \"Active\""},
        {booster_window(false, true), {.games = 4, .steps = 300, .sequences_by_percent = 0},
            "expect widget activate caption=\"\": caption is \"Stop\""},
        {restart_counting_what_it_says(), {.games = 4, .steps = 200, .sequences_by_percent = 20},
            "expect not trace restart_event_success: there is the line: restart_event_success"},
    };
    for (const auto& [faulty, options, on_replay] : differences) {
        const auto failures = result_of(check_random_play, faulty, bare_game, options).failures;
        const auto report = std::ranges::find_if(
            failures, [](const std::string& failure) { return failure.find("as if never sent") != failure.npos; });
        ASSERT_NE(report, failures.end()) << on_replay;
        game_driver driver(faulty);
        scenario_player player(driver);
        player.expect_every_error();
        EXPECT_THAT([&] { player.play(*report, "replay"); }, testing::ThrowsMessage<error>(HasSubstr(on_replay)))
            << *report;
    }
}

/// A shed of two stages, and its window, which an action on the cottage opens on the page that it asks for: the
/// improvement while the shed can still be improved, the goods otherwise. The window's improvement tab follows the
/// stage, and its take-back unless `hears_take_back` is false. A button in it and one on the desktop send the
/// improvement.
struct shed_dlg final : dialog {
    static inline int stage = 1;
    static inline bool hears_take_back = true;
    static inline std::function<void()> on_change;
    static inline std::string page_asked;

    void on_init_dialog() override
    {
        view().set_rect({200, 100, 400, 300});
        view()
            .create_child(rectangle{0, 0, 200, 50})
            .set_tag("page")
            .set_caption(stage == 1 && page_asked == "improve" ? "Improve" : "Goods");
        m_tab = view().create_child(rectangle{200, 0, 200, 50}).set_tag("tab");
        draw_tab();
        view().create_child(rectangle{0, 100, 80, 80}).set_tag("upgrade").set_action([] {
            schedule(vorn_command::native("improve"));
        });
        on_change = guard([this] { draw_tab(); });
    }

private:
    void draw_tab() const { m_tab.set_caption(stage == 1 ? "Upgrade" : ""); }

    widget m_tab;
};

game_setup shed_window(bool hears_take_back)
{
    return {[hears_take_back](engine& host) {
        shed_dlg::stage = 1;
        shed_dlg::hears_take_back = hears_take_back;
        shed_dlg::on_change = {};
        const auto announce = [] {
            if (shed_dlg::on_change)
                shed_dlg::on_change();
        };
        host.game_state().add_handler(
            {.name = "shed", .save = [](state_node& country) { country.set_attribute("shed", shed_dlg::stage); }});
        host.cmd_processor().add_native_command("improve", "", [announce](const auto&, auto&, auto&) {
            if (shed_dlg::stage != 1)
                fail("the shed has no next stage");
            game().journal().on_rollback([announce] {
                shed_dlg::stage = 1;
                if (shed_dlg::hears_take_back)
                    announce();
            });
            shed_dlg::stage = 2;
            announce();
            return cmd_local_processed;
        });
        host.modules().add<shed_dlg>("shed_dlg");
        host.scene_view().add_action(action_show_metro_style, [](game_object&, const vorn_action_params& params) {
            shed_dlg::page_asked = params.str_value;
            show_dialog("shed_dlg");
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("improve").set_action([] {
            schedule(vorn_command::native("improve"));
        });
    }};
}

TEST_F(checks_test, random_play_takes_an_action_that_opened_another_page_behind_a_refusal_as_the_players_own_way)
{
    // Opened while the improvement is unanswered, the window shows the goods; there it shows the improvement. Both
    // are sound; a tab left stale by the refusal is still found where the action came to the same.
    constexpr std::string_view scenario =
        "place reed_cottage id=77 x=4 y=8\naction 77 action_show_metro_style improve\n";
    const check_options games = {.games = 6, .steps = 300, .sequences_by_percent = 30};
    expect_found_only_with_the_fault(check_random_play, shed_window(false), shed_window(true), scenario, games,
        Contains(
            AllOf(HasSubstr("as if never sent: after the server refused improve"), HasSubstr("there: tab: Upgrade"))));
}

/// Registers the window `Dialog` as `name` and puts a button on the desktop, tagged `tag`, that opens it.
template <class Dialog>
void add_window_with_opener(engine& host, const std::string& name, std::string_view tag)
{
    host.modules().add<Dialog>(name);
    desktop().create_child({300, 200, 80, 80}).set_tag(tag).set_action([name] { show_dialog(name); });
}

/// Two kilns, and a window that counts down to the first one's end a second each second from the moment it drew it, and
/// counts the seconds that it has been open; both catch up a second a turn after a pause. Its glaze button sends a
/// command that fires both kilns for an hour, the second 40 s longer. The first kiln announces each change, a take-back
/// too: the window draws its countdown anew on each, so that here it steps at other moments than in a game that never
/// sent a refused glaze, and can be a second apart from it. Beside it the window shows the premium price of forcing
/// what is left, which falls with the time left and so may be a second's price apart too, and a fixed premium price of
/// a new kiln, which never does. What the window gets wrong, if anything:
enum class kiln_fault {
    none,
    later_end,    ///< it counts down to an end 8 s later when it draws anew;
    other_record, ///< it counts down to the second kiln's end when it draws anew;
    later_price,  ///< its price is that of 8 s more when it draws anew;
    dearer_kiln,  ///< its new kiln costs a premium unit more when it draws anew.
};

struct kiln_dlg final : dialog {
    static inline kiln_fault fault = kiln_fault::none;
    static inline millis first_end = 0; ///< The second kiln's is 40 s later.
    /// Told of each change of the first kiln.
    static inline std::function<void()> on_change;

    void on_init_dialog() override
    {
        view().set_rect({200, 100, 400, 300});
        m_left = view().create_child(rectangle{0, 0, 200, 50}).set_tag("left");
        m_open_for = view().create_child(rectangle{200, 0, 200, 50}).set_tag("open_for");
        m_force = view().create_child(rectangle{0, 50, 200, 50}).set_tag("force");
        m_new_kiln = view().create_child(rectangle{200, 50, 200, 50}).set_tag("new_kiln");
        draw(first_end);
        view().create_child(rectangle{0, 100, 80, 80}).set_tag("glaze").set_action([] {
            schedule(vorn_command::native("glaze"));
        });
        on_change = guard([this] {
            draw(fault == kiln_fault::later_end         ? first_end + 8 * ms_per_second
                    : fault == kiln_fault::other_record ? first_end + 40 * ms_per_second
                                                        : first_end,
                fault == kiln_fault::later_price ? 8 * ms_per_second : 0, fault == kiln_fault::dearer_kiln ? 1 : 0);
        });
    }

    void on_timer(millis tick) override
    {
        if (m_countdown.step(tick)) {
            m_left.set_time(m_countdown.seconds_left());
            show_price();
        }
        if (m_seconds_open.is_due(tick))
            m_open_for.set_time(static_cast<double>(++m_seconds));
    }

private:
    void draw(millis end, millis price_extra = 0, amount new_kiln_extra = 0)
    {
        constexpr amount new_kiln_price = 50;
        m_new_kiln.set_caption(fmt::format("Buy {{tb_icon}}{}", new_kiln_price + new_kiln_extra));
        m_countdown.start(end - framework().clock().server_time());
        m_left.set_time(m_countdown.seconds_left());
        m_price_extra = price_extra;
        show_price();
    }

    /// Of the time left now, as the kiln has it.
    void show_price() const
    {
        const millis left = first_end - framework().clock().server_time() + m_price_extra;
        m_force.set_caption(
            fmt::format("Force {{tb_icon}}{}", misc_functions::get_action_cost("contract_force", left)));
    }

    widget m_left;
    widget m_force;
    widget m_new_kiln;
    millis m_price_extra = 0;
    widget m_open_for;
    second_countdown m_countdown;
    tick_counter m_seconds_open;
    std::int64_t m_seconds = 0;
};

game_setup kiln_window(kiln_fault fault)
{
    return {[fault](engine& host) {
        kiln_dlg::fault = fault;
        kiln_dlg::first_end = host.clock().server_time();
        kiln_dlg::on_change = {};
        const auto glazes = std::make_shared<int>(0);
        host.game_state().add_handler({.name = "kiln", .save = [glazes](state_node& country) {
                                           country.set_attribute("glazes", *glazes);
                                           country.set_attribute("first_end", kiln_dlg::first_end);
                                       }});
        const auto announce = [] {
            if (kiln_dlg::on_change)
                kiln_dlg::on_change();
        };
        host.cmd_processor().add_native_command("glaze", "", [glazes, announce](const auto&, auto& state, auto&) {
            game().journal().on_rollback([glazes, announce, before = *glazes, end = kiln_dlg::first_end] {
                *glazes = before;
                kiln_dlg::first_end = end;
                announce();
            });
            ++*glazes;
            kiln_dlg::first_end = (state.server_time() + 3'600) * ms_per_second;
            announce();
            return cmd_local_processed;
        });
        add_window_with_opener<kiln_dlg>(host, "kiln_dlg", "kiln");
    }};
}

/// The kilns' force costs a premium unit for each begun second.
constexpr std::string_view priced_by_the_second =
    "config cost_algorithms {\"contract_force\": {\"step\": 1000, \"step_cost\": 1}}\nmark\n";

TEST_F(checks_test, random_play_takes_a_countdown_a_step_apart_by_the_moment_it_was_drawn_and_finds_a_wrong_time)
{
    for (const int sequences_by_percent : {0, 40}) {
        const check_options games = {.games = 4, .steps = 300, .sequences_by_percent = sequences_by_percent};
        EXPECT_THAT(result_of(check_random_play, kiln_window(kiln_fault::none), priced_by_the_second, games).failures,
            IsEmpty())
            << sequences_by_percent << " % in sequences";
    }
    const std::pair<kiln_fault, std::string_view> faults[] = {
        {kiln_fault::later_end, "here: left: "},
        {kiln_fault::other_record, "here: left: "},
        {kiln_fault::later_price, "here: force: "},
        {kiln_fault::dearer_kiln, "here: new_kiln: "},
    };
    for (const auto& [fault, line] : faults) {
        const check_options games = {.games = 4, .steps = 300, .sequences_by_percent = 40};
        EXPECT_THAT(result_of(check_random_play, kiln_window(fault), priced_by_the_second, games).failures,
            Contains(AllOf(HasSubstr("# The front window shows otherwise"), HasSubstr(line))))
            << static_cast<int>(fault);
    }
}

TEST_F(checks_test, random_play_finds_a_wrong_time_in_a_window_still_catching_up_after_a_pause)
{
    // Open through ten minutes in the background, the window catches up a second a turn for the rest of the game.
    constexpr std::string_view paused = "tap kiln\ntap glaze\nwait 1s\nback\ntap kiln\njump 10m\nmark\n";
    const check_options games = {.games = 4, .steps = 300, .sequences_by_percent = 40};
    EXPECT_THAT(result_of(check_random_play, kiln_window(kiln_fault::none), paused, games).failures, IsEmpty());
    for (const kiln_fault fault : {kiln_fault::later_end, kiln_fault::other_record})
        EXPECT_THAT(result_of(check_random_play, kiln_window(fault), paused, games).failures,
            Contains(AllOf(HasSubstr("# The front window shows otherwise"), HasSubstr("here: left: "))))
            << static_cast<int>(fault);
}

/// A workshop whose window holds its start button from the tap until the server's answer to the start, either way;
/// the start's rule refuses while one is on its way, as the button shows. A game that never sent a refused start
/// shows the button as the refusal has left it.
struct workshop_dlg final : dialog {
    void on_init_dialog() override
    {
        view().set_rect({200, 100, 400, 300});
        const widget start = view().create_child(rectangle{0, 100, 80, 80}).set_tag("start");
        start.set_action([start] {
            start.set_active(false);
            const callback release = [start] {
                if (start)
                    start.set_active(true);
            };
            schedule(vorn_command::native("start"), release, release);
        });
    }
};

game_setup workshop_window()
{
    return {[](engine& host) {
        const auto starts = saved_count(host, "workshop", "starts");
        host.cmd_processor().add_native_command("start", "", [starts](const auto&, auto&, auto&) {
            if (framework().cmd_processor().is_awaiting_answer("start"))
                fail("a start is on its way");
            game().journal().on_rollback([starts, before = *starts] { *starts = before; });
            ++*starts;
            return cmd_local_processed;
        });
        add_window_with_opener<workshop_dlg>(host, "workshop_dlg", "workshop");
    }};
}

TEST_F(checks_test, random_play_brings_back_a_button_held_until_the_answer_in_the_game_that_never_sent_it)
{
    for (const int sequences_by_percent : {0, 20}) {
        const check_options games = {.games = 4, .steps = 300, .sequences_by_percent = sequences_by_percent};
        EXPECT_THAT(result_of(check_random_play, workshop_window(), bare_game, games).failures, IsEmpty())
            << sequences_by_percent << " % in sequences";
    }
}

/// A board whose slot shows a tally: the slot's button counts it up and redraws the slot on the answer, either way; the
/// tally announces a take-back or a run again, and the slot listens. A claim sent from the desktop may be refused with
/// counts behind it.
struct tally_board {
    static inline int tally = 0;
    static inline widget slot;

    static void draw()
    {
        if (slot)
            slot.set_caption(std::to_string(tally) + "/9");
    }
};

struct tally_board_dlg final : dialog {
    void on_init_dialog() override
    {
        view().set_rect({200, 100, 400, 300});
        tally_board::slot = view().create_child(rectangle{0, 0, 200, 50}).set_tag("slot");
        view().create_child(rectangle{0, 100, 80, 80}).set_tag("fill").set_action([] {
            schedule(vorn_command::native("fill"), tally_board::draw, tally_board::draw);
        });
        tally_board::draw();
    }
};

game_setup tally_board_window()
{
    return {[](engine& host) {
        tally_board::tally = 0;
        host.game_state().add_handler(
            {.name = "board", .save = [](state_node& country) { country.set_attribute("tally", tally_board::tally); }});
        host.cmd_processor().add_native_command("fill", "", [](const auto&, auto&, auto&) {
            game().journal().on_rollback([before = tally_board::tally] {
                tally_board::tally = before;
                game().journal().announce("board", tally_board::draw);
            });
            ++tally_board::tally;
            game().journal().announce("board", tally_board::draw);
            return cmd_local_processed;
        });
        host.cmd_processor().add_native_command(
            "claim", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        add_window_with_opener<tally_board_dlg>(host, "tally_board_dlg", "board");
        desktop().create_child({500, 200, 80, 80}).set_tag("claim").set_action([] {
            schedule(vorn_command::native("claim"));
        });
    }};
}

TEST_F(checks_test, random_play_leaves_a_window_to_its_senders_where_it_sent_a_command_that_no_window_sends)
{
    // Random play schedules a fill by itself, which the game sends only from the slot's button, which redraws the slot
    // on the answer. Behind a refused claim the fill runs again here, and the slot shows it; the game that never sent
    // the claim has no sender to redraw it. Both save the same.
    const check_options games = {.games = 6, .steps = 300, .sequences_by_percent = 40};
    EXPECT_THAT(result_of(check_random_play, tally_board_window(), bare_game, games).failures, IsEmpty());
}

/// The same tally, which only the scenario fills, in a window with nothing to send: the fill shows itself on commit,
/// and it tells the window of the tally as it is taken back and runs again, or, wrongly, not.
struct tally_view_dlg final : dialog {
    void on_init_dialog() override
    {
        view().set_rect({200, 100, 400, 300});
        tally_board::slot = view().create_child(rectangle{0, 0, 200, 50}).set_tag("slot");
        tally_board::draw();
    }
};

game_setup tally_filled_by_the_scenario(bool follows_refusals)
{
    return {[follows_refusals](engine& host) {
        tally_board::tally = 0;
        host.game_state().add_handler(
            {.name = "board", .save = [](state_node& country) { country.set_attribute("tally", tally_board::tally); }});
        const auto announce = [follows_refusals] {
            if (follows_refusals)
                game().journal().announce("board", tally_board::draw);
        };
        host.cmd_processor().add_native_command("fill", "", [announce](const auto&, auto&, auto&) {
            game().journal().on_rollback([announce, before = tally_board::tally] {
                tally_board::tally = before;
                announce();
            });
            ++tally_board::tally;
            game().journal().on_commit(tally_board::draw);
            announce();
            return cmd_local_processed;
        });
        host.modules().add<tally_view_dlg>("tally_view_dlg");
        desktop().create_child({300, 200, 80, 80}).set_tag("board").set_action([] { show_dialog("tally_view_dlg"); });
    }};
}

TEST_F(checks_test, random_play_compares_a_window_that_shows_only_what_commits_leave_behind_a_refusal)
{
    // Random play sends each fill itself, as the scenario does, with more behind a refused one. The window that only
    // a commit redraws still shows the refused fill; the game that never sent it shows the later one.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 100};
    constexpr std::string_view scenario = "tap board\nschedule fill\n";
    expect_found_only_with_the_fault(check_random_play, tally_filled_by_the_scenario(false),
        tally_filled_by_the_scenario(true), scenario, games,
        Contains(HasSubstr("does not show what the same game that never sent it shows")));
}

/// A tally that a button counts up, and a claim whose refusal asks for the tally as it stands: its error callback
/// schedules a command, kept here, that writes it down.
game_setup tally_asked_on_refusal()
{
    return {[](engine& host) {
        const auto tally = std::make_shared<int>(0);
        const auto read = std::make_shared<int>(-1);
        host.game_state().add_handler({.name = "tally", .save = [tally, read](state_node& country) {
                                           country.set_attribute("tally", *tally);
                                           country.set_attribute("read", *read);
                                       }});
        const auto sets = [](const std::shared_ptr<int>& value, std::function<int()> to, vorn_cmd_local_status status) {
            return [value, to, status](const auto&, auto&, auto&) {
                game().journal().on_rollback([value, before = *value] { *value = before; });
                *value = to();
                return status;
            };
        };
        host.cmd_processor().add_native_command("count", "",
            sets(
                tally, [tally] { return *tally + 1; }, cmd_local_processed));
        host.cmd_processor().add_native_command("read", "",
            sets(
                read, [tally] { return *tally; }, cmd_local_processed_not_need_send));
        host.cmd_processor().add_native_command(
            "claim", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        desktop().create_child({100, 200, 80, 80}).set_tag("count").set_action([] {
            schedule(vorn_command::native("count"));
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("claim").set_action([] {
            schedule(vorn_command::native("claim"), {}, [] { schedule(vorn_command::native("read")); });
        });
    }};
}

TEST_F(checks_test, random_play_finds_the_mark_that_a_refusal_leaves_behind_a_sequence)
{
    // The game that never sent the claim runs its error callback too, at the same moment: what it changes is a mark
    // all the same.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 40};
    EXPECT_THAT(result_of(check_random_play, claim_once([] { game().city_name += "*"; }), bare_game, games).failures,
        Contains(AllOf(HasSubstr("sent behind it"), HasSubstr("/country/city_name: "))));
}

TEST_F(checks_test, random_play_runs_the_error_callbacks_of_the_command_left_out_when_its_refusal_comes)
{
    // The game that never sent the claim hears its refusal where this game does, behind the counts sent meanwhile.
    const check_options games = {.games = 6, .steps = 300, .sequences_by_percent = 40};
    EXPECT_THAT(result_of(check_random_play, tally_asked_on_refusal(), bare_game, games).failures, IsEmpty());
}

/// How the order's confirmation ends it: the server's answer says it is closed, or the order's button closes it itself
/// on the confirmation, whose answer tells nothing of the sort, carrying no values or only some of another record.
enum class order_closing { by_answer, by_button, by_button_with_a_note };

/// An order, which opens a mark that a rush needs while no other is open, and a rush, which gives a coin while the
/// order is open. Closed by its button, a rush that ran again behind a refused one would be refused, where the server,
/// and a game that never sent the refused one, has taken it. Closed by the answer, both games land the answer beneath
/// the rush and run it again on it.
game_setup order_and_rush(order_closing closing)
{
    const bool answer_closes = closing == order_closing::by_answer;
    game_setup setup{[answer_closes](engine& host) {
        const auto is_open = std::make_shared<bool>(false);
        const auto read = [is_open](const state_node& node) {
            const state_node* country = node.get_country_node();
            if (const std::string* mark = country ? country->find_attribute("order") : nullptr)
                *is_open = *mark == "open";
        };
        host.game_state().add_handler({.name = "order",
            .reset_data = [is_open] { *is_open = false; },
            .parse_game_state = read,
            .parse_server_response = read,
            .save = [is_open](state_node& country) { country.set_attribute("order", *is_open ? "open" : "closed"); }});
        host.cmd_processor().add_native_command("order", "", [is_open](const auto&, local_state& state, auto&) {
            if (*is_open)
                fail("an order is open already");
            state.keep_values(*is_open);
            *is_open = true;
            return cmd_local_processed;
        });
        host.cmd_processor().add_native_command("rush", "", [is_open](const auto&, local_state& state, auto&) {
            if (!*is_open)
                fail("no order is open");
            state.coins += 1;
            return cmd_local_processed;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("order").set_action([=] {
            schedule(
                vorn_command::native("order"), answer_closes ? callback() : callback([is_open] { *is_open = false; }));
        });
        desktop().create_child({500, 200, 80, 80}).set_tag("rush").set_action([] {
            schedule(vorn_command::native("rush"));
        });
    }};
    if (closing != order_closing::by_button)
        setup.add_own_responders = [answer_closes](fake_server& server) {
            server.add_responder("order", [answer_closes](const wire_command&) {
                return response_from(json_value::parse(
                    answer_closes ? R"({"country": {"order": "closed"}})" : R"({"country": {"note": "seen"}})")
                                         ->view());
            });
        };
    return setup;
}

TEST_F(checks_test, random_play_compares_a_command_run_again_whatever_the_earlier_answers_carried)
{
    // An order confirmed, then a rush refused and one more sent: run again after the confirmation, the later rush is
    // refused here and its coin is gone, while the game that never sent the refused one keeps it. A value of another
    // record in the confirmation excuses nothing.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 20};
    for (const order_closing faulty : {order_closing::by_button, order_closing::by_button_with_a_note})
        EXPECT_THAT(result_of(check_random_play, order_and_rush(faulty), bare_game, games).failures,
            Contains(AllOf(HasSubstr("as if never sent: after the server refused "), HasSubstr("/country/coins: "))))
            << "closed by the button" << (faulty == order_closing::by_button ? "" : ", with a note in the answer");
    // Where the order's answer has closed it, the rush run again rightly finds no order, in both games.
    EXPECT_THAT(result_of(check_random_play, order_and_rush(order_closing::by_answer), bare_game, games).failures,
        Each(Not(HasSubstr("as if never sent"))));
}

/// An answer that brings a cottage onto the field.
state_node cottage()
{
    return response_from(json_value::parse(
        R"({"country": {"field": {"object": [{"id": 77, "type": "reed_cottage", "x": 4, "y": 8, "state": 2}]}}})")
                             ->view());
}

/// What the callback of a command minds before it reads the answer into the field that the player stands on.
enum class minding { nothing, room, room_and_owner };

/// A button whose command builds a cottage: the server's answer brings it onto the field that the command was sent
/// from. The command's callback reads that answer once more, into the field that the player stands on, which after a
/// travel is another room's or a friend's; or only while he is still in the room that it was sent from, whosever it
/// is; or only while he is still on the field that it was sent from.
game_setup cottage_order(minding minds)
{
    game_setup setup{[=](engine& host) {
        host.cmd_processor().add_native_command(
            "build", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        desktop().create_child({300, 200, 80, 80}).set_tag("build").set_action([=] {
            schedule(vorn_command::native("build"), [=, room = game().room_id, owner = game().owner_id] {
                const bool is_in_room = game().room_id == room;
                if (minds == minding::nothing || (is_in_room && minds == minding::room) ||
                    (is_in_room && game().owner_id == owner))
                    framework().game_state().apply_response(cottage());
            });
        });
    }};
    setup.add_own_responders = [=](fake_server& server) {
        server.add_responder("build", [=](const wire_command&) { return cottage(); });
    };
    return setup;
}

TEST_F(checks_test, random_play_finds_an_answer_from_another_room_on_the_field_that_the_player_stands_on)
{
    // Builds sent at home, one of them refused, and the player sets out before the answers: the confirmations behind
    // the refusal reach him in the other room.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    expect_found_only_with_the_fault(check_random_play, cottage_order(minding::nothing),
        cottage_order(minding::room_and_owner), bare_game, games,
        Contains(AllOf(HasSubstr("is not the server's copy of it"), HasSubstr("nothing became \"reed_cottage\""))));
}

TEST_F(checks_test, random_play_finds_an_answer_from_home_on_a_friends_field_of_the_same_room)
{
    // The player visits a friend's main city before the answers to builds sent from his own come: in a few of the
    // games.
    const check_options games = {.games = 6, .steps = 200, .sequences_by_percent = 30};
    EXPECT_THAT(result_of(check_random_play, cottage_order(minding::room), bare_game, games).failures,
        Contains(AllOf(HasSubstr("the field of room 0 that the player stands on is not the server's copy of it"),
            HasSubstr("nothing became \"reed_cottage\""))));
}

TEST_F(checks_test, random_play_compares_the_field_arrived_at_object_by_object_whatever_their_order)
{
    // The cottage that a build brings in the room arrived at has a lower id than the pier that the room holds: the
    // game holds it first, and the server's copy adds it behind.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    EXPECT_THAT(
        result_of(check_random_play, cottage_order(minding::room_and_owner), "travel 4\n", games).failures, IsEmpty());
}

/// A button whose command changes nothing here, and a listener that may leave a cottage on the field that the
/// player is leaving when it hears of a refusal while he is on his way.
game_setup refused_on_the_way(bool leaves_a_cottage)
{
    return {[=](engine& host) {
        host.cmd_processor().add_native_command(
            "plant", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        desktop().create_child({300, 200, 80, 80}).set_tag("plant").set_action([] {
            schedule(vorn_command::native("plant"));
        });
        static const lifetime listening;
        host.notify_center().subscribe(listening, [=](const notification& event) {
            if (leaves_a_cottage && event.is(events::command_processor_command_error) &&
                framework().rooms_api().is_travelling())
                framework().game_state().apply_response(cottage());
        });
    }};
}

TEST_F(checks_test, random_play_finds_what_a_refusal_heard_on_the_way_leaves_on_the_field_left)
{
    // The game that never sent the plant hears its refusal on the way too, and leaves the cottage there alike: it is
    // the refusal's mark, on the field as the player was leaving it.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    expect_found_only_with_the_fault(check_random_play, refused_on_the_way(true), refused_on_the_way(false), bare_game,
        games,
        Contains(AllOf(HasSubstr("as if never sent: after the server refused plant"),
            HasSubstr("/country/field/object/"), HasSubstr("reed_cottage/id: nothing became"))));
}

/// Who puts a video cloud on the field that the player stands on: the ad processor, or something that goes around it.
enum class cloud_placer { ad_processor, around_it };

/// A button whose command changes nothing here, and one that puts a video cloud on the field: through the ad
/// processor, which the server never hears of, or straight onto the field, which no game does.
game_setup clouds_by_tap(cloud_placer placer)
{
    return {[=](engine& host) {
        register_ad_monetization(host);
        host.cmd_processor().add_native_command(
            "plant", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        desktop().create_child({300, 200, 80, 80}).set_tag("plant").set_action([] {
            schedule(vorn_command::native("plant"));
        });
        desktop().create_child({500, 200, 80, 80}).set_tag("cloud").set_action([=] {
            if (placer == cloud_placer::ad_processor) {
                find_ad_monetization()->processor().place_cloud();
            } else if (field().get_objects_by_type_name("monetization_cloud").empty()) {
                field().create_object(*find_info("monetization_cloud"));
                framework().game_state().mark_changed(true);
            }
        });
    }};
}

TEST_F(checks_test, random_play_takes_the_clouds_that_the_ad_processor_placed_here_as_the_games_own)
{
    // The processor places a cloud on the player's own field after he has come to it, which the server's copy lacks:
    // that is no fault. A cloud that came to the field by any other way is compared as any object.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    expect_found_only_with_the_fault(check_random_play, clouds_by_tap(cloud_placer::around_it),
        clouds_by_tap(cloud_placer::ad_processor), bare_game, games,
        Contains(AllOf(
            HasSubstr("that the player stands on is not the server's copy of it"), HasSubstr("monetization_cloud"))));
}

/// A button whose command moves the cottage of the field a cell on, and whose undo moves it five more where the
/// player has set out for another room: the field that he leaves keeps that, in the server's copy alone.
game_setup cottage_nudged_on_the_way()
{
    return {[](engine& host) {
        host.cmd_processor().add_native_command("nudge", "", [](const auto&, local_state& state, auto&) {
            state.on_rollback([] {
                if (framework().rooms_api().is_travelling())
                    field().read_objects_of_types(
                        [](const object_info& info) { return info.type_name == "reed_cottage"; },
                        [](const game_object& cottage) { const_cast<game_object&>(cottage).position.x += 5; });
            });
            game_object* cottage = state.get_game_object_by_id(77);
            if (!cottage)
                fail("no cottage");
            cottage->position.x += 1;
            return field_changed(state, *cottage);
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("nudge").set_action([] {
            schedule(vorn_command::native("nudge"));
        });
    }};
}

TEST_F(checks_test, random_play_compares_the_server_copy_of_the_field_that_the_player_has_left)
{
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    EXPECT_THAT(
        result_of(check_random_play, cottage_nudged_on_the_way(), "place reed_cottage id=77 x=4 y=8\n", games).failures,
        Contains(HasSubstr("/fields_left/")));
}

/// A button whose command hands a coin over, and two that take the player to a neighbour's, to stay there or to come
/// straight home, only while he holds an odd number of coins and a command is on its way: a refused handover lets him
/// visit where the game that never sent it does not. With a nudge of the cottage on the way, too, which the server's
/// copy of the field that he left keeps.
game_setup handover_shows_a_visit(bool nudges_on_the_way)
{
    game_setup nudging = cottage_nudged_on_the_way();
    const auto visit = [](callback then) {
        if (game().coins % 2 != 0 && framework().cmd_processor().unanswered_count() != 0)
            framework().rooms_api().visit_to_friend_and_activate_object("5202", 0, 0, 0, std::move(then));
    };
    return {[=](engine& host) {
        if (nudges_on_the_way)
            nudging.register_features(host);
        host.cmd_processor().add_native_command("hand_over", "", [](const auto&, local_state& state, auto&) {
            state.coins += 1;
            return cmd_local_processed;
        });
        desktop().create_child({500, 200, 80, 80}).set_tag("hand_over").set_action([] {
            schedule(vorn_command::native("hand_over"));
        });
        desktop().create_child({700, 200, 80, 80}).set_tag("visit").set_action([=] { visit({}); });
        desktop().create_child({700, 400, 80, 80}).set_tag("look_in").set_action([=] {
            visit([] { framework().rooms_api().enter_room(0, {}, {}); });
        });
    }};
}

TEST_F(checks_test, random_play_leaves_out_the_fields_that_a_tap_took_the_player_to_in_one_game_alone)
{
    // Where the refused handover let the player visit, he may go on elsewhere, as the other game does too, or stay:
    // the neighbour's field, kept by one server alone, and where he stands then, are his own way, soundly.
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    EXPECT_THAT(result_of(check_random_play, handover_shows_a_visit(false), bare_game, games).failures, IsEmpty());
    // What both servers keep is compared all the same.
    EXPECT_THAT(result_of(check_random_play, handover_shows_a_visit(true), "place reed_cottage id=77 x=4 y=8\n", games)
                    .failures,
        Contains(HasSubstr("/fields_left/")));
}

/// A button whose command looks at a cottage and changes nothing, and one that takes the player to another part of the
/// room that he is in once: the field that he arrives on has a cottage whose process runs for days. With `is_faulty`,
/// a refusal puts the cottage's end 8 s later.
game_setup plants_beside_a_running_process(bool is_faulty = false)
{
    return {[is_faulty](engine& host) {
        // It looks at the cottage, and changes nothing.
        host.cmd_processor().add_native_command("plant", "", [](const auto&, auto&, auto&) {
            field().get_object_by_id(77);
            return cmd_local_processed;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("plant").set_action([is_faulty] {
            schedule(vorn_command::native("plant"), {}, [is_faulty] {
                if (game_object* cottage = field().get_object_by_id(77); cottage && is_faulty)
                    cottage->process_end += 8 * ms_per_second;
            });
        });
        // Once only, so that the commands come well after the arrival.
        desktop().create_child({400, 200, 80, 80}).set_tag("go").set_action([gone = std::make_shared<bool>()] {
            if (!std::exchange(*gone, true))
                framework().rooms_api().enter_room(game().room_id);
        });
    }};
}

TEST_F(checks_test, random_play_reads_the_times_that_a_refusal_tells_of_the_field_here_as_of_its_answer)
{
    // A refusal tells the field as it stood when the refused command was sent, and lands behind answers that are
    // late: the game reads the cottage's time left as it hears it, and so does the server's copy of the field here,
    // in both games.
    const check_options games = {.first_seed = 1, .games = 12, .steps = 200, .sequences_by_percent = 30};
    EXPECT_THAT(result_of(check_random_play, plants_beside_a_running_process(),
                    "place reed_cottage id=77 x=4 y=8 process_end=900000000\nmark\n", games)
                    .failures,
        Each(Not(HasSubstr("is not the server's copy of it"))));
    // A wrong time that a refusal leaves on the cottage is found all the same.
    EXPECT_THAT(result_of(check_random_play, plants_beside_a_running_process(true),
                    "place reed_cottage id=77 x=4 y=8 process_end=900000000\nmark\n", games)
                    .failures,
        Contains(HasSubstr("reed_cottage/process_end: ")));
}

/// A button whose command looks at the pumping station and changes nothing, and one that takes the player to another
/// part of the room that he is in once: the station on the field that he arrives on pumps a unit a second for days,
/// and counts the oil pumped so far as its time runs. With `is_faulty`, each later tap on the second button adds 20
/// units to the pumping, as nothing that the server hears of does.
game_setup pumps_beside_a_running_pumping(bool is_faulty)
{
    return {[is_faulty](engine& host) {
        register_petroleum(host);
        host.cmd_processor().add_native_command("look", "", [](const auto&, auto&, auto&) {
            field().get_object_by_id(8401);
            return cmd_local_processed;
        });
        desktop().create_child({300, 200, 80, 80}).set_tag("look").set_action([] {
            schedule(vorn_command::native("look"));
        });
        desktop().create_child({400, 200, 80, 80}).set_tag("go").set_action([=, gone = std::make_shared<bool>()] {
            if (!std::exchange(*gone, true))
                framework().rooms_api().enter_room(game().room_id);
            else if (game_object* station = field().get_object_by_id(8401); station && is_faulty)
                station->facet<pumping_state>()->oil_count += 20;
        });
    }};
}

TEST_F(checks_test, random_play_takes_the_oil_that_a_pumping_counts_as_its_time_runs_as_one_of_its_times)
{
    const check_options games = {.first_seed = 1, .games = 12, .steps = 200, .sequences_by_percent = 30};
    constexpr std::string_view pumping =
        "set object 8401 state=3 process_end=900000000 oil_count=1000000 pumped_oil=100000 throughput=1\nmark\n";
    expect_found_only_with_the_fault(check_random_play, pumps_beside_a_running_pumping(true),
        pumps_beside_a_running_pumping(false), pumping, games,
        Contains(AllOf(HasSubstr("is not the server's copy of it"), HasSubstr("pumping_station_1/oil_count: "),
            HasSubstr("pumping_station_1/pumped_oil: "))));
}

/// A button whose command asks for a cargo ship's order, and then takes the player to another part of the same room
/// before the answer: the answer lands on the field that he stands on. Its slot leaves out whether it is loaded, which
/// the game reads as not, and saves as 0; and whatever else `slot` leaves out. Sent from a field without the ship, as
/// from another room, the answer tells of no ship.
game_setup cargo_order_in_the_room_that_the_player_comes_back_to(
    std::string slot = R"({"index": 0, "resource_id": 20070, "quantity": 10})")
{
    game_setup setup{[](engine& host) {
        register_cargo_ships(host);
        host.cmd_processor().add_native_command(
            "order", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        desktop().create_child({300, 200, 80, 80}).set_tag("order").set_action([] {
            schedule(vorn_command::native("order"));
            framework().rooms_api().enter_room(game().room_id);
        });
    }};
    setup.add_own_responders = [slot = std::move(slot)](fake_server& server) {
        server.add_responder("order", [slot](const wire_command&) {
            if (!field().get_object_by_id(8420))
                return response_from(json_value::object().view());
            return response_from(json_value::parse(
                R"({"country": {"field": {"object": [{"id": 8420, "has_order": true, "slot": [)" + slot + "]}]}}}")
                                     ->view());
        });
    };
    return setup;
}

TEST_F(checks_test, random_play_takes_a_slot_flag_that_an_answer_leaves_out_on_the_field_that_the_player_stands_on_as_0)
{
    const check_options games = {.games = 4, .steps = 200, .sequences_by_percent = 30};
    EXPECT_THAT(result_of(check_random_play, cargo_order_in_the_room_that_the_player_comes_back_to(), bare_game, games)
                    .failures,
        Each(Not(HasSubstr("is not the server's copy of it"))));
    // Another number that the answer leaves out, and the game reads as 0, is a difference all the same.
    const game_setup without_quantity =
        cargo_order_in_the_room_that_the_player_comes_back_to(R"({"index": 0, "resource_id": 20070})");
    EXPECT_THAT(result_of(check_random_play, without_quantity, bare_game, games).failures,
        Contains(
            AllOf(HasSubstr("is not the server's copy of it"), HasSubstr("/slot/quantity: nothing became \"0\""))));
}

/// A button whose command gives the player one unit of a room resource that he has never held: the first of the
/// points that he does not hold yet.
game_setup first_of_a_kind()
{
    return {[](engine& host) {
        host.cmd_processor().add_native_command(
            "gain", "", [](const command_params& params, local_state& state, auto&) {
                state.add_resource(fmt::format("point_{}", params.integer("point", 0, 1000)), 1);
                return cmd_local_processed;
            });
        desktop().create_child({300, 200, 80, 80}).set_tag("gain").set_action([&game = host.game()] {
            int point = 0;
            while (game.get_resource(fmt::format("point_{}", point)) > 0)
                ++point;
            schedule(vorn_command::native("gain", {{"point", point}}));
        });
    }};
}

TEST_F(checks_test, random_play_takes_an_item_that_a_refusal_counts_as_none_for_one_never_held)
{
    // The refusal tells the point that was not held as 0 of it, which the game keeps; the game that never sent the
    // command holds none either. Other faults of the bare engine may fail the games, but not that.
    const auto failures = result_of(
        check_random_play, first_of_a_kind(), bare_game, {.games = 4, .steps = 200, .sequences_by_percent = 20})
                              .failures;
    EXPECT_THAT(failures, Each(Not(HasSubstr(R"(: nothing became "0")"))));
}

/// A stand-in rule for a load: one unit of the item that its "resources" piece names by type id goes from the
/// storage, where the rule takes that item.
vorn_cmd_local_status take_one_of_load(
    const command_params& params, local_state& state, const std::function<bool(const object_info&)>& takes)
{
    const std::string piece = params.text("resources");
    const object_info* info =
        find_info(static_cast<object_type_id>(to_exact_integer(piece.substr(0, piece.find(':'))).value_or(0)));
    if (!info || !takes(*info))
        fail("not shipped here");
    if (!state.have_barn_item(info->type_name, 1))
        fail("none left");
    state.remove_items_from_barn(info->type_name, 1);
    return cmd_local_processed;
}

/// Three storage items, of which a button lists two to ship: one unit of each goes out. The rule may take any item
/// of the storage, or only those that the button lists.
game_setup shipping(bool takes_only_listed)
{
    return {[takes_only_listed](engine& host) {
        host.cmd_processor().add_native_command(
            "ship", "resources=TEXT", [=](const command_params& params, local_state& state, auto&) {
                return take_one_of_load(params, state, [&](const object_info& info) {
                    return !takes_only_listed || info.type_name == "ore_res" || info.type_name == "salt_res";
                });
            });
        for (const auto& [place, item] : {std::pair{0, "ore_res"}, {1, "salt_res"}})
            desktop()
                .create_child({300.0f + 200 * place, 200, 80, 80})
                .set_tag(fmt::format("ship_{}", item))
                .set_action([item = item] {
                    schedule(
                        vorn_command::native("ship", {{"resources", fmt::format("{}:1", find_info(item)->type_id)}}));
                });
    }};
}

/// Two storage pages that each list items of their own kind for sale, a coil and a car, and a button on the first that
/// sells a coil. The sale may ask the pages' lists, as the engine's does, or take whatever the storage holds.
game_setup two_sale_pages(bool asks_the_lists)
{
    return {[asks_the_lists](engine& host) {
        for (const std::string_view listed : {"copper_coil", "scout_car"})
            host.cmd_processor().add_storage_sale_list(
                [listed](const object_info& item) { return item.type_name == listed; });
        if (!asks_the_lists)
            host.cmd_processor().add_native_command("sell_barn", "[item_id=ID] klass=TYPE quantity=N",
                [](const command_params& params, local_state& state, auto&) {
                    const std::string klass = params.text("klass");
                    if (!state.have_barn_item(klass, 1))
                        fail("none left");
                    state.remove_items_from_barn(klass, 1);
                    return cmd_local_processed;
                });
        desktop().create_child({300, 200, 80, 80}).set_tag("sell_coil").set_action([] {
            schedule(vorn_command::native("sell_barn", {{"klass", "copper_coil"}, {"quantity", 1}}));
        });
    }};
}

/// A button that gives a coil away with counts of its own for the clan's quests, as a command that random play made up
/// from one that went out counted carries them; the quests add theirs behind, as the game's own quest hook does. The
/// rule may take only the coil, or whatever the storage holds.
game_setup counted_by_the_clan_quests(bool takes_only_listed)
{
    return {[takes_only_listed](engine& host) {
        host.cmd_processor().add_native_command("give_away", "klass=TYPE [generated_quests_events=TEXT]",
            [takes_only_listed](const command_params& params, auto&, auto&) {
                if (takes_only_listed && params.text("klass") != "copper_coil")
                    fail("not for giving away");
                return cmd_local_processed;
            });
        host.cmd_processor().hooks.command_additional_processing = [](vorn_command& command) {
            command.add_param("generated_quests_events", "event:sell_barn:copper_coil:1:21:0");
        };
        desktop().create_child({300, 200, 80, 80}).set_tag("give_coil").set_action([] {
            schedule(vorn_command::native(
                "give_away", {{"klass", "copper_coil"}, {"generated_quests_events", "event:sell_barn:event:1:9:0"}}));
        });
    }};
}

/// A button that sends a visit to the first object of the field, by its id. The rule may look the object up on the
/// field, or take any id.
game_setup visiting(bool looks_it_up)
{
    return {[looks_it_up](engine& host) {
        host.cmd_processor().add_native_command(
            "visit", "item_id=ID", [looks_it_up](const command_params& params, local_state& state, auto&) {
                const object_id id = params.integer("item_id", 1, std::numeric_limits<object_id>::max());
                if (looks_it_up && !state.get_game_object_by_id(id))
                    fail("object not found on field with id {}", id);
                state.coins += 1;
                return cmd_local_processed;
            });
        desktop().create_child({300, 200, 80, 80}).set_tag("visit").set_action([] {
            schedule(vorn_command::native("visit", {{"item_id", field().get_objects().front()->id()}}));
        });
    }};
}

/// The mining location's transit train and the port's barge, each with a button that sends one unit of the first
/// resource that its own station deals in. The rule may ask the station's list, as the engine's does, or load any
/// resource of either station; the two stations deal in resources of two shapes, and both have been sent.
game_setup two_transit_stations(bool asks_the_station)
{
    return {[asks_the_station](engine& host) {
        if (asks_the_station)
            register_transit(host);
        else
            host.cmd_processor().add_native_command("send_resources", "item_id=ID place=N resources=TEXT vehicle=N",
                [](const command_params& params, local_state& state, auto&) {
                    const auto vehicle = params.integer("vehicle");
                    if (params.integer("item_id") != vehicle - 1 || (vehicle != 981 && vehicle != 991))
                        fail("not the vehicle's station");
                    static const std::set<std::string> transit = {
                        "ore_res", "salt_res", "main_ore_res", "main_salt_res"};
                    return take_one_of_load(
                        params, state, [](const object_info& info) { return transit.contains(info.type_name); });
                });
        for (const auto& [vehicle, item] : {std::pair{981, "ore_res"}, {991, "main_ore_res"}})
            desktop()
                .create_child({300.0f + 200 * (vehicle / 10 % 2), 200, 80, 80})
                .set_tag(fmt::format("send_{}", vehicle))
                .set_action([vehicle = vehicle, item = item] {
                    const game_object& sent = *field().get_object_by_id(vehicle);
                    schedule(vorn_command::native("send_resources",
                        {{"vehicle", vehicle}, {"place", static_cast<std::int64_t>(sent.position.x)},
                            {"item_id", vehicle - 1}, {"resources", fmt::format("{}:1", find_info(item)->type_id)}}));
                });
    }};
}

/// A button that runs the fortune fountain's buff. The rule may be the engine's own, or take any object of the field.
game_setup running_buff(bool is_own_rule)
{
    return {[is_own_rule](engine& host) {
        if (!is_own_rule)
            host.cmd_processor().add_native_command(
                "run_buff", "item_id=ID", [](const command_params& params, local_state& state, auto&) {
                    if (!state.get_game_object_by_id(params.integer("item_id")))
                        fail("object not found on field with id {}", params.text("item_id"));
                    state.coins += 1;
                    return cmd_local_processed;
                });
        desktop().create_child({300, 200, 80, 80}).set_tag("fountain").set_action([] {
            schedule(vorn_command::native("run_buff", {{"item_id", 1000}}));
        });
    }};
}

/// Each rule may refuse what no sender lists, or take it: random play puts such a record in the place of one that a
/// sender listed, and must find the rule that takes it, and only that rule.
TEST_F(checks_test, random_play_finds_a_command_that_takes_a_record_that_no_sender_lists)
{
    struct rule {
        game_setup (*setup)(bool refuses_unlisted);
        std::string_view scenario;
        std::string report;
        /// What is listed after all, and must never be reported.
        std::string listed;
        int games = 4;
        int steps = 200;
    };
    const rule rules[] = {
        // A resource that the station does not deal in.
        {shipping, "set barn ore_res 50\nset barn salt_res 50\nset barn mp_silk_roll 50\n", "ship with resources="},
        // The car is of another shape than the coil, but the other page lists it; what else the storage holds, no page
        // lists.
        {two_sale_pages, "set barn copper_coil 50\nset barn scout_car 50\n", "sell_barn with klass=", "klass=scout_car",
            8, 300},
        // Each station deals in its own resources, of its own shape: a barge loaded with the mining location's ore,
        // or the train with the main city's iron, must be refused however the other vehicle has been sent.
        {two_transit_stations,
            "set room 1\nset coins 100000\nset barn ore_res 50\nset barn salt_res 50\nset barn main_ore_res 50\n"
            "set barn main_salt_res 50\nplace mining_transit_station id=980\nplace mining_transit_train id=981\n"
            "place cargo_port id=990\nplace port_barge id=991\ntap send_981\ntap send_991\n",
            "send_resources with resources=", "", 8, 400},
        // Another room's object, another clan's building, or one that no field has, in place of the one visited.
        {visiting, bare_game, "visit with item_id="},
        // Only a buff's bubble runs a buff: a cottage in the fountain's place must be refused.
        {running_buff, bare_game, "run_buff with item_id="},
        // Also when it has gone out with the clan quests' counts behind its own.
        {counted_by_the_clan_quests, "set barn copper_coil 50\nset barn scout_car 50\n", "give_away with klass="},
    };
    for (const auto& [setup, scenario, report, listed, games, steps] : rules) {
        const check_options options = {.games = games, .steps = steps, .sequences_by_percent = 0};
        EXPECT_THAT(result_of(check_random_play, setup(true), scenario, options).failures, IsEmpty()) << report;
        const auto failures = result_of(check_random_play, setup(false), scenario, options).failures;
        ASSERT_THAT(failures, Not(IsEmpty())) << report;
        EXPECT_THAT(failures, Each(HasSubstr("what no sender lists: " + report)));
        if (!listed.empty()) {
            EXPECT_THAT(failures, Each(Not(HasSubstr(listed))));
        }
    }
}

/// Three buttons: one sells a coil, one asks for a list by a word that its rule never reads, as a request that leaves
/// the answer to the server does, and one goes into the clan's room and back home. In the room the clan adds its id and
/// the field's time to every command on the way out, where the command lacks them, and its quests count every command,
/// adding what it counts towards as the game's own quest hook does, whatever the command carried; the request may name
/// the clan itself, or carry counts of its own.
game_setup request_in_a_room(command_params request)
{
    return {[request = std::move(request)](engine& host) {
        host.cmd_processor().add_native_command(
            "sell_one", "klass=TYPE", [](const command_params& params, auto&, auto&) {
                if (params.text("klass") != "copper_coil")
                    fail("not for sale");
                return cmd_local_not_processed;
            });
        host.cmd_processor().add_native_command("ask_list", "list=TEXT [neighborhood_id=ID] [generated_quests_events=TEXT]",
            [](const auto&, auto&, auto&) { return cmd_local_not_processed; });
        auto is_in_the_room = std::make_shared<bool>(false);
        host.cmd_processor().hooks.add_command_additional_param = [is_in_the_room](const vorn_command&) {
            return *is_in_the_room ? command_params({{"neighborhood_id", "8"}, {"field_updated_at", "1700000000"}})
                                   : command_params();
        };
        host.cmd_processor().hooks.command_additional_processing = [is_in_the_room](vorn_command& command) {
            if (*is_in_the_room)
                command.add_param("generated_quests_events", "event:pick_leisure:event:1:21:0");
        };
        const std::pair<std::string_view, callback> buttons[] = {
            {"sell",
                [] {
                    schedule(vorn_command::native("sell_one", {{"klass", "copper_coil"}}));
                }},
            {"ask",
                [request] {
                    schedule(vorn_command::native("ask_list", request));
                }},
            {"room", [is_in_the_room] { *is_in_the_room = !*is_in_the_room; }},
        };
        for (float left = 100; const auto& [tag, action] : buttons) {
            desktop().create_child({left, 200, 80, 80}).set_tag(std::string(tag)).set_action(action);
            left += 200;
        }
    }};
}

/// What random play made up is not what a window listed, also when it went out from a room that adds keys to it on
/// its way out, whether the command carried none of those keys or one of them itself: a word that random play damaged
/// into a storage item's name, and that the rule lets go, is not taken for a record.
TEST_F(checks_test, random_play_knows_what_it_made_up_whatever_the_room_adds_on_the_way_out)
{
    const std::string_view scenario = "set barn copper_coil 50\nset barn scout_car 50\n";
    const check_options options = {.games = 16, .steps = 400, .sequences_by_percent = 0};
    const std::pair<std::string_view, command_params> requests[] = {
        {"naming no clan", {{"list", "global"}}},
        {"naming the clan itself", {{"list", "global"}, {"neighborhood_id", "8"}}},
        // The quests' count goes out behind the command's own.
        {"carrying counts of its own", {{"list", "global"}, {"generated_quests_events", "event:sell_barn:event:1:9:0"}}},
    };
    for (const auto& [what, request] : requests) {
        SCOPED_TRACE(what);
        EXPECT_THAT(result_of(check_random_play, request_in_a_room(request), scenario, options).failures,
            Each(Not(HasSubstr("what no sender lists"))));
    }
}

TEST_F(checks_test, random_play_plays_the_steps_asked_for_in_all)
{
    const game_setup setup = with_button([] {});
    EXPECT_EQ(
        result_of(check_random_play, setup, bare_game, {.steps = 20, .steps_in_all = 50}).summary, "50 random steps");
    EXPECT_EQ(result_of(check_random_play, setup, bare_game, {.games = 3, .steps = 20}).summary, "60 random steps");
}

TEST_F(checks_test, a_failure_of_random_play_is_a_scenario_that_fails_the_same_way)
{
    const game_setup setup = with_button([] { game().gold == 7 ? void(desktop().child("absent")) : void(); });
    const auto failures = failures_of(check_random_play, setup, "set gold 7\nexpect gold 8\n");
    ASSERT_THAT(failures, ElementsAre(HasSubstr("absent")));

    game_driver driver(setup);
    EXPECT_THAT([&] { scenario_player(driver).play(failures.front(), "replay"); },
        testing::ThrowsMessage<error>(AllOf(HasSubstr("try-tap trap"), HasSubstr("absent"))));
}

TEST_F(checks_test, bad_input_reaches_into_the_texts_of_answers)
{
    const auto trusting = [](const state_node& response) {
        if (const state_node* node = response.find("pick"))
            if (const auto json = json_value::parse(node->text()); json && (*json)["index"].integer() < 0)
                raise(SIGKILL);
    };
    const game_setup setup{[&](engine& host) {
        add_ping(host);
        host.game_state().add_handler({.parse_server_response = trusting});
    }};
    EXPECT_THAT(result_of(check_bad_input, setup, R"(server answer {"pick": {"$text": {"index": 1}}}
                                                     schedule ping)",
                    {.damage = "negative"})
                    .failures,
        ElementsAre(AllOf(HasSubstr("scenario:2, negative: /pick/$text/json/index=-"), HasSubstr("killed"))));
}

TEST_F(checks_test, a_trial_killed_for_memory_reads_as_such)
{
    // What the system does to a process that it has no memory left for, once that has taken 300 MB more.
    const game_setup setup{[&](engine& host) {
        add_ping(host);
        host.game_state().add_handler({.parse_server_response = [](const state_node& response) {
            if (response.get_integer("count") < 0) {
                std::vector<char> hoard(std::size_t(300) << 20, 1);
                if (hoard.back() == 1)
                    raise(SIGKILL);
            }
        }});
    }};
    const auto result = result_of(check_bad_input, setup, R"(server answer {"count": 2}
                                                             schedule ping)",
        {.damage = "negative"});
    EXPECT_THAT(result.failures,
        ElementsAre(AllOf(HasSubstr("killed at a peak of"), HasSubstr("for want of memory"),
            testing::ContainsRegex("peak of ([3-9][0-9]{2}|[0-9]{4,}) MB"), HasSubstr("# Peak memory: "))));
    EXPECT_THAT(result.summary, testing::ContainsRegex(" damaged inputs, at most ([3-9][0-9]{2}|[0-9]{4,}) MB"));
}

game_setup spending_on_rewards(double seconds_at_5000, bool is_square);

TEST_F(checks_test, bad_input_damages_by_size_apart_from_the_rest_and_leaves_out_none)
{
    const auto trials = [&](by_size sizes) {
        return std::stoi(
            result_of(check_bad_input, {add_ping}, R"(server answer {"rewards": [{"type": "stone"}], "n": 2}
                                                                  schedule ping)",
                {.sizes = sizes})
                .summary);
    };
    const int by_size_alone = trials(by_size::only);
    EXPECT_GT(by_size_alone, 0);
    EXPECT_EQ(trials(by_size::never) + by_size_alone, trials(by_size::also));
    EXPECT_GT(trials(by_size::never), 0);
    // A slow step at the full size is timed again at a tenth of it, which is the same damaged input: the count does
    // not hang on how fast the build is.
    const auto rewards_trials = [&](const game_setup& setup) {
        return std::stoi(
            result_of(check_bad_input, setup, R"(server answer {"rewards": [{"type": "stone"}, {"type": "wood"}]}
                                                              schedule ping)",
                {.damage = "many_rewards", .sizes = by_size::only})
                .summary);
    };
    EXPECT_EQ(rewards_trials(spending_on_rewards(1.5, false)), rewards_trials({add_ping}));
}

/// Stands in for work that grows with the rewards of an answer: so much processor time for each of them.
game_setup spending_on_rewards(double seconds_at_5000, bool is_square)
{
    return {[=](engine& host) {
        add_ping(host);
        host.game_state().add_handler({.parse_server_response = [=](const state_node& response) {
            const double share =
                double(std::ranges::count(response.get_childs_vector(), "rewards", &state_node::get_name)) / 5000;
            const std::clock_t end =
                std::clock() + std::clock_t(seconds_at_5000 * (is_square ? share * share : share) * CLOCKS_PER_SEC);
            while (std::clock() < end) {
            }
        }});
    }};
}

TEST_F(checks_test, bad_input_finds_a_cost_that_grows_with_the_square_of_an_input)
{
    const std::string answer = R"(server answer {"rewards": [{"type": "stone"}, {"type": "wood"}]}
                                  schedule ping)";
    // Slow, but no slower than the size, is sound: a tenth of it takes a tenth of the time.
    expect_found_only_with_the_fault(check_bad_input, spending_on_rewards(1.5, true), spending_on_rewards(2.5, false),
        answer, {.damage = "many_rewards"},
        ElementsAre(AllOf(HasSubstr("many_rewards: /rewards="), HasSubstr("FAILED: a step with the damage takes"),
            HasSubstr("at a tenth of the size"))));

    // The game's own merge of a state and an answer, whose objects get 20,000 members.
    EXPECT_THAT(result_of(check_bad_input, spending_on_rewards(0, false), answer, {.damage = "many_members"}).failures,
        IsEmpty());
}

TEST_F(checks_test, bad_input_times_a_tenth_of_the_size_on_the_same_steps_that_follow)
{
    // The answer's rewards cost in proportion to them when the button is tapped, in a random step after the damage: a
    // tenth of the size that played other steps there would take that for a square cost (with this seed it does).
    const auto rewards = std::make_shared<double>();
    const game_setup setup{[=](engine& host) {
        add_ping(host);
        host.game_state().add_handler({.parse_server_response = [=](const state_node& response) {
            *rewards = double(std::ranges::count(response.get_childs_vector(), "rewards", &state_node::get_name));
        }});
        desktop().create_child({300, 200, 80, 80}).set_tag("trap").set_action([=] {
            const std::clock_t end = std::clock() + std::clock_t(2.5 * *rewards / 5000 * CLOCKS_PER_SEC);
            while (std::clock() < end) {
            }
        });
    }};
    const auto result =
        result_of(check_bad_input, setup, R"(server answer {"rewards": [{"type": "stone"}, {"type": "wood"}]}
                                                             schedule ping)",
            {.first_seed = 3, .damage = "many_rewards"});
    EXPECT_THAT(result.failures, IsEmpty());
}

TEST_F(checks_test, save_and_load_names_a_value_that_is_saved_but_not_read)
{
    const game_setup setup{[](engine& host) {
        const auto count = std::make_shared<int>();
        host.game_state().add_handler({.parse_server_response = [count](const state_node&) { ++*count; },
            .save = [count](state_node& country) { country.set_attribute("answers", *count); }});
    }};
    EXPECT_THAT(failures_of(check_save_and_load, setup), IsEmpty());
    EXPECT_THAT(
        failures_of(check_save_and_load, setup, "response {}"), ElementsAre(R"(/country/answers: "1" became "0")"));
}

/// That board, whose rule may count the asks that it makes itself, and only those, where no refusal takes them back.
game_setup board_counting_its_own_asks(bool counts_unchecked)
{
    return {[counts_unchecked](engine& host) {
        add_board_asking_each_second(host,
            [counts_unchecked](const board_counts& counts) { *counts.asks += counts_unchecked && *counts.is_asking; });
    }};
}

TEST_F(checks_test, random_play_compares_a_single_refusal_of_what_time_sent)
{
    expect_found_only_with_the_fault(check_random_play, board_counting_its_own_asks(true),
        board_counting_its_own_asks(false), bare_game, {.games = 4, .steps = 200, .sequences_by_percent = 0},
        Contains(AllOf(HasSubstr("as if never sent: after the server refused refresh"), HasSubstr("/country/asks: "))));
}

/// A chest's lid, a record declared to the journal and saved as "lid_open", which a tap on the desktop's "lid" opens
/// and closes through the command "lid"; `on_tap` runs as the tap sends it, and `on_refused` where the server refuses
/// it.
std::shared_ptr<kept_record<bool>> add_lid(engine& host, callback on_tap = {}, callback on_refused = {})
{
    const auto lid = std::make_shared<kept_record<bool>>("chest lid");
    host.game_state().add_handler(
        {.name = "lid", .save = [lid](state_node& country) { country.set_attribute("lid_open", **lid ? 1 : 0); }});
    host.cmd_processor().add_native_command("lid", "", [lid](const auto&, auto&, auto&) {
        lid->set(!**lid);
        return cmd_local_processed;
    });
    desktop().create_child({300, 200, 80, 80}).set_tag("lid").set_action([on_tap, on_refused] {
        if (on_tap)
            on_tap();
        schedule(vorn_command::native("lid"), {}, on_refused);
    });
    return lid;
}

/// The chest's lid, and a count of the news that the clans' chat brings of the chest, a record declared to the journal
/// and saved too. With `around_the_door`, the chat's handler counts the news itself rather than through
/// `land_outside`: while a command is unanswered that write goes around the journal's door.
game_setup counted_news(bool around_the_door)
{
    return {[around_the_door](engine& host) {
        add_lid(host);
        const auto news = std::make_shared<kept_record<int>>("chest news");
        host.game_state().add_handler(
            {.name = "chest", .save = [news](state_node& country) { country.set_attribute("news", **news); }});
        host.chat_client().chat_join_completed = true;
        host.chat_client().set_extension_response_callback([=](const chat_extension_response& response) {
            if (response.params.get_integer("msg_type") != 30)
                return;
            if (around_the_door)
                news->write() += 1;
            else
                framework().cmd_processor().land_outside("chest news", [news] { news->write() += 1; });
        });
    }};
}

TEST_F(checks_test, a_write_around_the_journals_door_fails_its_step_and_random_play_reports_it_with_its_seed)
{
    constexpr std::string_view news_behind_a_command = R"(server refuse lid after 1s
schedule lid
chat receive {"params": {"msg_type": 30}}
wait 1s
expect trace server refused lid
)";
    const auto play = [&](bool around_the_door) {
        game_driver driver(counted_news(around_the_door));
        scenario_player player(driver);
        player.expect_every_error();
        player.play(news_behind_a_command, "news");
    };
    EXPECT_THAT([&] { play(true); },
        testing::ThrowsMessage<error>(AllOf(HasSubstr("news:3: "),
            HasSubstr("chest news written around the journal's door at tests/headless/checks_test.cpp:"))));
    EXPECT_NO_THROW(play(false));

    expect_found_only_with_the_fault(check_random_play, counted_news(true), counted_news(false), bare_game,
        {.first_seed = 7, .games = 4, .steps = 200, .sequences_by_percent = 30},
        Contains(AllOf(HasSubstr("# Random play with seed "),
            HasSubstr("chest news written around the journal's door at tests/headless/checks_test.cpp:"))));
}

/// The chest's lid, and a count of lessons, a record declared to the journal and saved as "lessons", that the
/// desktop's "lesson" moves by `tap`, a tap that no command carries.
game_setup lesson_button(
    std::function<void(const std::shared_ptr<kept_record<bool>>& lid, const std::shared_ptr<kept_record<int>>& lessons)>
        tap)
{
    return {[tap = std::move(tap)](engine& host) {
        const auto lid = add_lid(host);
        const auto lessons = std::make_shared<kept_record<int>>("lessons");
        host.game_state().add_handler({.name = "lesson",
            .save = [lessons](state_node& country) { country.set_attribute("lessons", **lessons); }});
        desktop().create_child({100, 200, 80, 80}).set_tag("lesson").set_action([=] { tap(lid, lessons); });
    }};
}

/// A lesson of the tutorial's that the lesson button finishes: while the lid is closed the button forces and fires
/// the lesson's event, which counts it; while it is open the button starts, which does nothing. With
/// `counts_as_tapped`, the button fires the event whatever the lid shows, and counts the lesson by how the lid stood
/// at the tap, not as it lands.
game_setup lesson_behind_a_lid(bool counts_as_tapped)
{
    return lesson_button([counts_as_tapped](const auto& lid, const auto& lessons) {
        if (counts_as_tapped) {
            trace("tutorial_event lesson:forced 1");
            framework().cmd_processor().land_outside(
                "a tutorial event", [lessons, closed = !**lid] { lessons->write() += closed ? 1 : 0; });
        } else if (!**lid) {
            trace("tutorial_event lesson:forced 1");
            framework().cmd_processor().land_outside("a tutorial event", [lessons] { lessons->write() += 1; });
        }
    });
}

/// A lesson that the lesson button opens and counts, and that fires no event: while the lid is closed the button
/// opens the lesson's page; the lesson counts where the lid stands closed as the count lands. With
/// `counts_as_tapped`, it counts by how the lid stood at the tap.
game_setup lesson_opened_behind_a_lid(bool counts_as_tapped)
{
    return lesson_button([counts_as_tapped](const auto& lid, const auto& lessons) {
        const bool closed = !**lid;
        if (closed)
            trace("opened lesson");
        framework().cmd_processor().land_outside("a lesson", [counts_as_tapped, closed, lid, lessons] {
            lessons->write() += (counts_as_tapped ? closed : !**lid) ? 1 : 0;
        });
    });
}

/// A lesson that the lesson button marks as seen, outside any command and with no event, as a window marks its list
/// seen: while the lid is closed the tap counts the lesson; while it is open it does nothing. With `counts_as_tapped`,
/// every tap lands the count, by how the lid stood at the tap.
game_setup lesson_seen_behind_a_lid(bool counts_as_tapped)
{
    return lesson_button([counts_as_tapped](const auto& lid, const auto& lessons) {
        const bool closed = !**lid;
        if (counts_as_tapped)
            framework().cmd_processor().land_outside(
                "the lesson seen", [lessons, closed] { lessons->write() += closed ? 1 : 0; });
        else if (closed)
            framework().cmd_processor().land_outside("the lesson seen", [lessons] { lessons->write() += 1; });
    });
}

/// The tutorial's lesson behind the lid, where the lid's refusal is also heard as a count of refusals, saved as
/// "refusals". With `counts_the_refusal`, where the lesson button met the lid open since the lid was last tapped, the
/// refusal has a quest's event fired on the next turn, which counts it: a trace that the refused command leaves.
game_setup lesson_and_a_counted_refusal(bool counts_the_refusal)
{
    return {[counts_the_refusal](engine& host) {
        const auto met_open = std::make_shared<bool>(false);
        const auto refusals = std::make_shared<kept_record<int>>("refusals");
        const auto lid = add_lid(host, [met_open] { *met_open = false; }, [met_open, refusals, counts_the_refusal] {
            if (!counts_the_refusal || !std::exchange(*met_open, false))
                return;
            framework().post([refusals] {
                trace("quest_event lid:refused 1");
                framework().cmd_processor().land_outside("a quest event", [refusals] { refusals->write() += 1; });
            });
        });
        const auto lessons = std::make_shared<kept_record<int>>("lessons");
        host.game_state().add_handler({.name = "lesson", .save = [lessons, refusals](state_node& country) {
                                           country.set_attribute("lessons", **lessons)
                                               .set_attribute("refusals", **refusals);
                                       }});
        desktop().create_child({100, 200, 80, 80}).set_tag("lesson").set_action([=] {
            *met_open = **lid;
            if (!**lid) {
                trace("tutorial_event lesson:forced 1");
                framework().cmd_processor().land_outside("a tutorial event", [lessons] { lessons->write() += 1; });
            }
        });
    }};
}

TEST_F(checks_test, random_play_takes_a_write_that_a_window_made_in_one_game_alone_as_the_players_own_way)
{
    // Tapped while the refused "lid" had the lid open, the button marks nothing here; there it marks the lesson seen,
    // with no event to tell it. Both are sound. A count landed by every tap, as the lid stood at the tap, is still
    // found, where the tap wrote the same record in both games.
    expect_found_only_with_the_fault(check_random_play, lesson_seen_behind_a_lid(true),
        lesson_seen_behind_a_lid(false), bare_game, {.games = 6, .steps = 200, .sequences_by_percent = 30},
        Contains(AllOf(HasSubstr("as if never sent: after the server refused lid"), HasSubstr("/country/lessons: "))));
}

/// The lesson button behind the lid, which sends "peek" and marks the lesson seen while the lid is closed, and the
/// turn, which notes in "seen_open" that the player has seen the lid open: tapped while the lid stands open and a
/// command is on its way, the button has the turn look once a moment has passed, as time passes, where no command
/// has gone or been answered since the tap. With `never_unseen`, the turn marks the lid seen as it stood when the
/// turn looked, and nothing clears the mark: a refused lid's mark outlives the refusal, and a lid refused while it was
/// shut leaves the mark missing. Without, the turn keeps the mark to the lid.
game_setup lesson_and_the_lid_seen_open_by_the_turn(bool never_unseen)
{
    struct tap {
        millis tick;
        std::optional<int> unanswered; ///< As the tap's first turn finds it.
    };
    return {[never_unseen](engine& host) {
        const auto lid = add_lid(host);
        host.cmd_processor().add_native_command(
            "peek", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
        const auto lessons = std::make_shared<kept_record<int>>("lessons");
        const auto seen_open = std::make_shared<kept_record<bool>>("lid seen open");
        host.game_state().add_handler({.name = "lesson", .save = [lessons, seen_open](state_node& country) {
                                           country.set_attribute("lessons", **lessons)
                                               .set_attribute("seen_open", **seen_open);
                                       }});
        const auto tapped = std::make_shared<std::optional<tap>>();
        // The turn posts itself again through a weak hold: the task that the game holds keeps it alive, and it goes
        // with the game's tasks.
        const auto turn = std::make_shared<callback>();
        *turn = [=, next = std::weak_ptr<callback>(turn)] {
            const int unanswered = framework().cmd_processor().unanswered_count();
            if (*tapped && !(*tapped)->unanswered)
                (*tapped)->unanswered = unanswered;
            if (*tapped && (*tapped)->unanswered != unanswered)
                tapped->reset();
            const bool looks = *tapped && (*tapped)->tick != framework().clock().tick();
            if (looks)
                tapped->reset();
            if (never_unseen && looks && **lid)
                framework().cmd_processor().land_outside(
                    "the lid seen open", [seen_open, open = **lid] { seen_open->write() = open; });
            if (!never_unseen && **seen_open != **lid)
                framework().cmd_processor().land_outside(
                    "the lid seen open", [seen_open, lid] { seen_open->write() = **lid; });
            if (const std::shared_ptr<callback> again = next.lock())
                framework().post([again] { (*again)(); });
        };
        {
            const time_passing as_the_turn(framework(), true);
            framework().post([turn] { (*turn)(); });
        }
        desktop().create_child({100, 200, 80, 80}).set_tag("lesson").set_action([=] {
            if (**lid && framework().cmd_processor().unanswered_count() != 0)
                *tapped = tap{framework().clock().tick(), std::nullopt};
            if (!**lid)
                framework().cmd_processor().land_outside("the lesson seen", [lessons] { lessons->write() += 1; });
            schedule(vorn_command::native("peek"));
        });
    }};
}

TEST_F(checks_test, random_play_reports_what_the_turn_wrote_in_one_game_alone_though_a_tap_came_to_something_else)
{
    // The lesson button, tapped while the refused "lid" had the lid open, marks nothing here and the lesson seen
    // there: the player's own way. What the turn then writes here alone, as time passes, follows from the refused lid
    // rather than from the player: where it outlives the refusal, it is found.
    expect_found_only_with_the_fault(check_random_play, lesson_and_the_lid_seen_open_by_the_turn(true),
        lesson_and_the_lid_seen_open_by_the_turn(false), bare_game,
        {.games = 6, .steps = 200, .sequences_by_percent = 30},
        Contains(AllOf(HasSubstr("as if never sent: after the server refused lid"), HasSubstr("/country/seen_open: "))));
}

TEST_F(checks_test, random_play_reports_what_a_refusal_counted_though_a_tap_came_to_something_else_before_it)
{
    // The lesson button fired the tutorial's event in one game alone, before the refusal landed: the player's own way.
    // What the refusal's landing counted in one game alone is no such way, and is found.
    expect_found_only_with_the_fault(check_random_play, lesson_and_a_counted_refusal(true),
        lesson_and_a_counted_refusal(false), bare_game, {.games = 6, .steps = 200, .sequences_by_percent = 30},
        Contains(AllOf(HasSubstr("as if never sent: after the server refused lid"), HasSubstr("/country/refusals: "))));
}

TEST_F(checks_test, random_play_takes_a_tutorial_event_that_a_tap_fired_in_one_game_alone_as_the_players_own_way)
{
    // A tap that came to something else in the two games, but fired no event in one alone, leaves the save compared:
    // a lesson counted as the lid stood at the tap is found there.
    expect_found_only_with_the_fault(check_random_play, lesson_opened_behind_a_lid(true),
        lesson_opened_behind_a_lid(false), bare_game, {.games = 6, .steps = 200, .sequences_by_percent = 30},
        Contains(AllOf(HasSubstr("as if never sent: after the server refused lid"), HasSubstr("/country/lessons: "))));

    // Tapped while the refused "lid" had the lid open, the lesson's button does nothing here; there it finishes the
    // lesson. Both are sound. A lesson counted as the lid stood at the tap is still found, where the tap fired the
    // same event in both games.
    expect_found_only_with_the_fault(check_random_play, lesson_behind_a_lid(true), lesson_behind_a_lid(false),
        bare_game, {.games = 6, .steps = 200, .sequences_by_percent = 30},
        Contains(AllOf(HasSubstr("as if never sent: after the server refused lid"), HasSubstr("/country/lessons: "))));
}

TEST_F(checks_test, random_play_fails_where_the_copy_that_plans_a_sequence_fails_a_step_with_fewer_steps_left)
{
    // Each game's first step begins a sequence, in which the news comes while the lid is unanswered; there are fewer
    // steps left than the copy played up to the one that failed, and the game plays them all the same.
    EXPECT_THAT(result_of(check_random_play, counted_news(true), bare_game,
                    {.first_seed = 7, .games = 4, .steps = 2, .sequences_by_percent = 100})
                    .failures,
        Contains(HasSubstr("chest news written around the journal's door at tests/headless/checks_test.cpp:")));
}

} // namespace
} // namespace city::headless
