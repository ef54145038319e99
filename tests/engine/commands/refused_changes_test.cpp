#include "engine/bare_game.h"
#include "engine/commands/timed_wait.h"
#include "engine/events.h"
#include "engine/model/journal.h"
#include "engine/model/kept_record.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scriptable_game_object.h"
#include "support/containers.h"

namespace city {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// Commands "a", "b" and "c" each append their letter and a digit drawn at random to a record that the test keeps
/// outside the state, add their coins and move the post to the record's length. One named by "needs" runs only
/// while the record holds that letter.
class refused_changes : public bare_game {
protected:
    refused_changes()
    {
        add_type("post", "{}");
        for (const char* name : {"a", "b", "c"})
            processor().add_native_command(
                name, "", [this](const command_params& params, local_state& state, delegate_obj_info& services) {
                    return stamp(params, state, services);
                });
    }

    void start()
    {
        load(R"("user_id": "1", "coins": 100, "level": 7)");
        place("post", R"({"id": 901})");
        m_record.clear();
        m_draws.clear();
        m_sent.clear();
        m_unanswered.clear();
    }

    vorn_cmd_local_status stamp(const command_params& params, local_state& state, delegate_obj_info& services)
    {
        const std::string letter = params.text("command");
        if (const std::string needs = params.text("needs"); !needs.empty() && !contains_text(m_record, needs))
            fail("{} needs {}", letter, needs);
        const std::int64_t draw = services.get_objects_checks().random_integer(0, 9);
        m_draws.try_emplace(letter, to_text(draw));
        state.on_rollback([this, before = m_record] { m_record = before; });
        m_record += letter + to_text(draw);
        state.coins += params.integer("coins");
        game_object* found = state.get_game_object_by_id(901);
        if (!found)
            fail("no post");
        game_object& post = *found;
        post.position.x = count_of(m_record) / 2;
        game().journal().on_commit(noting("window " + letter));
        return field_changed(state, post);
    }

    void send_native(std::string_view name, amount coins, std::string_view needs = "")
    {
        schedule(vorn_command::native(std::string(name), {{"coins", coins}, {"needs", needs}}));
    }

    /// The record as the commands with those letters would have left it, had the others never been sent.
    std::string as_if_only(std::string_view letters) const
    {
        std::string record;
        for (const char letter : letters)
            record += std::string(1, letter) + m_draws.at(std::string(1, letter));
        return record;
    }

    /// "held" adds a coin and goes out once its commit delay of a second has passed.
    void schedule_held()
    {
        processor().add_native_command("held", "", [](const command_params&, local_state& state, delegate_obj_info&) {
            state.coins += 1;
            return cmd_local_processed_need_send_delay;
        });
        vorn_command held = vorn_command::native("held");
        held.commit_delay = 1000;
        schedule(std::move(held));
    }

