/*
 * Checks what becomes of records that a command changed ahead of the server's answer, once that
 * answer refuses it or other writes have come in between. The fixture registers native commands
 * that write a tally and a member map, and schedule runs them on the local state at once. A test
 * may then bring a server value through a journal_door, or a change from outside through
 * land_outside, before answer and wait(0) settle the outcome. A write that takes none of these
 * ways while a command is unanswered counts as a fault, gathered in m_faults.
 */
#include "engine/bare_game.h"
#include "engine/model/journal.h"
#include "engine/model/kept_record.h"

namespace city {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// A clan's total, and a booster's end that counts from the last update.
struct tally {
    amount total = 0;
    millis ends = 0;

    bool operator==(const tally&) const = default;
};

/// "raise" adds 5 to the tally and, as a drop hook would in a transaction of its own, stops its countdown; "join"
/// and "leave" write one member of the clan's list, named by "member". What the server brings is written as an
/// answer's parser writes it, through the answer's door.
class kept_records : public bare_game {
protected:
    kept_records()
    {
        processor().add_native_command("raise", "", [this](const command_params&, local_state&, delegate_obj_info&) {
            // The total is written outside the inner transaction and the countdown inside it, so a
            // refusal has to undo both: {10, 60000} turns into {15, 0} and has to come back whole.
            m_tally->write().total += 5;
            transaction inner(game());
            m_tally->write().ends = 0;
            inner.commit();
            return cmd_local_processed_need_send;
        });
        processor().add_native_command(
            "join", "member=ID", [this](const command_params& params, local_state&, delegate_obj_info&) {
                // A member not yet in the map starts from 0, so a first join leaves it at 1.
                m_members.write(params.text("member")) += 1;
                return cmd_local_processed_need_send;
            });
        processor().add_native_command(
            "leave", "member=ID", [this](const command_params& params, local_state&, delegate_obj_info&) {
                m_members.erase(params.text("member"));
                return cmd_local_processed_need_send;
            });
        load(R"("user_id": "1")");
    }

    void from_server(const callback& write)
    {
        const journal_door door(game(), allowed_writer::answer);
        write();
    }

