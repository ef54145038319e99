/*
 * Exercises how drop rolls change the player's state, and how a local state creates objects and
 * keeps counts, gifts and sent requests. The fixture loads a small country, parses rolls from JSON
 * and applies them inside a command through the processor's objects checks; the tests then read
 * the game back. Several tests repeat draws and depend on the random sequence, so the order of
 * preview, failed run and applied run matters. Others compare whole saved states to show that a
 * refused or failed change leaves no trace.
 */
#include "engine/bare_game.h"
#include "engine/growth.h"

namespace city {
namespace {

class drops : public bare_game {
protected:
    drops()
    {
        // Each peg gained uses up one shed and each peg taken gives one back, so a test that moves
        // pegs must account for shed too.
        add_type("peg", R"({"additional_drop": {"shed": -1}})");
        load(R"("coins": 10, "barn": {"peg": 2},
                "received_gifts": {"gift": [{"type_name": "peg", "quantity": 2, "from_user_id": "5"},
                    {"type_name": "nail", "quantity": 1, "from_user_id": "5"},
                    {"type_name": "peg", "quantity": 3, "from_user_id": "6"}]}, "resources": {"shed": 3, "stars": 8},
                "resource_maxima": {"shed": 5, "stars": 10})");
    }

    objects_checks& checks() { return processor().get_objects_checks(); }
    static drop_rolls rolls(std::string_view source) { return read_drop_rolls(json_of(source).view()); }
    // The answer leaves the command through the captured flag, and a false one does not fail the
    // command. State that is unchanged after a refusal is therefore the work of apply_drop_rolls
    // itself, not of the command being undone.
    bool apply(const drop_rolls& rolls)
    {
        bool is_applied = false;
        run([&](local_state& state) { is_applied = checks().apply_drop_rolls(rolls, checks().get_drop_check(state)); });
        return is_applied;
    }
};

TEST_F(drops, move_money_storage_and_resources_within_their_limits)
{
    // Two pegs bring the barn from 2 to 4 and shed from 3 to 1. Coins may be taken down to exactly
    // 0, and stars stop at their maximum: 8 + 50 becomes 10.
    EXPECT_TRUE(apply(rolls(R"({"coins": -10, "gold": 2, "exp": 7, "peg": 2, "stars": 50})")));
    EXPECT_EQ(std::tuple(game().coins, game().gold, game().exp), std::tuple(0, 2, 7));
    EXPECT_EQ(game().barn(), (item_amounts{{"peg", 4}}));
    EXPECT_EQ(game().get_resource("shed"), 1);
    EXPECT_EQ(game().get_resource("stars"), 10);

    // Giving back 4 pegs raises shed from 1 to 5, just its maximum. A quantity far beyond the
    // integer range must not wrap the gold round to a negative number.
    EXPECT_TRUE(apply(rolls(R"({"peg": -4, "gold": 1e300})")));
    EXPECT_TRUE(game().barn().empty());
    EXPECT_EQ(game().get_resource("shed"), 5);
    EXPECT_GT(game().gold, 0);
}

TEST_F(drops, change_nothing_when_something_cannot_be_taken)
{
    // This hook claims the medal and then refuses to apply it, which makes the last source below
    // fail at an item that is given, not taken.
    checks().add_drop_hook({[](auto name) { return name == "medal"; }, [](auto...) { return false; }, {}});
    const state_node before = m_engine.game_state().save();
    // Each source mixes in something that cannot be done. The two rolls of 6 coins would each fit
    // the 10 held, but together they ask for 12, so takings have to be summed over all the rolls
    // before the first is made.
    for (const auto* source : {R"({"coins": -5, "peg": -3})", R"({"peg": -1, "stars": -9})", R"({"coins": -1e300})",
             R"([{"coins": -6}, {"coins": -6}])", R"({"coins": 5, "peg": -1, "medal": 1})"}) {
        EXPECT_FALSE(apply(rolls(source))) << source;
        EXPECT_EQ(m_engine.game_state().save(), before) << source;
    }
}

TEST_F(drops, the_short_check_sums_what_the_rolls_give_only_when_every_taking_can_be_made)
{
    // An empty optional means that some taking cannot be made; an empty map means that there is
    // nothing to move. The roll of 30 counts in full whatever its chance, so 3 - 2 leaves 1 peg,
    // and the shed that pegs use is not listed.
    const struct {
        const char* rolls;
        std::optional<item_amounts> answer;
    } cases[] = {
        {"[]", item_amounts{}},
        {R"([{"items": {"coins": -10, "peg": 3}}, {"roll": 30, "items": {"peg": -2}}])",
            item_amounts{{"coins", -10}, {"peg", 1}}},
        {R"({"peg": -3})", std::nullopt},
        {R"({"coins": 5, "stars": -9})", std::nullopt},
    };
    for (const auto& [source, answer] : cases)
        run([&, &source = source, &answer = answer](local_state& state) {
            EXPECT_EQ(checks().get_drop_check(state).check_short_requires(rolls(source)), answer) << source;
        });
    EXPECT_EQ(game().coins, 10);
    EXPECT_EQ(game().barn(), (item_amounts{{"peg", 2}}));
}

TEST_F(drops, a_hook_owns_its_items)
{
    amount medals = 3;
    // The third function tells how many are held, which is what refuses taking 4 of 3. The second
    // makes the change and reports success, and the barn never sees the item.
    checks().add_drop_hook({[](auto name) { return name == "medal"; },
        [&](auto, amount quantity, auto&) { return medals += quantity, true; }, [&](auto) { return medals; }});
    EXPECT_FALSE(apply(rolls(R"({"medal": -4})")));
    EXPECT_TRUE(apply(rolls(R"({"medal": 4})")));
    EXPECT_EQ(medals, 7);
    EXPECT_EQ(game().get_barn_items_count_by_type_name("medal"), 0);
}

TEST_F(drops, a_preview_is_the_next_draw_and_chances_hold)
{
    const auto chancy = rolls(R"([{"roll": 0, "items": {"coins": [1, 3]}}, {"roll": 25, "items": {"gold": 1}}])");
    std::set<amount> quantities;
    for (int i = 0; i < 400; ++i) {
        const dropped_items preview = checks().preview_drop_rolls(chancy);
        checks().random_integer(1, 6);
        apply(rolls(R"({"exp": 1})"));
        // This run draws the same rolls and then fails, so its draw has to be put back with the
        // state. Otherwise the next apply would get a later draw than the one previewed. The two
        // lines before it check that other random numbers and other drops do not disturb the
        // preview either.
        run([&](local_state& state) { checks().apply_drop_rolls(chancy, checks().get_drop_check(state)); },
            cmd_local_error_processing);
        apply(chancy);
        ASSERT_EQ(checks().last_drop(), preview);
        // Reading the front relies on the coins, whose roll is 0, being in every preview ahead of
        // the gold.
        quantities.insert(preview.front().second);
    }
    EXPECT_EQ(quantities, (std::set<amount>{1, 2, 3}));
    // Gold comes from the successful runs alone: a quarter of 400 is 100.
    EXPECT_NEAR(game().gold, 100, 30);
}

TEST_F(drops, a_roll_of_a_size_gives_the_items_whose_range_holds_its_number_and_the_others_whole)
{
    // Size 200: 1-40 gives the coins and the peg together, 41-100 the gold, 101-200 nothing but the experience.
    vorn_drop_roll_info sized{200, {}};
    sized.items.emplace_back("coins", 5).set_min_value(1).set_max_value(40);
    sized.items.emplace_back("peg", 1).set_min_value(1).set_max_value(40);
    sized.items.emplace_back("gold", 1).set_min_value(41).set_max_value(100);
    sized.items.emplace_back("exp", 1);
    std::map<std::string, int> outcomes;
    for (int i = 0; i < 1000; ++i) {
        const dropped_items drawn = checks().preview_drop_rolls({sized});
        // About 200 pegs are given here against 3 shed, so running out of shed must not make a
        // drop fail.
        ASSERT_TRUE(apply({sized}));
        ASSERT_EQ(checks().last_drop(), drawn);
        ASSERT_EQ(drawn.back(), (std::pair<std::string, amount>("exp", 1)));
        // The experience has no range and is in every draw, so the size tells the outcomes apart:
        // 3 for coins, peg and experience, 2 for gold and experience, 1 for experience alone.
        ++outcomes[drawn.size() == 3 ? "coins and peg" : drawn.size() == 2 ? drawn.front().first : "none"];
    }
    EXPECT_THAT(outcomes, testing::SizeIs(3));
    EXPECT_NEAR(outcomes["coins and peg"], 200, 50);
    EXPECT_NEAR(outcomes["gold"], 300, 60);
    EXPECT_NEAR(outcomes["none"], 500, 70);
}

TEST_F(drops, the_level_follows_the_experience_upward_only)
{
    m_engine.object_factory().set_config("levels", json_of("[0, 10, 30]"));
    // The cases run in order on one game. Experience of 1000 stays at level 3, the end of the
    // table, and the last case drops to 0 to show that a level once reached is kept.
    for (const auto& [exp, level] : {std::pair(9, 1), {10, 2}, {1000, 3}, {0, 3}}) {
        run([&, exp = exp](local_state& state) {
            state.exp = exp;
            checks().update_level(state);
        });
        EXPECT_EQ(game().level, level) << exp;
    }
}

TEST_F(drops, the_state_creates_objects_sets_counts_and_keeps_sent_requests_and_a_failure_undoes_it)
{
    const state_node before = m_engine.game_state().save();
    // Run twice: first in a command that fails, where every change must be undone, then in one
    // that passes. The expected throws are caught inside, so they do not fail the command
    // themselves.
    const auto change = [](local_state& state) {
        game_object& peg = state.create_object_on_field("peg", {3, 4});
        EXPECT_EQ(state.get_game_object_by_id(peg.id()), &peg);
        EXPECT_EQ(peg.position, vector2(3, 4));
        state.append_barn_quantity("peg", -2);
        state.set_barn_quantity("nail", 5);
        state.add_sent_game_request({"join", "n7", "", static_cast<double>(state.server_time() + 60)});
        // Gifts are used up from the first entry on: 4 pegs take the whole 2 from user 5 and 2 of
        // the 3 from user 6, leaving 1.
        state.remove_items_from_received_gifts("peg", 4);
        EXPECT_THROW(state.remove_items_from_received_gifts("nail", 2), error);
        EXPECT_EQ(game().get_resource("shed"), 3) << "the count alone changes";
        EXPECT_THROW(state.append_barn_quantity("nail", -6), error);
        EXPECT_THROW(state.create_object_on_field("ghost", {}), error);
    };
    run(change, cmd_local_error_processing);
    EXPECT_EQ(m_engine.game_state().save(), before);

    run(change);
    EXPECT_EQ(game().barn(), (item_amounts{{"nail", 5}}));
    EXPECT_EQ(field().get_objects_by_type_name("peg").size(), 1u);
    // Saving and loading again shows that the gifts and the sent request are written out, not
    // merely held in memory.
    m_engine.game_state().load(m_engine.game_state().save());
    EXPECT_EQ(game().get_received_gifts(), (std::vector<received_gift>{{"nail", 1, "5"}, {"peg", 1, "6"}}));
    EXPECT_EQ(game().get_received_items_count_by_type_name("peg"), 1);
    EXPECT_FALSE(game().can_send_game_request("join", "n7", ""));
    EXPECT_TRUE(game().can_send_game_request("join", "n8", ""));
    // The request expires 60 seconds after it was sent, and at that very moment another may go.
    m_engine.clock().advance(60 * ms_per_second);
    EXPECT_TRUE(game().can_send_game_request("join", "n7", ""));
}

/// A list of friends asks of each whether an invitation may go: with as many invitations sent as friends listed, the
/// state's requests are read and each friend looked up at a cost that grows with the list, not with its square.
TEST_F(drops, the_sent_requests_are_read_and_looked_up_at_a_cost_that_grows_with_the_list)
{
    const double now_in_seconds = to_seconds(game().get_server_time_msec());
    const double growth = growth_per_item(4'000, [&](int count) {
        std::vector<std::string> requests;
        // Even ids expire in a minute and still block an invitation; odd ones expired a minute ago
        // and do not. Half of the friends can thus be invited.
        for (int friend_id = 0; friend_id < count; ++friend_id)
            requests.push_back(fmt::format(R"({{"name": "invite", "neighborhood_id": "7", "friend_id": "{}", "expiry": {}}})",
                friend_id, now_in_seconds + (friend_id % 2 == 0 ? 60 : -60)));
        const state_node state = country_of(fmt::format(R"("sent_game_requests": {{"request": [{}]}})", join(requests, ",")));
        int may_send = 0;
        // Only the load and the lookups are timed; building the JSON stays outside so that its
        // cost does not blur the growth.
        const double seconds = seconds_of([&] {
            m_engine.game_state().load(state);
            for (int friend_id = 0; friend_id < count; ++friend_id)
                may_send += game().can_send_game_request("invite", "7", to_text(friend_id)) ? 1 : 0;
        });
        EXPECT_EQ(may_send, count / 2);
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

} // namespace
} // namespace city