    std::string m_record;
    name_map<std::string> m_draws;
};

TEST_F(refused_changes, a_refusal_takes_back_its_own_command_alone_whatever_the_order_of_the_answers)
{
    struct answer_case {
        std::vector<std::pair<std::string, bool>> answers;
        std::string kept;
    };
    const answer_case cases[] = {
        {{{"a", true}, {"b", false}, {"c", true}}, "ac"},
        {{{"a", false}, {"b", true}, {"c", true}}, "bc"},
        {{{"a", true}, {"b", true}, {"c", false}}, "ab"},
        {{{"b", false}, {"c", false}, {"a", true}}, "a"},
        {{{"a", false}, {"b", false}, {"c", false}}, ""},
        {{{"c", true}, {"a", false}, {"b", true}}, "bc"},
        {{{"b", true}, {"c", true}, {"a", false}}, "bc"},
    };
    const name_map<amount> coins = {{"a", 1}, {"b", 10}, {"c", 100}};
    for (const answer_case& each : cases) {
        SCOPED_TRACE(each.kept);
        start();
        for (const auto& [name, value] : coins)
            send_native(name, value);
        for (const auto& [name, is_success] : each.answers) {
            answer(name, is_success);
            wait(0);
        }
        EXPECT_EQ(m_record, as_if_only(each.kept));
        amount kept_coins = 100;
        for (const char letter : each.kept)
            kept_coins += coins.at(std::string(1, letter));
        EXPECT_EQ(game().coins, kept_coins);
        EXPECT_EQ(saved_object(901).get_number("x"), count_of(each.kept));
        EXPECT_THAT(take_steps(), ElementsAre("window a", "window b", "window c")) << "each reacts once";
        EXPECT_THAT(sent_names(), ElementsAre("a", "b", "c")) << "none is sent again";
    }
}

TEST_F(refused_changes, a_later_command_that_no_longer_fits_is_refused_here_and_the_servers_answer_then_holds)
{
    start();
    send_native("a", 1);
    send_native("c", 100, "a");
    answer("a", false);
    wait(0);
    EXPECT_EQ(m_record, "");
    EXPECT_EQ(game().coins, 100);
    EXPECT_TRUE(logged("refused c as it ran again: c needs a"));

    // What the answer brings lands on a field that c's rules have not prepared: the field counts as changed.
    const std::int64_t field_changes = framework().cmd_processor().field_changes();
    answer("c", true, country_of(R"("coins": 77)"));
    wait(0);
    EXPECT_EQ(game().coins, 77);
    EXPECT_EQ(m_record, "");
    EXPECT_GT(framework().cmd_processor().field_changes(), field_changes);
}

TEST_F(refused_changes, a_refusal_brings_back_what_its_command_removed_and_the_time_that_has_passed_since)
{
    start();
    place("post", R"({"id": 902, "process_end": 10000})");
    place("post", R"({"id": 903, "x": 7})");
    processor().add_native_command("pull", "", [](const command_params&, local_state& state, delegate_obj_info&) {
        state.get_game_object_by_id(902)->object_state = object_state_working;
        state.get_game().get_field().remove_object(903);
        return field_changed(state, *state.get_game_object_by_id(902));
    });
    schedule(vorn_command::native("pull"));
    send_native("b", 10);
    wait(4000);
    EXPECT_EQ(saved_object(902).get_integer("process_end"), 6000);
    answer("pull", false);
    wait(0);

    EXPECT_EQ(saved_object(902).get_integer("process_end"), 6000);
    EXPECT_NE(saved_object(902).get_integer("state"), object_state_working);
    EXPECT_EQ(saved_object(903).get_number("x"), 7) << "the removed post is back";
    EXPECT_EQ(saved_object(901).get_number("x"), 1) << "b has run again";
    EXPECT_EQ(game().coins, 110);
}

TEST_F(refused_changes, a_confirmed_answer_lands_beneath_the_later_unanswered_commands)
{
    start();
    send_native("a", 1);
    send_native("b", 10);
    answer("a", true, country_of(R"("coins": 50)"));
    wait(0);
    EXPECT_EQ(game().coins, 60) << "b's coins stay on top of a's answer";
    EXPECT_EQ(m_record, as_if_only("ab"));
    EXPECT_EQ(saved_object(901).get_number("x"), 2);
    EXPECT_THAT(take_steps(), ElementsAre("window a", "window b")) << "b reacts once";
    EXPECT_THAT(sent_names(), ElementsAre("a", "b")) << "b is not sent again";

    answer("b", true, country_of(R"("coins": 70)"));
    wait(0);
    EXPECT_EQ(game().coins, 70) << "the server's last word holds";
}

TEST_F(refused_changes, a_confirmation_that_tells_nothing_new_leaves_the_game_as_it_is_whether_or_not_it_has_a_body)
{
    for (const std::optional<state_node>& response : {std::optional<state_node>{}, std::optional(country_of(""))}) {
        SCOPED_TRACE(response ? "an empty body" : "no body");
        start();
        send_native("a", 1);
        send_native("b", 10);
        answer("a", true, response);
        wait(0);
        EXPECT_EQ(m_record, as_if_only("ab"));
        EXPECT_EQ(game().coins, 111);
        EXPECT_EQ(saved_object(901).get_number("x"), 2);
        EXPECT_THAT(take_steps(), ElementsAre("window a", "window b"));
        EXPECT_THAT(sent_names(), ElementsAre("a", "b"));
    }
}

TEST_F(refused_changes, an_answer_from_the_field_left_lands_beneath_the_commands_sent_since_and_leaves_this_field_alone)
{
    start();
    send_native("a", 1);
    // The player travels: the island's state arrives, with a post of the same id.
    load(R"("user_id": "1", "room_id": 3, "coins": 101, "level": 7)");
    place("post", R"({"id": 901})");
    send_native("b", 10);
    answer("a", true, country_of(R"("coins": 50, "field": {"object": [{"id": 901, "type": "post", "x": 9}]})"));
    wait(0);
    EXPECT_EQ(game().coins, 60) << "b stays on top of the answer's coins";
    EXPECT_EQ(saved_object(901).get_number("x"), 2) << "the island's post is as b left it";
    EXPECT_EQ(m_record, as_if_only("ab"));
    EXPECT_THAT(sent_names(), ElementsAre("a", "b"));
}

TEST_F(refused_changes, a_later_answer_that_came_first_holds_over_an_earlier_one)
{
    start();
    send_native("a", 1);
    send_native("b", 10);
    answer("b", true, country_of(R"("coins": 200)"));
    wait(0);
    answer("a", true, country_of(R"("coins": 50)"));
    wait(0);
    EXPECT_EQ(game().coins, 200);
    EXPECT_EQ(m_record, as_if_only("ab"));
}

/// A command held back by a commit delay goes out after a command processed after it: the server answers it as of
/// that one, whose coins its values hold already, whether it confirms the held one or refuses it. A command that never
/// goes out, processed between them, is the game's own: the answer knows nothing of it, and it stays on top.
TEST_F(refused_changes, the_values_a_held_command_is_answered_with_hold_over_the_commands_sent_before_it)
{
    processor().add_native_command("here", "", [](const command_params&, local_state& state, delegate_obj_info&) {
        state.coins += 1000;
        return cmd_local_processed_not_need_send;
    });
    struct answer_case {
        bool is_success;
        bool is_kept_here_between;
        amount coins;
    };
    for (const auto& [is_success, is_kept_here_between, coins] : {answer_case{true, false, 111},
             answer_case{false, false, 110}, answer_case{true, true, 111}, answer_case{false, true, 110}}) {
        SCOPED_TRACE(fmt::format("{}{}", is_success ? "confirmed" : "refused",
            is_kept_here_between ? ", one kept here alone between" : ""));
        start();
        schedule_held();
        if (is_kept_here_between)
            schedule(vorn_command::native("here"));
        send_native("b", 10);
        ASSERT_THAT(sent_names(), ElementsAre("b"));
        answer("b");
        wait(1000);
        ASSERT_THAT(sent_names(), ElementsAre("b", "held"));
        answer("held", is_success, country_of(fmt::format(R"("coins": {})", coins)));
        wait(0);
        EXPECT_EQ(game().coins, coins + (is_kept_here_between ? 1000 : 0));
        EXPECT_EQ(m_record, as_if_only("b")) << "b's own record stays as it ran";
    }
}

/// The answer to a command that went out before a held one knows nothing of the held one's change: that change stays
/// on top of its values, and stays once the held command is confirmed without values of its own.
TEST_F(refused_changes, a_held_commands_change_stays_on_the_answer_to_a_command_sent_before_it)
{
    start();
    schedule_held();
    send_native("b", 10);
    answer("b", true, country_of(R"("coins": 110)"));
    wait(0);
    EXPECT_EQ(game().coins, 111);
    EXPECT_EQ(m_record, as_if_only("b"));
    wait(1000);
    ASSERT_THAT(sent_names(), ElementsAre("b", "held"));
    answer("held");
    wait(0);
    EXPECT_EQ(game().coins, 111);
}

TEST_F(refused_changes, a_command_refused_as_it_ran_again_has_nothing_more_to_take_back_as_answers_land_beneath_it)
{
    start();
    const int level = game().level;
    send_native("a", 1);
    send_native("b", 10);
    send_native("c", 100, "b");
    answer("b", false);
    wait(0);
    ASSERT_TRUE(logged("refused c as it ran again: c needs b"));
    answer("a", true, country_of(R"("coins": 60)"));
    wait(0);
    answer("c", true);
    wait(0);
    EXPECT_EQ(game().coins, 60);
    EXPECT_EQ(m_record, as_if_only("a"));
    EXPECT_EQ(game().level, level) << "no counter loses what no command gave";
}

TEST_F(refused_changes, a_command_sent_nowhere_that_wrote_only_a_record_of_its_own_runs_again_after_a_refusal)
{
    start();
    // Like a manager's cache: nothing of the field or the country is marked, yet the record changed.
    processor().add_native_command("note", "", [this](const command_params&, local_state& state, delegate_obj_info&) {
        state.on_rollback([this, before = m_record] { m_record = before; });
        m_record += "n";
        return cmd_local_processed_not_need_send;
    });
    send_native("a", 1);
    schedule(vorn_command::native("note"));
    ASSERT_EQ(m_record, as_if_only("a") + "n");
    answer("a", false);
    wait(0);
    EXPECT_EQ(m_record, "n") << "the note stays, as in the game that never sent a";
    EXPECT_THAT(sent_names(), ElementsAre("a"));
}

TEST_F(refused_changes, the_answer_to_a_command_refused_here_holds_over_an_earlier_one_that_came_after_it)
{
    start();
    send_native("a", 1);
    send_native("b", 10);
    send_native("c", 100, "b");
    answer("b", false);
    wait(0);
    answer("c", true, country_of(R"("coins": 77)"));
    wait(0);
    answer("a", true, country_of(R"("coins": 60)"));
    wait(0);
    EXPECT_EQ(game().coins, 77) << "the server's last word holds";
    EXPECT_EQ(m_record, as_if_only("a"));
}

TEST_F(refused_changes, a_command_that_an_answer_brings_about_runs_once_on_top_of_the_later_commands)
{
    // An answer holding "bring" makes the game send "a" as it is read, as a feature that reacts to news would.
    m_engine.game_state().add_handler({"bringer", parse_order::features, {}, {}, [this](const state_node& response) {
                                           if (const state_node* country = response.find("country");
                                               country && country->get_number("bring", 0) > 0)
                                               send_native("a", 1);
                                       }});
    struct answer_case {
        bool is_success;
        std::string kept;
    };
    for (const answer_case& each : {answer_case{true, "bca"}, answer_case{false, "ca"}}) {
        SCOPED_TRACE(each.kept);
        start();
        send_native("b", 10);
        send_native("c", 100);
        answer("b", each.is_success, country_of(R"("bring": 1)"));
        wait(0);
        EXPECT_EQ(m_record, as_if_only(each.kept));
        EXPECT_EQ(game().coins, each.is_success ? 211 : 201);
        EXPECT_THAT(sent_names(), ElementsAre("b", "c", "a"));
        EXPECT_THAT(take_steps(), ElementsAre("window b", "window c", "window a"));

        answer("c");
        answer("a");
        wait(0);
        EXPECT_EQ(m_record, as_if_only(each.kept));
    }
}

TEST_F(refused_changes, what_shows_the_state_hears_of_a_refusal_once_with_the_later_commands_on_top)
{
    start();
    std::vector<std::string> heard;
    const lifetime listening;
    m_engine.notify_center().subscribe(listening, [&](const notification& event) {
        if (event.is(events::country_state_changed))
            heard.push_back(fmt::format("{} {}", m_record, game().coins));
    });
    send_native("a", 1);
    send_native("b", 10);
    wait(0);
    heard.clear();
    // The refusal brings the state from before its command, as the server has it.
    answer("a", false, country_of(R"("coins": 100)"));
    wait(0);
    EXPECT_THAT(heard, ElementsAre(as_if_only("b") + " 110"));
}

TEST_F(refused_changes, what_shows_a_record_that_an_answer_brought_anew_follows_that_record_after_a_refusal)
{
    // The post shows the record's length. "show" looks the post up before it keeps the record, so the take-back puts
    // the post back after it has left the record as the answer brought it.
    const auto shown = [this] { game().get_field().get_object_by_id(901)->position.x = count_of(m_record); };
    processor().add_native_command("show", "", [&](const command_params&, local_state& state, delegate_obj_info&) {
        game_object& post = *state.get_game_object_by_id(901);
        state.keep_unless_brought_anew(
            [this] { return m_record; }, [this](std::string before) { m_record = before; }, shown);
        m_record += "s";
        post.position.x = count_of(m_record);
        return field_changed(state, post);
    });
    for (const bool is_brought_anew : {false, true}) {
        SCOPED_TRACE(is_brought_anew);
        start();
        m_record = "ab";
        schedule(vorn_command::native("show"));
        if (is_brought_anew)
            m_record = "served";
        answer("show", false);
        wait(0);
        EXPECT_EQ(m_record, is_brought_anew ? "served" : "ab");
        EXPECT_EQ(saved_object(901).get_number("x"), is_brought_anew ? 6 : 0);
    }
}

TEST_F(refused_changes, a_timer_started_as_of_a_moment_behind_the_update_has_run_since_whether_it_runs_first_or_again)
{
    add_type("fountain", R"({"kind": "vorn_buff_object_base", "stage_length": 600000, "actions": 3})");
    const auto run_buff = [](std::optional<millis> as_of) {
        vorn_command command = vorn_command::native("run_buff", {{"item_id", 1000}});
        command.time_to_process = as_of;
        schedule(std::move(command));
    };
    // Still running; ending at the very update, which must not read as none running; and ended before it.
    for (const millis behind : {2500, 600000, 900000}) {
        SCOPED_TRACE(behind);
        start();
        place("fountain", R"({"id": 1000, "state": 2})");
        send_native("a", 1);
        run_buff({});
        wait(behind);
        answer("a", false);
        wait(0);
        const std::string run_again = saved_object(1000).to_json().dump();

        start();
        place("fountain", R"({"id": 1000, "state": 2})");
        wait(behind);
        run_buff(game().get_server_time_msec() - behind);
        wait(0);
        EXPECT_EQ(saved_object(1000).to_json().dump(), run_again);
        if (behind < 600000)
            EXPECT_EQ(saved_object(1000).get_integer("process_end"), 600000 - behind);
        else
            EXPECT_NE(saved_object(1000).get_integer("state"), object_state_working) << "the buff has ended";
    }
}

/// A clan's total that a command "raise" raises, and into which what comes from outside merges: the chat a larger
/// total, taken only when larger, and a member who joined; an HTTP answer a top list. What shows the total hears of
/// each change after a take-back or a change from outside.
class outside_changes : public refused_changes {
protected:
    outside_changes()
    {
        processor().add_native_command(
            "raise", "by=N", [this](const command_params& params, local_state&, delegate_obj_info&) {
                keep_clan();
                m_total += params.integer("by");
                game().journal().on_commit(noting("window raise"));
                return cmd_local_processed_need_send;
            });
    }