    std::optional<kept_record<tally>> m_tally;
    kept_map<std::string, int> m_members{"clan members", unless_brought_anew{}};
};

TEST_F(kept_records, each_kind_brings_its_record_back_as_it_says)
{
    struct kind_case {
        std::string kind;
        std::function<kept_record<tally>()> declare;
        std::optional<amount> brought;
        tally back;
    };
    // Keeps what the server added since the command and drops the command's own part: 10 before,
    // 15 after and 115 now give 10 + 115 - 15 = 110.
    const auto merged = [](const tally& before, const tally& after, const tally& now) {
        return std::optional(tally{before.total + now.total - after.total, before.ends});
    };
    // The floor of 1 keeps a countdown that ran out meanwhile apart from 0, the value that "raise"
    // writes to stop it. Here 60000 - 20000 leaves 40000.
    const auto aging = [](tally& kept, millis passed) { kept.ends = std::max<millis>(kept.ends - passed, 1); };
    const auto declared = [](auto kind) {
        return [kind] { return kept_record<tally>("tally", kind, tally{10, 60'000}); };
    };
    // The brought value replaces only the total. "Brought anew" therefore ends with {100, 0}: the
    // record is left alone once the server wrote to it, and the countdown is still the 0 from
    // "raise".
    const kind_case cases[] = {
        {"as it was", declared(as_it_was{}), std::nullopt, {10, 60'000}},
        {"as it was, over the answer", declared(as_it_was{}), 100, {10, 60'000}},
        {"unless brought anew", declared(unless_brought_anew{}), std::nullopt, {10, 60'000}},
        {"brought anew", declared(unless_brought_anew{}), 100, {100, 0}},
        {"beneath answers", declared(beneath_answers{merged}), 115, {110, 60'000}},
        {"aged", declared(aged{aging}), std::nullopt, {10, 40'000}},
    };
    for (const kind_case& each : cases) {
        SCOPED_TRACE(each.kind);
        m_tally.emplace(each.declare());
        schedule(vorn_command::native("raise"));
        EXPECT_EQ(**m_tally, (tally{15, 0}));
        if (each.brought)
            from_server([&] { m_tally->write().total = *each.brought; });
        // The update moves on, as the next command's processing moves it: what counts from it has run meanwhile.
        wait(20'000);
        processor().rebase_timers();
        answer("raise", false);
        wait(0);
        EXPECT_EQ(**m_tally, each.back);
    }
}

// With 1 everywhere at first, two joins make 1001 and 2002 both 2; refusing the first returns 1001
// to 1 while 2002 keeps its 2. If the server sets 2002 to 7 in between, the accepted join counts
// on top of it and gives 8.
TEST_F(kept_records, a_refusal_takes_back_only_the_members_that_its_command_wrote)
{
    struct grain_case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> commands;
        bool brings_2002;
        std::map<std::string, int, std::less<>> kept;
    };
    const grain_case cases[] = {
        {"two members", {{"join", "1001"}, {"join", "2002"}}, false, {{"1001", 1}, {"2002", 2}, {"3003", 1}}},
        {"one brought anew", {{"join", "1001"}, {"join", "2002"}}, true, {{"1001", 1}, {"2002", 8}, {"3003", 1}}},
        {"an erasure", {{"leave", "3003"}, {"join", "4004"}}, false,
            {{"1001", 1}, {"2002", 1}, {"3003", 1}, {"4004", 1}}},
        {"an insertion", {{"join", "4004"}, {"leave", "3003"}}, false, {{"1001", 1}, {"2002", 1}}},
    };
    for (const grain_case& each : cases) {
        SCOPED_TRACE(each.name);
        from_server([&] { m_members.assign({{"1001", 1}, {"2002", 1}, {"3003", 1}}); });
        for (const auto& [name, member] : each.commands)
            schedule(vorn_command::native(name, {{"member", member}}));
        if (each.brings_2002)
            from_server([&] { m_members.set("2002", 7); });
        // Some cases schedule "join" twice, so the name alone does not tell the commands apart;
        // the earlier one is answered first and gets the refusal.
        answer(each.commands.front().first, false);
        answer(each.commands.back().first, true);
        wait(0);
        EXPECT_EQ(m_members.all(), each.kept);
    }
}

TEST_F(kept_records, a_write_around_the_door_while_a_command_is_unanswered_is_a_fault_naming_the_record_and_its_place)
{
    m_tally.emplace("tally", unless_brought_anew{}, tally{10, 0});
    schedule(vorn_command::native("raise"));
    processor().land_outside("chat", [&] { m_tally->write().total += 1; });
    EXPECT_TRUE(m_faults.empty()) << "a change from outside comes through the door";

    // The expected fault names the line of the write, so the write must stay directly beneath this
    // one; even a comment between them would shift the number.
    const int line = __LINE__ + 1;
    m_tally->write().total = 40;
    EXPECT_TRUE(take_fault(fmt::format("tally written around the journal's door at {}:{}",
        "tests/engine/model/kept_record_test.cpp", line)))
        << testing::PrintToString(m_faults);
    m_members.write("5005", code_place{});
    EXPECT_TRUE(take_fault("clan members written around the journal's door"));

    // What went around the door stays: no take-back puts an older copy over it, and the chat plays again on top.
    answer("raise", false);
    wait(0);
    // The total went from 15 to 16 with the chat and to 40 with the direct write; the refusal
    // keeps the 40 and the chat adds its 1 again.
    EXPECT_EQ(m_tally->get().total, 41);
    EXPECT_TRUE(m_members.contains("5005"));

    // With nothing unanswered, a write is simply final.
    m_tally->write().total = 3;
    m_members.erase("5005");
    EXPECT_TRUE(m_faults.empty());
    EXPECT_EQ(m_tally->get().total, 3);
}

TEST_F(kept_records, each_record_that_changed_is_announced_though_another_has_its_name)
{
    int first_heard = 0;
    int second_heard = 0;
    kept_record<int> first{"tally", 0, {.announce = [&] { ++first_heard; }}};
    kept_record<int> second{"tally", 0, {.announce = [&] { ++second_heard; }}};
    processor().add_native_command("count", "", [&](const command_params&, local_state&, delegate_obj_info&) {
        first.write() += 1;
        second.write() += 1;
        return cmd_local_processed_need_send;
    });
    schedule(vorn_command::native("count"));
    answer("count", false);
    wait(0);
    EXPECT_EQ(*first, 0);
    EXPECT_EQ(*second, 0);
    // One call in total, so the command's own write was not announced, only its take-back.
    EXPECT_EQ(first_heard, 1) << "taken back";
    EXPECT_EQ(second_heard, 1) << "taken back";

    processor().land_outside("chat", [&] {
        first.set(4);
        second.set(4);
        first.set(5);
    });
    EXPECT_EQ(first_heard, 2) << "changed from outside, once however often";
    EXPECT_EQ(second_heard, 2) << "changed from outside";

    // A window drawn from two records, and announced by its name as well, draws once.
    int drawn = 0;
    // Two changed records and a direct announcement of "board" in one landing are three causes for
    // a single drawing.
    const record_follows in_board{.announce = [&] { ++drawn; }, .shown_in = "board"};
    kept_record<int> scores{"scores", 0, in_board};
    kept_map<std::string, int> places{"places", as_it_was{}, in_board};
    processor().land_outside("chat", [&] {
        scores.set(1);
        places.set("1001", 1);
        game().journal().announce("board", [&] { ++drawn; });
    });
    EXPECT_EQ(drawn, 1);
}

TEST_F(kept_records, a_trial_that_is_always_rolled_back_leaves_no_trace)
{
    m_tally.emplace("tally", tally{10, 60'000});
    from_server([&] { m_members.assign({{"1001", 1}, {"3003", 1}}); });
    schedule(vorn_command::native("join", {{"member", "1001"}}));
    {
        // Declared before the transaction and so destroyed after it: the rollback at the end of
        // the scope still happens with the door open.
        const journal_door door(game(), allowed_writer::rules);
        transaction trial(game());
        m_tally->write().total = 99;
        m_members.erase("3003");
        m_members.write("4004") = 5;
        // The unanswered join has already made this member 2. The rollback must return it to 2,
        // not to 1, and leave the join's own take-back intact, which later brings it to 1.
        m_members.write("1001") = 8;
    }
    EXPECT_EQ(**m_tally, (tally{10, 60'000}));
    EXPECT_THAT(m_members.all(), ElementsAre(Pair("1001", 2), Pair("3003", 1)));
    answer("join", false);
    wait(0);
    EXPECT_THAT(m_members.all(), ElementsAre(Pair("1001", 1), Pair("3003", 1)));
    EXPECT_TRUE(m_faults.empty());
}

} // namespace
} // namespace city
