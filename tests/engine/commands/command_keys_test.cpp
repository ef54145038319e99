/*
 * Checks how the keys that a command declares are parsed and then enforced. The first tests take
 * the parsed declaration, the value forms and the index kind alone. The later ones schedule
 * commands through the processor, where each value must first fit its form, then name a record of
 * its key's kind, before the rules run. What happened is read from the fixture's records: the last
 * refusal, the steps that the rules note, the commands sent and the coins.
 */
#include "engine/bare_game.h"

namespace city {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Square brackets make a key optional, so klass and the family are not among the required ones.
// Only user_id, klass and goal carry a mark after the colon, hence three marks, and the text must
// come back from describe unchanged.
TEST(command_keys, a_mark_says_what_a_key_names_and_leaves_the_key_and_its_value_as_they_are)
{
    const command_keys keys(
        "user_id=ID:player [klass=TYPE:item_type] goal=N:goal_index... [{station_cargo}=N] note=TEXT");
    EXPECT_THAT(keys.required(), ElementsAre("user_id", "goal", "note"));
    EXPECT_TRUE(keys.declares("klass"));
    EXPECT_EQ(keys.kind_of("user_id"), "player");
    EXPECT_EQ(keys.kind_of("klass"), "item_type");
    EXPECT_EQ(keys.kind_of("goal"), "goal_index");
    EXPECT_EQ(keys.kind_of("note"), "");
    EXPECT_EQ(keys.marks().size(), 3u);
    EXPECT_EQ(keys.describe(),
        "user_id=ID:player [klass=TYPE:item_type] goal=N:goal_index... [{station_cargo}=N] "
        "note=TEXT");

    // In turn: an empty kind, a kind with a capital, two marks on one key, a mark on a family, a
    // mark on the key's side of the equals sign, and a key declared twice.
    for (const std::string_view wrong : {"user_id=ID:", "user_id=ID:Player", "user_id=ID:a:b", "{station_cargo}=N:x",
             "user_id:player=ID", "user_id=ID:player user_id=ID:own_clan"})
        EXPECT_THROW(command_keys{wrong}, error) << wrong;
}

TEST(command_keys, a_value_takes_the_form_that_its_key_declares)
{
    // Each row holds a form, values it takes and values it refuses. 4294967298 is 2^32 + 2, so a
    // number must not be cut to 32 bits, and 18446744073709551616 is 2^64, which is refused. A
    // form looks at the spelling and not just the amount: 2.0 and 1e3 are no whole numbers here.
    const std::tuple<std::string_view, std::vector<std::string_view>, std::vector<std::string_view>> forms[] = {
        {"N", {"0", "7", "4294967298"}, {"-1", "2.5", "2.0", "1e3", "lots", "", "18446744073709551616"}},
        {"ID", {"0", "1001"}, {"-1001", "1001.5", "x"}},
        {"INT", {"-100", "0", "12"}, {"-0.5", "x", ""}},
        {"N,N", {"", "57", "57,58,0", ",", "57,", "1,,2", ",,"}, {"1.5", "1,x", "-1", "1,,-2", ",x,", "1,2.0"}},
        {"TEXT", {"", "any words", "-1.5"}, {}},
        {"TYPE", {"clan_tower_1"}, {}},
        {"take|open_chest|del", {"take", "del"}, {"open", "TAKE", ""}},
        {"true|false", {"true", "false"}, {"1", "TRUE"}},
    };
    for (const auto& [shown, taken, refused] : forms) {
        const value_form form(shown);
        EXPECT_EQ(form.shown(), shown);
        for (const std::string_view value : taken)
            EXPECT_TRUE(form.takes(value)) << shown << " takes " << value;
        for (const std::string_view value : refused)
            EXPECT_FALSE(form.takes(value)) << shown << " refuses " << value;
    }
    // Two choices are joined by "or" alone, while three take "one of" and commas. These words end
    // up in the refusals, as in "act=open is not take or del".
    EXPECT_EQ(value_form("take|open_chest|del").described(), "one of take, open_chest or del");
    EXPECT_EQ(value_form("true|false").described(), "true or false");

    const command_keys keys("n=N [x=INT] list=N,N... [{station_cargo}=N] [KEY=VALUE...]");
    EXPECT_EQ(keys.form_of("x")->shown(), "INT");
    EXPECT_EQ(keys.form_of("list")->shown(), "N,N");
    // The open KEY=VALUE... entry lets other keys through but gives them no form, so the caller
    // gets a null pointer and must test for it.
    EXPECT_EQ(keys.form_of("passed_on"), nullptr);
    EXPECT_EQ(keys.families().front().form.shown(), "N");
    // A name that is no form, a choice that mixes in a form's name, a list of anything but N, and
    // an empty choice are all errors at parsing, before any command uses the declaration.
    for (const std::string_view wrong : {"n=NUMBER", "n=n|N", "n=N,ID", "n=a||b"})
        EXPECT_THROW(command_keys{wrong}, error) << wrong;
}

TEST(command_keys, a_list_of_whole_numbers_drops_its_empty_pieces_and_refuses_any_other)
{
    using pieces = std::optional<std::vector<std::string>>;
    // An empty list and a refused one differ: ",," gives a list with no pieces, while "1,,x" gives
    // no list at all, since one bad piece spoils the whole.
    const std::pair<std::string_view, pieces> lists[] = {
        {"57,58,0", pieces{{"57", "58", "0"}}},
        {"1,,2", pieces{{"1", "2"}}},
        {",57,", pieces{{"57"}}},
        {",,", pieces{std::vector<std::string>{}}},
        {"", pieces{std::vector<std::string>{}}},
        {"1,,x", std::nullopt},
        {"1,-2", std::nullopt},
        {"1.5", std::nullopt},
        {"18446744073709551616", std::nullopt},
    };
    // The form must take exactly the lists that can be split; otherwise a value could pass the
    // check and then fail in the rules that read it.
    const value_form form("N,N");
    for (const auto& [list, expected] : lists) {
        EXPECT_EQ(whole_number_pieces(list), expected) << list;
        EXPECT_EQ(form.takes(list), expected.has_value()) << list;
    }
}

TEST(command_keys, an_index_kind_names_a_whole_number_from_0_to_one_short_of_the_lists_size)
{
    // The kind asks for the size at each call and keeps no copy, so the change to 0 further down
    // takes effect on the same object. With 3 slots the names are 0 to 2.
    std::size_t size = 3;
    const key_kind kind = index_kind("a slot", [&size](const command_params&) { return size; });
    const command_params params;
    for (const std::string_view named : {"0", "2"})
        EXPECT_TRUE(kind.names(named, params)) << named;
    for (const std::string_view other : {"3", "-1", "1.0", "1.5", "x", "", "18446744073709551616"})
        EXPECT_FALSE(kind.names(other, params)) << other;
    // The others are the values just outside the range on either side: -1, and the size itself.
    EXPECT_THAT(kind.others(params), ElementsAre("-1", "3"));
    size = 0;
    EXPECT_FALSE(kind.names("0", params));
    // When the size cannot be told, the upper neighbour is left out and the refusal does not
    // escape from others.
    const key_kind refusing = index_kind("a slot", [](const command_params&) -> std::size_t { fail("no slots"); });
    EXPECT_THAT(refusing.others(params), ElementsAre("-1"));
}

/// Commands whose keys name records of the kind "even": an even number that the test may strike off.
class marked_keys : public bare_game {
protected:
    marked_keys()
    {
        // The player is 1001 on a field of his own, so a user_id of 2002 names somebody else. The
        // 100 coins show whether any rules ran and were kept.
        load(R"("user_id": "1001", "owner_id": "1001", "room_id": 0, "coins": 100)");
        processor().add_key_kind("even",
            {[this](std::string_view value, const command_params&) {
                 // A number struck off stops being named from then on, which lets a test
                 // invalidate a command that has already passed once.
                 const auto number = to_exact_integer(value);
                 return number && *number % 2 == 0 && !m_struck.contains(*number);
             },
                "an even number", {}});
        // Null means that the feature declares no such command. The engine's own commands bring
        // their keys with add_native_command instead.
        processor().hooks.declared_keys = [this](std::string_view name) -> const command_keys* {
            const auto found = m_declared.find(std::string(name));
            return found == m_declared.end() ? nullptr : &found->second;
        };
        // These rules stand for every feature command. They leave a step and take a coin, so a
        // refusal that came too late would show in both.
        processor().hooks.local_proc = [this](const command_params& params, local_state& state, delegate_obj_info&) {
            m_steps.push_back("rules " + params.text("command"));
            state.coins -= 1;
            state.update_modify_flag(vorn_country_update_flag_field);
            return cmd_local_processed;
        };
    }