    void keep_clan()
    {
        game().journal().on_rollback([this, total = m_total, members = m_members, top = m_top] {
            m_total = total;
            m_members = members;
            m_top = top;
            announce();
        });
    }

    void announce()
    {
        game().journal().announce("clan", [this] { noting("show " + to_text(m_total))(); });
    }

    void chat(amount total, std::string member)
    {
        processor().land_outside("chat", [this, total, member] {
            keep_clan();
            m_members.push_back(member);
            if (total > m_total)
                m_total = total;
            announce();
            // What cannot be taken back happens once.
            game().journal().on_commit(noting("chat line " + member));
        });
    }

    void http_top(std::string top)
    {
        processor().land_outside("http", [this, top] {
            keep_clan();
            m_top = top;
        });
    }

    amount m_total = 0;
    std::vector<std::string> m_members;
    std::string m_top;
};

TEST_F(outside_changes, what_came_from_outside_while_a_command_was_unanswered_plays_again_on_top_of_its_refusal)
{
    struct merge_case {
        amount before, raised_by, chat_total, after;
    };
    // The chat's total is taken against what the game would hold had the command never been sent.
    const merge_case cases[] = {{120, 30, 180, 180}, {380, 20, 395, 395}, {120, 30, 100, 120}};
    for (const merge_case& each : cases) {
        SCOPED_TRACE(each.chat_total);
        start();
        m_total = each.before;
        m_members = {"1001"};
        m_top.clear();
        schedule(vorn_command::native("raise", {{"by", each.raised_by}}));
        send_native("b", 10);
        chat(each.chat_total, "5005");
        http_top("top of 3");
        // The answer of a command sent behind the refused one is the server's word, and stays too.
        answer("b", true, country_of(R"("coins": 77)"));
        wait(0);
        take_steps();
        answer("raise", false);
        wait(0);
        EXPECT_EQ(m_total, each.after);
        EXPECT_THAT(m_members, ElementsAre("1001", "5005")) << "the newcomer is listed once";
        EXPECT_EQ(m_top, "top of 3");
        EXPECT_EQ(game().coins, 77);
        EXPECT_EQ(m_record, as_if_only("b"));
        EXPECT_THAT(take_steps(), ElementsAre("show " + to_text(each.after)))
            << "what shows the clan follows it once, and the chat's line is not played again";
        EXPECT_THAT(sent_names(), ElementsAre("raise", "b"));
    }
}

TEST_F(outside_changes, a_confirmed_command_counts_nothing_twice_of_what_came_after_it)
{
    start();
    m_total = 120;
    schedule(vorn_command::native("raise", {{"by", 30}}));
    chat(180, "5005");
    EXPECT_EQ(m_total, 180);
    EXPECT_THAT(take_steps(), ElementsAre("window raise", "chat line 5005", "show 180"));
    answer("raise", true, country_of(R"("coins": 60)"));
    wait(0);
    EXPECT_EQ(m_total, 180);
    EXPECT_THAT(m_members, ElementsAre("5005"));
    EXPECT_EQ(game().coins, 60);
    EXPECT_THAT(take_steps(), ElementsAre("show 180"));

    // With no command unanswered, nothing is kept to play again.
    chat(200, "6006");
    EXPECT_EQ(m_total, 200);
    EXPECT_THAT(take_steps(), ElementsAre("chat line 6006", "show 200"));
}

/// A removal from the clan claims the reward that is still unclaimed here, as a feature that hears the chat would.
TEST_F(outside_changes, what_a_change_from_outside_schedules_anew_as_it_plays_again_goes_out_once)
{
    bool claimed = false;
    processor().add_native_command("claim", "", [&claimed](const command_params&, local_state&, delegate_obj_info&) {
        game().journal().on_rollback([&claimed, was = claimed] { claimed = was; });
        claimed = true;
        return cmd_local_processed_need_send;
    });
    const auto removal = [this, &claimed](std::string member) {
        processor().land_outside("chat", [this, &claimed, member] {
            keep_clan();
            std::erase(m_members, member);
            if (!claimed)
                schedule(vorn_command::native("claim"));
        });
    };

    // Claimed by a command in flight as the removal came: the claim's refusal leaves the reward unclaimed, and the
    // removal, played again, claims it.
    start();
    m_members = {"1001", "5005"};
    send_native("a", 1);
    schedule(vorn_command::native("claim"));
    removal("5005");
    EXPECT_THAT(sent_names(), ElementsAre("a", "claim"));
    answer("claim", false);
    wait(0);
    EXPECT_TRUE(claimed);
    EXPECT_THAT(sent_names(), ElementsAre("a", "claim", "claim"));
    // Played again behind a later refusal, the removal schedules that claim once more: it has gone out already.
    answer("a", false);
    wait(0);
    EXPECT_TRUE(claimed);
    EXPECT_THAT(m_members, ElementsAre("1001"));
    EXPECT_THAT(sent_names(), ElementsAre("a", "claim", "claim"));
    answer("claim");
    wait(0);
    EXPECT_TRUE(claimed);

    // Unclaimed as the removal came: it claimed then, and playing again behind a refusal it claims again, which is the
    // same claim.
    start();
    claimed = false;
    m_members = {"1001", "5005"};
    send_native("a", 1);
    removal("5005");
    EXPECT_THAT(sent_names(), ElementsAre("a", "claim"));
    answer("a", false);
    wait(0);
    EXPECT_TRUE(claimed);
    EXPECT_THAT(sent_names(), ElementsAre("a", "claim"));
}

/// A change from outside that asks, a second on, for the news of the clan it changed: playing again behind a refusal
/// it asks once more for the same news, which has been asked for already.
TEST_F(outside_changes, what_a_change_from_outside_schedules_for_later_goes_out_once_when_it_plays_again)
{
    processor().add_native_command("news", "", [](const command_params&, local_state&, delegate_obj_info&) {
        return cmd_local_processed_need_send;
    });
    start();
    m_members = {"1001", "5005"};
    send_native("a", 1);
    processor().land_outside("chat", [this] {
        keep_clan();
        std::erase(m_members, std::string("5005"));
        processor().schedule(vorn_command::native("news"), 1000);
    });
    answer("a", false);
    wait(0);
    EXPECT_THAT(m_members, ElementsAre("1001"));
    wait(1000);
    wait(0);
    EXPECT_THAT(sent_names(), ElementsAre("a", "news"));
    wait(2000);
    EXPECT_THAT(sent_names(), ElementsAre("a", "news"));
}

/// A claim that a chat's removal makes only as it plays again, behind a refused command that time's passing sent, is
/// the chat's, as it would have been had that command never gone out: the player's, not time's.
TEST_F(outside_changes, what_a_change_from_outside_schedules_anew_is_sent_as_the_change_came)
{
    processor().add_native_command("claim", "", [](const command_params&, local_state&, delegate_obj_info&) {
        return cmd_local_processed_need_send;
    });
    start();
    bool claimed = false;
    processor().add_native_command("take", "", [&claimed](const command_params&, local_state&, delegate_obj_info&) {
        game().journal().on_rollback([&claimed, was = claimed] { claimed = was; });
        claimed = true;
        return cmd_local_processed_need_send;
    });
    m_members = {"1001", "5005"};
    {
        const time_passing ticking(framework(), true);
        schedule(vorn_command::native("take"));
    }
    processor().land_outside("chat", [this, &claimed] {
        keep_clan();
        std::erase(m_members, std::string("5005"));
        if (!claimed)
            schedule(vorn_command::native("claim"));
    });
    ASSERT_TRUE(processor().is_sent_as_time_passed(last_sent("take").serial));
    answer("take", false);
    wait(0);
    ASSERT_THAT(sent_names(), ElementsAre("take", "claim"));
    EXPECT_FALSE(processor().is_sent_as_time_passed(last_sent("claim").serial));
}

/// A chime that rings for 1000 and then rests; each tick pays 10 coins and goes to the server, which hears of ticks.
/// One that tolls, once its tick holds, counts the toll, notes it from outside a command and sends "toll".
class chime_class : public scriptable_game_object {
public:
    explicit chime_class(kept_record<int>* tolls, std::vector<millis>* tolled_as_of = nullptr)
        : m_tolls(tolls), m_tolled_as_of(tolled_as_of)
    {
    }

