/*
 * Checks that asking whether a command would pass runs its rules and leaves nothing behind. The
 * fixture's rules leave a trace of every kind: money, a record outside the state, a random draw, a
 * log line, a commit callback and a scheduled command. The steps and draws noted in the fixture
 * are deliberately not rolled back, so they show how often and in what order the rules ran, dry
 * runs included. The tests compare these notes with what was kept, logged and sent.
 */
#include "engine/bare_game.h"
#include "engine/model/kept_record.h"

#include <algorithm>
#include <ranges>

namespace city {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A window asks whether its command would pass: the rules run and are always taken back, and no one hears of it.
class dry_run : public bare_game {
protected:
    dry_run()
    {
        load(R"("user_id": "1", "room_id": 2, "coins": 100)");
        // Stands in for the rules of each scriptable command; commands added natively in the tests
        // bring their own rules and do not pass through here.
        processor().hooks.local_proc = [this](const command_params& params, local_state& state,
                                           delegate_obj_info& services) {
            m_steps.push_back("rules " + params.text("command") + " in room " + params.text("room_id"));
            m_draws.push_back(services.get_objects_checks().random_integer(0, 1'000'000));
            state.coins -= 30;
            // The old value is captured before the change below, since the state knows nothing of
            // this member and only the callback can restore it.
            state.on_rollback([this, before = m_record] { m_record = before; });
            m_record = "changed";
            game().journal().on_commit(noting("committed"));
            errlog("the rules say so");
            // Only "buy" schedules a follow-up. The follow-up runs through these same rules, so
            // without the condition each would schedule another.
            if (params.text("command") == "buy")
                schedule(vorn_scriptable_command("follow_up"), noting("follow-up done"));
            // The refusal comes after all the changes, so that a refused command has something to
            // take back.
            call_if_set(m_refuse);
            return m_status;
        };
        // Notes only real runs: a step "rules" without a "hook" before it comes from a dry run.
        processor().hooks.command_additional_processing = [this](vorn_command&) { m_steps.push_back("hook"); };
    }