    std::map<std::string, command_keys> m_declared{{"count", "n=N:even... [user_id=ID:player]"},
        {"odd_kind", "n=N:nothing_adds_it"}, {"plain", "n=N"}, {"formed", "n=N [x=INT] [act=take|del] [{cargo}=N]"}};
    std::set<std::int64_t> m_struck;
};

TEST_F(marked_keys, a_key_that_names_another_record_is_refused_before_the_rules_run_and_names_key_kind_and_value)
{
    // The value 2.0 is refused for its form and not for its kind, so the form is checked first. A
    // repeated key is checked value by value: 2 passes and the 5 after it still refuses the
    // command.
    const std::tuple<command_params, std::string> cases[] = {
        {{{"n", 3}}, "n=3 is not an even number (even)"},
        {{{"n", "2.0"}}, "n=2.0 is not a whole number from 0 (N)"},
        {{{"n", 2}, {"n", 5}}, "n=5 is not an even number (even)"},
        {{{"n", 2}, {"user_id", 2002}}, "user_id=2002 is not the player (player)"},
    };
    for (const auto& [params, refusal] : cases) {
        SCOPED_TRACE(refusal);
        schedule(vorn_scriptable_command("count", params));
        EXPECT_EQ(m_last_refusal, "refused count: " + refusal);
        EXPECT_THAT(take_steps(), IsEmpty()) << "the rules never ran";
        EXPECT_THAT(m_sent, IsEmpty());
        EXPECT_EQ(game().coins, 100);
    }

    schedule(vorn_scriptable_command("count", {{"n", 4}, {"n", 6}, {"user_id", 1001}}));
    // The key n of "plain" has a form but no kind, so an odd 3 is fine.
    schedule(vorn_scriptable_command("plain", {{"n", 3}}));
    EXPECT_THAT(take_steps(), ElementsAre("rules count", "rules plain"));
    EXPECT_THAT(sent_names(), ElementsAre("count", "plain"));
}

TEST_F(marked_keys, a_value_of_another_form_than_its_key_declares_is_refused_before_the_rules_run)
{
    // The family {cargo} gets one member here, so the key "passengers" is held to the form N that
    // the family declares.
    processor().add_key_family("cargo", [](const command_params&) { return std::vector<std::string>{"passengers"}; });
    const std::tuple<command_params, std::string> cases[] = {
        {{{"command", "plain"}, {"n", "lots"}}, "n=lots is not a whole number from 0 (N)"},
        {{{"command", "count"}, {"n", -2}}, "n=-2 is not a whole number from 0 (N)"},
        {{{"command", "formed"}, {"n", 1}, {"x", "0.5"}}, "x=0.5 is not a whole number (INT)"},
        {{{"command", "formed"}, {"n", 1}, {"act", "open"}}, "act=open is not take or del (take|del)"},
        {{{"command", "formed"}, {"n", 1}, {"passengers", "2.5"}}, "passengers=2.5 is not a whole number from 0 (N)"},
    };
    for (const auto& [params, refusal] : cases) {
        SCOPED_TRACE(refusal);
        // The entry "command" only tells this test which command to build. It is taken out again
        // so that it is not sent as a parameter.
        const std::string name = params.text("command");
        command_params keys = params;
        keys.erase("command");
        schedule(vorn_scriptable_command(name, keys));
        EXPECT_EQ(m_last_refusal, "refused " + name + ": " + refusal);
        EXPECT_THAT(take_steps(), IsEmpty()) << "the rules never ran";
        EXPECT_THAT(m_sent, IsEmpty());
        EXPECT_EQ(game().coins, 100);
    }
    // An engine's command is checked alike, and what a window sends goes.
    processor().add_native_command("own_place", "x=INT y=INT",
        [](const command_params&, local_state&, delegate_obj_info&) { return cmd_local_processed_need_send; });
    // The form INT allows the negative x, so the refusal is about y.
    schedule(vorn_command::native("own_place", {{"x", -3}, {"y", "lots"}}));
    EXPECT_EQ(m_last_refusal, "refused own_place: y=lots is not a whole number (INT)");
    schedule(vorn_command::native("own_place", {{"x", -3}, {"y", 0}}));
    schedule(vorn_scriptable_command("formed", {{"n", 0}, {"x", -1}, {"act", "del"}, {"passengers", 3}}));
    EXPECT_THAT(sent_names(), ElementsAre("own_place", "formed"));
}

TEST_F(marked_keys, the_engines_own_commands_are_checked_alike_and_a_kind_that_nothing_adds_refuses_and_is_a_fault)
{
    processor().add_native_command(
        "own_count", "n=N:even", [this](const command_params&, local_state&, delegate_obj_info&) {
            m_steps.push_back("native rules");
            return cmd_local_processed_need_send;
        });
    schedule(vorn_command::native("own_count", {{"n", 7}}));
    EXPECT_EQ(m_last_refusal, "refused own_count: n=7 is not an even number (even)");
    schedule(vorn_command::native("own_count", {{"n", 8}}));
    EXPECT_THAT(take_steps(), ElementsAre("native rules"));

    schedule(vorn_scriptable_command("odd_kind", {{"n", 2}}));
    EXPECT_EQ(
        m_last_refusal, "refused odd_kind: n names a record of the kind nothing_adds_it, which the game does not know");
    // The value 2 plays no part: the declaration itself is at fault. The fault has to be taken
    // here, or the fixture's destructor would fail the test.
    EXPECT_TRUE(take_fault("odd_kind marks n as naming nothing_adds_it, a kind that nothing adds"));
}

/// The server sees one wire name and tells the two rules apart by what the command names, never by how it was built.
TEST_F(marked_keys, a_name_that_the_engine_and_a_feature_share_goes_to_the_rules_that_its_parameters_claim)
{
    processor().add_native_command(
        "count", "n=N [big=N]", [this](const command_params&, local_state&, delegate_obj_info&) {
            m_steps.push_back("native rules");
            return cmd_local_processed_need_send;
        });
    // An n below 10, or none at all, belongs to the feature's rules; the rest falls to the
    // engine's. Thus 4 runs "rules count" and 13 runs "native rules", each built the opposite way.
    processor().add_rules_claim(
        "count", [](const command_params& params) { return params.find_integer("n").value_or(0) < 10; });
    processor().hooks.can_exec_on_friend_field = [](std::string_view name) { return name == "count"; };

    schedule(vorn_command::native("count", {{"n", 4}}));
    schedule(vorn_scriptable_command("count", {{"n", 13}, {"big", 1}}));
    EXPECT_THAT(take_steps(), ElementsAre("rules count", "native rules"));
    // The claimed one is checked on the feature's keys, built either way.
    schedule(vorn_command::native("count", {{"n", 3}}));
    EXPECT_EQ(m_last_refusal, "refused count: n=3 is not an even number (even)");
    EXPECT_EQ(processor().declared_keys("count", {{"n", 13}})->describe(), "n=N [big=N]");

    // On a friend's field the feature allows its own and the engine does not allow its.
    load(R"("user_id": "1001", "owner_id": "2002", "room_id": 0, "coins": 100)");
    // The refusal of n=3 is still recorded and would spoil the check that n=4 leaves none.
    m_last_refusal.clear();
    schedule(vorn_command::native("count", {{"n", 4}}));
    EXPECT_THAT(take_steps(), ElementsAre("rules count"));
    EXPECT_TRUE(m_last_refusal.empty());
    // The hook allows the name "count", but 12 is not claimed by the feature, so that permission
    // does not cover it.
    schedule(vorn_scriptable_command("count", {{"n", 12}}));
    EXPECT_EQ(m_last_refusal, "refused count: not allowed on a friend's field");
    EXPECT_THAT(take_steps(), IsEmpty());
}

TEST_F(marked_keys, a_command_that_runs_again_after_a_refusal_is_checked_again)
{
    schedule(vorn_scriptable_command("plain", {{"n", 1}}));
    schedule(vorn_scriptable_command("count", {{"n", 2}}));
    ASSERT_THAT(sent_names(), ElementsAre("plain", "count"));
    take_steps();
    // What the refusal of the first leaves, the second's key no longer names.
    m_struck.insert(2);
    // The answer is only taken up on the next turn. The refusal of "plain" then undoes both
    // commands' coins, and "count" is checked anew before it may take its own again: 98 goes back
    // to 100.
    answer("plain", false);
    wait(0);
    EXPECT_THAT(take_steps(), IsEmpty());
    EXPECT_TRUE(logged("refused count as it ran again: n=2 is not an even number (even)"));
    EXPECT_EQ(game().coins, 100);
}

TEST_F(marked_keys, a_window_that_asks_the_rules_hears_of_a_key_that_names_another_record)
{
    // A dry run returns the reason to its caller and tells the watcher nothing. For n=4 the rules
    // really run and leave their step, but the coin they take is not kept.
    const rule_verdict refused = processor().dry_run(vorn_scriptable_command("count", {{"n", 3}}));
    EXPECT_FALSE(refused.passes);
    EXPECT_EQ(refused.reason, "n=3 is not an even number (even)");
    EXPECT_TRUE(processor().dry_run(vorn_scriptable_command("count", {{"n", 4}})).passes);
    EXPECT_THAT(take_steps(), ElementsAre("rules count"));
    EXPECT_TRUE(m_last_refusal.empty());
    EXPECT_EQ(game().coins, 100);
}

} // namespace
} // namespace city