    std::optional<object_next_state> get_object_next_state(vorn_object_state state) override
    {
        return state == object_state_working ? object_next_state{object_state_standby, 4000}
                                             : object_next_state{object_state_working, 4000};
    }
    bool local_proc_tick(const command_params& params, local_state& state, delegate_obj_info& services) override
    {
        state.coins += 10;
        if (m_tolls)
            game().journal().on_commit([tolls = m_tolls, tolled_as_of = m_tolled_as_of] {
                ++tolls->write();
                tolled_as_of->push_back(game().get_update_timestamp());
                framework().cmd_processor().land_outside("the chime's toll", [] {});
                schedule(vorn_command::native("toll"));
            });
        return scriptable_game_object::local_proc_tick(params, state, services);
    }
    bool need_send_command(vorn_server_cmd_type) override { return true; }

private:
    kept_record<int>* m_tolls;
    std::vector<millis>* m_tolled_as_of;
};

/// What the game did by itself behind a refused command and first plays as the refusal lands.
class late_plays : public bare_game {
protected:
    late_plays()
    {
        add_type("chime", R"({"object_class": "chime_class"})");
        add_type("tolling_chime", R"({"object_class": "tolling_chime_class"})");
        m_engine.object_classes().add_class<chime_class>("chime_class", nullptr);
        m_engine.object_classes().add_class<chime_class>("tolling_chime_class", &m_tolls, &m_tolled_as_of);
        processor().add_native_command(
            "toll", "", [](const command_params&, local_state&, delegate_obj_info&) { return cmd_local_processed; });
        processor().sends_ticks = true;
        load(
            R"("user_id": "1", "coins": 100, "field": {"object": [{"id": 7, "type": "chime", "state": 3, "process_end": 1000}]})");
    }
    ~late_plays() override { processor().sends_ticks = false; }