    std::vector<std::int64_t> m_draws;
    std::string m_record = "as it was";
    callback m_refuse;
    vorn_cmd_local_status m_status = cmd_local_processed;
};

TEST_F(dry_run, passing_rules_are_taken_back_and_no_one_hears_of_them)
{
    wait(5000);
    const millis update = game().get_update_timestamp();
    const std::size_t lines = m_lines.size();

    const rule_verdict verdict = processor().dry_run(vorn_scriptable_command("buy"));
    EXPECT_TRUE(verdict.passes);
    EXPECT_TRUE(verdict.reason.empty());
    EXPECT_THAT(take_steps(), ElementsAre("rules buy in room 2")) << "the hook counts quest goals: it does not run";
    EXPECT_EQ(game().coins, 100);
    EXPECT_EQ(m_record, "as it was");
    EXPECT_EQ(game().get_update_timestamp(), update) << "no timer moved";
    EXPECT_EQ(m_lines.size(), lines) << "no line written, the rules' error neither";
    // Gives anything left in the queue its chance to run, so that the empty lists below mean that
    // nothing was scheduled, not that it was still waiting.
    wait(0);
    EXPECT_THAT(m_sent, IsEmpty());
    EXPECT_THAT(m_steps, IsEmpty()) << "nothing committed, nothing that the rules scheduled runs";
    EXPECT_TRUE(m_last_refusal.empty());
    EXPECT_EQ(processor().unanswered_count(), 0);

    // The command itself then draws what the dry run drew, and does what it does.
    m_draws.clear();
    processor().dry_run(vorn_scriptable_command("buy"));
    schedule(vorn_scriptable_command("buy"));
    // One draw each from the dry run, the command and its follow-up. The first two are equal
    // because the dry run put the random sequence back.
    ASSERT_EQ(m_draws.size(), 3u);
    EXPECT_EQ(m_draws[0], m_draws[1]);
    // The command and its follow-up take 30 each: 100 - 60 = 40.
    EXPECT_EQ(game().coins, 40) << "the follow-up's rules ran too";
    EXPECT_THAT(sent_names(), ElementsAre("buy", "follow_up"));
    EXPECT_TRUE(logged("the rules say so"));
}

TEST_F(dry_run, a_refusal_gives_its_kind_beside_its_words)
{
    // The four ways to refuse: a failure with a kind, a failure with words alone, a failing status
    // without words, which gets a general reason, and an exception that is no refusal, whose own
    // text becomes the reason.
    const std::tuple<callback, vorn_cmd_local_status, refusal_kind, std::string> cases[] = {
        {[] { fail_as(refusal_kind::money_short, "coins: {} of {}", 70, 90); }, cmd_local_processed,
            refusal_kind::money_short, "coins: 70 of 90"},
        {[] { fail("no slot {}", 9); }, cmd_local_processed, refusal_kind::other, "no slot 9"},
        {{}, cmd_local_error_processing, refusal_kind::other, "local processing failed"},
        {[] { throw std::logic_error("slot 9 is broken"); }, cmd_local_processed, refusal_kind::other,
            "slot 9 is broken"},
    };
    for (const auto& [refuse, status, kind, reason] : cases) {
        SCOPED_TRACE(reason);
        m_refuse = refuse;
        m_status = status;
        const rule_verdict verdict = processor().dry_run(vorn_scriptable_command("buy"));
        EXPECT_FALSE(verdict.passes);
        EXPECT_TRUE(verdict.is_refused_as(kind));
        EXPECT_EQ(verdict.reason, reason);
        EXPECT_EQ(game().coins, 100);
        EXPECT_EQ(m_record, "as it was");
    }
    wait(0);
    EXPECT_TRUE(m_last_refusal.empty()) << "the watcher hears of no refusal";
    EXPECT_FALSE(logged("refused"));
    EXPECT_THAT(m_sent, IsEmpty());
    // Only the unexpected exception is reported as a fault, even from a dry run; the ordinary
    // refusals leave neither a fault nor a line in the log.
    EXPECT_TRUE(take_fault("exception in command buy: slot 9 is broken")) << "a broken rule is ours to mend";
}

TEST_F(dry_run, on_a_friends_field_a_command_not_registered_for_it_is_refused_as_such)
{
    // An owner other than the user makes this a friend's field.
    load(R"("user_id": "1", "owner_id": "2", "room_id": 2)");
    processor().hooks.can_exec_on_friend_field = [](std::string_view name) { return name == "greet"; };
    const rule_verdict refused = processor().dry_run(vorn_scriptable_command("buy"));
    EXPECT_TRUE(refused.is_refused_as(refusal_kind::friend_field));
    EXPECT_EQ(refused.reason, "not allowed on a friend's field");
    EXPECT_TRUE(processor().dry_run(vorn_scriptable_command("greet")).passes);
    // The refused "buy" left no step: the field is checked before the rules run.
    EXPECT_THAT(take_steps(), ElementsAre("rules greet in room 2"));
}

TEST_F(dry_run, asked_within_a_commands_rules_it_takes_back_its_own_changes_alone)
{
    // The outer command has taken 5 coins when it asks. The dry run takes 30 more and returns just
    // those, so the game shows 95 both inside the outer rules and after them.
    processor().add_native_command("outer", "", [this](const command_params&, local_state& state, delegate_obj_info&) {
        state.coins -= 5;
        m_steps.push_back(processor().dry_run(vorn_scriptable_command("buy")).passes ? "would pass" : "would not");
        m_steps.push_back("coins " + to_text(game().coins));
        return cmd_local_processed;
    });
    schedule(vorn_command::native("outer"));
    EXPECT_THAT(take_steps(), ElementsAre("hook", "rules buy in room 2", "would pass", "coins 95"));
    EXPECT_EQ(game().coins, 95);
    EXPECT_THAT(sent_names(), ElementsAre("outer"));
}

/// A command scheduled while another's rules or a state's parse run waits, and the command asked about would run after
/// it: the dry run answers on what the waiting one leaves, and then leaves it to run as it would have.
TEST_F(dry_run, a_command_that_waits_to_run_counts_before_the_one_asked_about)
{
    // Looks at the coins after the rules have taken their 30. From 50 the first trade leaves 20
    // and passes; a second would leave -10 and is short.
    m_refuse = [] {
        if (game().coins < 0)
            fail_as(refusal_kind::money_short, "coins short");
    };
    load(R"("user_id": "1", "room_id": 2, "coins": 50)");
    processor().add_native_command("outer", "", [this](const command_params&, local_state&, delegate_obj_info&) {
        // The trade cannot start while the outer rules run, so it is still waiting when the dry
        // run is asked about a second one.
        schedule(vorn_scriptable_command("trade"));
        const rule_verdict second = processor().dry_run(vorn_scriptable_command("trade"));
        m_steps.push_back(second.is_refused_as(refusal_kind::money_short) ? "a second is short" : "a second passes");
        return cmd_local_processed;
    });
    // Remembers where the log stood, so that the count below covers only the lines of this test's
    // commands.
    const std::size_t lines = m_lines.size();
    schedule(vorn_command::native("outer"));
    // The waiting one's rules run inside the dry run as unseen as the asked one's: what waits for a commit, its
    // line and its draw come from its own run alone.
    EXPECT_THAT(take_steps(),
        ElementsAre("hook", "rules trade in room 2", "rules trade in room 2", "a second is short", "hook",
            "rules trade in room 2", "committed"));
    EXPECT_EQ(std::count_if(m_lines.begin() + static_cast<std::ptrdiff_t>(lines), m_lines.end(),
                  [](const std::string& line) { return contains_text(line, "the rules say so"); }),
        1);
    // In order: the waiting trade inside the dry run, the trade asked about, and the waiting
    // trade's own run. The first and the last must draw the same number.
    ASSERT_EQ(m_draws.size(), 3u);
    EXPECT_EQ(m_draws[0], m_draws[2]) << "the draws that the dry run made are put back";
    EXPECT_EQ(game().coins, 20) << "the waiting command ran once, after the dry run";
    EXPECT_THAT(sent_names(), ElementsAre("outer", "trade"));
}

TEST_F(dry_run, a_declared_record_that_its_rules_write_while_commands_are_unanswered_comes_back_without_a_fault)
{
    // The record lives outside the rules and is declared with its starting value, so both a dry
    // run and a refusal by the server have to restore it.
    kept_record<int> stalls{"stalls", 3};
    processor().add_native_command("open_stall", "", [&](const command_params&, local_state&, delegate_obj_info&) {
        stalls.set(stalls + 1);
        return cmd_local_processed;
    });
    schedule(vorn_command::native("open_stall"));
    ASSERT_EQ(processor().unanswered_count(), 1);
    // Inside the dry run the record goes from 4 to 5 and back to 4, while the first command still
    // awaits its answer. Going back to 3 here would lose that command's change.
    EXPECT_TRUE(processor().dry_run(vorn_command::native("open_stall")).passes);
    EXPECT_EQ(*stalls, 4);
    answer("open_stall", false);
    wait(0);
    EXPECT_EQ(*stalls, 3) << "the refusal takes back its command's change, which the dry run left as it found it";
}

} // namespace
} // namespace city