    void on_outside_write(std::string_view source, bool is_done) override
    {
        if (!is_done)
            m_outside.push_back(
                fmt::format("{} {}", source, framework().is_time_passing() ? "as time passed" : "for the player"));
    }

    /// The server answers the command that waits in that place among those unanswered, oldest first.
    void answer_nth(std::size_t nth, bool is_success, std::optional<state_node> response = {})
    {
        const wire_command command = m_unanswered.at(nth);
        m_unanswered.erase(m_unanswered.begin() + static_cast<std::ptrdiff_t>(nth));
        processor().on_answer({command.serial, is_success, std::move(response)});
    }

    /// A command pays a coin; another stops the chime before its end and a third comes after the end, paying 5. The
    /// server refuses the second, so the chime's tick, which the take-back brings about, plays as of its end before
    /// the third and goes out after them.
    void tick_late()
    {
        wait(200);
        run([](local_state& state) { state.coins += 1; });
        wait(300);
        run([](local_state& state) {
            game_object& chime = *state.get_game_object_by_id(7);
            chime.object_state = object_state_standby;
            chime.process_end = 0;
        });
        wait(1000);
        run([](local_state& state) { state.coins += 5; });
        answer_nth(1, false);
        wait(0);
        ASSERT_EQ(game().coins, 116);
    }

    std::vector<std::string> m_outside;
    kept_record<int> m_tolls{"the chime's tolls"};
    std::vector<millis> m_tolled_as_of;
};

/// A tick that goes out late is a command of its own: the server's refusal of it takes back its coins and leaves the
/// chime as the server holds it, while the command before which it played keeps its own; that command's refusal
/// takes back its own coins alone, and the tick, which the server has, is not sent again; the refusal of a command
/// before both plays the tick again beneath the other, once.
TEST_F(late_plays, a_tick_sent_late_is_taken_back_by_its_own_refusal_alone)
{
    struct refusal_case {
        std::string_view refused;
        std::size_t waits_at; ///< Among the first command, the one after the tick's end, and the tick.
        amount coins;
        vorn_object_state chime;
    };
    for (const auto& [refused, waits_at, coins, chime] : {refusal_case{"the tick", 2, 106, object_state_working},
             refusal_case{"the command after", 1, 111, object_state_standby},
             refusal_case{"the first command", 0, 115, object_state_standby}}) {
        SCOPED_TRACE(refused);
        m_sent.clear();
        m_unanswered.clear();
        load(
            R"("user_id": "1", "coins": 100, "field": {"object": [{"id": 7, "type": "chime", "state": 3, "process_end": 1000}]})");
        tick_late();
        ASSERT_THAT(sent_names(), ElementsAre("trial", "trial", "trial", "tick"));
        answer_nth(waits_at, false,
            waits_at == 2
                ? std::optional(country_of(R"("field": {"object": [{"id": 7, "state": 3, "process_end": 2000}]})"))
                : std::nullopt);
        wait(0);
        EXPECT_EQ(game().coins, coins);
        EXPECT_EQ(find_object(7)->object_state, chime);
        EXPECT_THAT(sent_names(), ElementsAre("trial", "trial", "trial", "tick")) << "nothing goes out again";
        answer_all();
        wait(0);
        EXPECT_EQ(game().coins, coins);
    }
}

/// Refused with nothing brought anew, a tick sent late leaves the chime due as it was: the command that it played
/// before, run again, finds it so and plays it as it did the first time, sent once more.
TEST_F(late_plays, a_tick_sent_late_that_the_server_refuses_goes_out_again_where_it_comes_due_again)
{
    tick_late();
    answer_nth(2, false);
    wait(0);
    EXPECT_THAT(sent_names(), ElementsAre("trial", "trial", "trial", "tick", "tick"));
    EXPECT_EQ(game().coins, 116);
    answer_all();
    wait(0);
    EXPECT_EQ(game().coins, 116);
}

/// The server answers a tick sent late after the commands sent before it, whichever stand behind it in the journal:
/// the values of its answer are the server's after those too, and stay as they are.
TEST_F(late_plays, the_values_a_late_tick_is_answered_with_hold_over_the_commands_sent_before_it)
{
    struct answer_case {
        bool is_success;
        std::string_view values;
        amount coins;
    };
    for (const auto& [is_success, values, coins] : {answer_case{true, R"("coins": 116)", 116},
             answer_case{
                 false, R"("coins": 106, "field": {"object": [{"id": 7, "state": 3, "process_end": 2000}]})", 106}}) {
        SCOPED_TRACE(is_success ? "confirmed" : "refused");
        m_unanswered.clear();
        load(
            R"("user_id": "1", "coins": 100, "field": {"object": [{"id": 7, "type": "chime", "state": 3, "process_end": 1000}]})");
        tick_late();
        answer_nth(0, true);
        answer_nth(0, true);
        wait(0);
        answer_nth(0, is_success, country_of(values));
        wait(0);
        EXPECT_EQ(game().coins, coins);
    }
}

/// A command released from its delay in the turn that the chime's tick comes in stands before the tick in the
/// journal, though its moment lies after the chime's end. Once the server has answered the tick, the refusal of a
/// command before them both finds the tick among the entries kept all the same, and does not play it a second time.
TEST_F(late_plays, a_tick_answered_already_is_no_first_play_behind_a_refusal)
{
    processor().add_native_command(
        "later", "", [](const command_params&, local_state&, delegate_obj_info&) { return cmd_local_processed; });
    wait(200);
    run([](local_state& state) { state.coins += 1; });
    processor().schedule(vorn_command::native("later"), 1000);
    wait(1500);
    ASSERT_THAT(sent_names(), ElementsAre("trial", "later", "tick"));
    answer("tick");
    wait(0);
    answer("trial", false);
    wait(0);
    EXPECT_THAT(sent_names(), ElementsAre("trial", "later", "tick")) << "the tick is not sent again";
    EXPECT_EQ(game().coins, 110);
    // The tick is the server's: the refusal of the command before which it stands takes nothing of it.
    answer("later", false);
    wait(0);
    EXPECT_EQ(game().coins, 110);
    EXPECT_EQ(find_object(7)->object_state, object_state_standby);
    EXPECT_THAT(sent_names(), ElementsAre("trial", "later", "tick"));
}

/// A timed handler that plays as of its end behind a refusal and schedules a command with a delay: the delay counts
/// from that end, as it would have in its turn, and where that moment has passed by the landing the command runs at
/// once, as of it, before the commands run again that came after it. A refusal of a command before them all, which
/// plays the handler again, leaves one ring.
TEST_F(late_plays, a_delay_that_a_handler_plays_as_of_its_end_counts_from_that_end)
{
    struct landing_case {
        millis landing;
        /// When the server refuses the first command too, if it does.
        std::optional<millis> first_refused_at;
    };
    for (const auto& [landing, first_refused_at] : {landing_case{4500, {}}, landing_case{4500, 4600},
             landing_case{4500, 5100}, landing_case{6000, {}}, landing_case{6000, 6100}}) {
        SCOPED_TRACE(fmt::format("landing at {}, the first refused at {}", landing, first_refused_at.value_or(0)));
        m_unanswered.clear();
        load(R"("user_id": "1", "coins": 100)");
        processor().rebase_timers();
        const millis start = game().get_server_time_msec();
        kept_record<timed_wait> bell("the bell", aged{&timed_wait::age_of}, std::optional<millis>(3000));
        kept_record<int> rings("rings");
        std::vector<millis> rung;
        // In steps that meet the ring's moment, as the game's turns do.
        const auto wait_until = [&](millis moment) {
            if (const millis now = game().get_server_time_msec() - start; now < 5000 && moment > 5000)
                wait(5000 - now);
            wait(moment - (game().get_server_time_msec() - start));
        };
        processor().add_native_command("silence", "", [&](const command_params&, local_state&, delegate_obj_info&) {
            bell.set(std::nullopt);
            return cmd_local_processed_not_need_send;
        });
        processor().add_native_command("ring", "", [&](const command_params&, local_state& state, delegate_obj_info&) {
            ++rings.write();
            rung.push_back(state.get_processing_time_ms() - start);
            return cmd_local_processed_not_need_send;
        });
        processor().add_lua_handler("bell",
            {
                .get_process_end = [&] { return bell->process_end(); },
                .process_end_update = [&](millis delta) { bell.write().age(delta); },
                .run_tick_command =
                    [&](millis) {
                        processor().schedule(vorn_command::native("silence"));
                        processor().schedule(vorn_command::native("ring"), 2000);
                    },
            });
        wait(500);
        run([](local_state& state) { state.coins += 1; });
        wait(500);
        run([&](local_state&) { bell.set(std::optional<millis>(10'000)); });
        wait(3000);
        run([](local_state&) {});
        // A command just before the landing finds the ring that its wait brought before it.
        std::vector<std::size_t> heard;
        wait(landing - 4010);
        run([&](local_state&) { heard.push_back(rung.size()); });
        wait(10);
        answer_nth(1, false);
        wait(0);
        EXPECT_THAT(heard, ElementsAre(0, landing < 5000 ? 0 : 1));
        if (first_refused_at) {
            wait_until(*first_refused_at);
            answer_nth(0, false);
            wait(0);
        }
        const millis now = game().get_server_time_msec() - start;
        if (now < 5000) {
            wait(5000 - now - 1);
            EXPECT_THAT(rung, IsEmpty());
            wait(1);
        }
        EXPECT_EQ(rung.empty() ? 0 : rung.front(), 5000);
        EXPECT_EQ(*rings, 1);
        answer_all();
        wait(0);
        EXPECT_EQ(*rings, 1);
        processor().add_lua_handler("bell", {});
    }
}

/// A command that waited out a delay is processed as of the moment its wait ended, however late the turn that
/// releases it: run again behind a refusal it counts from there too, and finds the chime, whose end came after that
/// moment, still working, as its first run did.
TEST_F(late_plays, a_delayed_command_counts_as_of_the_end_of_its_wait)
{
    const millis start = game().get_server_time_msec();
    std::vector<std::pair<millis, vorn_object_state>> looked;
    processor().add_native_command("look", "", [&](const command_params&, local_state& state, delegate_obj_info&) {
        looked.emplace_back(state.get_processing_time_ms() - start, state.get_game_object_by_id(7)->object_state);
        return cmd_local_processed;
    });
    const vorn_object_state working = find_object(7)->object_state;
    wait(200);
    run([](local_state& state) { state.coins += 1; });
    processor().schedule(vorn_command::native("look"), 600);
    wait(1300);
    ASSERT_THAT(sent_names(), ElementsAre("trial", "look", "tick"));
    answer("trial", false);
    wait(0);
    EXPECT_THAT(looked, ElementsAre(std::pair(800, working), std::pair(800, working)));
    EXPECT_EQ(game().coins, 110);
}

/// A bell whose ring its rules refuse while it is disarmed: its handler plays in its turn and makes nothing. The
/// refusal of the command that disarmed it leaves the game that never disarmed it, where the bell rang as of its end,
/// before the command that came after that end.
TEST_F(late_plays, a_handler_that_made_nothing_in_its_turn_plays_again_behind_a_refusal)
{
    load(R"("user_id": "1", "coins": 100)");
    processor().rebase_timers();
    const millis start = game().get_server_time_msec();
    kept_record<timed_wait> bell("the bell", aged{&timed_wait::age_of}, std::optional<millis>(3000));
    kept_record<bool> armed("armed", true);
    std::vector<millis> rung;
    processor().add_native_command("ring", "", [&](const command_params&, local_state& state, delegate_obj_info&) {
        if (!*armed)
            fail("the bell is disarmed");
        bell.set(std::nullopt);
        rung.push_back(state.get_processing_time_ms() - start);
        return cmd_local_processed_not_need_send;
    });
    processor().add_lua_handler("bell",
        {
            .get_process_end = [&] { return bell->process_end(); },
            .process_end_update = [&](millis delta) { bell.write().age(delta); },
            .run_tick_command = [&](millis) { processor().schedule(vorn_command::native("ring")); },
        });
    wait(500);
    run([&](local_state&) { armed.set(false); });
    wait(2500);
    wait(500);
    ASSERT_THAT(rung, IsEmpty());
    std::vector<std::size_t> heard;
    run([&](local_state&) { heard.push_back(rung.size()); });
    wait(500);
    answer("trial", false);
    wait(0);
    EXPECT_THAT(heard, ElementsAre(0, 1)) << "the command after the bell's end finds it rung";
    EXPECT_THAT(rung, ElementsAre(3000));
    answer_all();
    wait(0);
    EXPECT_THAT(rung, ElementsAre(3000));
    processor().add_lua_handler("bell", {});
}

/// What a tick first played as a refusal lands does once it holds happens as in its turn: within the rules' door, as
/// time passes, with what it sends going out after the tick itself.
TEST_F(late_plays, what_waits_for_a_late_tick_to_hold_runs_as_the_tick_would_in_its_turn)
{
    load(
        R"("user_id": "1", "coins": 100, "field": {"object": [{"id": 7, "type": "tolling_chime", "state": 3, "process_end": 1000}]})");
    const millis chime_ends = game().get_update_timestamp() + 1000;
    tick_late();
    EXPECT_THAT(sent_names(), ElementsAre("trial", "trial", "trial", "tick", "toll"));
    EXPECT_THAT(m_tolled_as_of, ElementsAre(chime_ends)) << "the toll counts from the chime's end";
    EXPECT_THAT(m_outside, ElementsAre("the chime's toll as time passed"));
    EXPECT_EQ(*m_tolls, 1);
    EXPECT_TRUE(processor().is_sent_as_time_passed(last_sent("toll").serial));
    answer_all();
    wait(0);
}

} // namespace
} // namespace city
