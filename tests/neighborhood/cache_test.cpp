/*
 * Checks a cache of clan records and clan searches through its public calls, each test starting
 * from its own empty cache. The first half covers plain behaviour: whole and partial stores,
 * freshness, typed updates, emblem notices and search keys. The second half covers refusal: a
 * store runs inside a transaction, commit hands out a journal segment, further updates arrive
 * outside it, and the segment is then taken back. What remains is compared either with a
 * hand-built record or with a second cache that heard the same updates without the refused change.
 * Order matters there, since updates count as coming from outside only once the transaction has
 * closed.
 */
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_cache.h"
#include "neighborhood/core/neighborhood_parser.h"

#include <functional>

namespace city::neighborhood {
namespace {

// Holds the cache under test and the helpers that build, print and compare clans. The protected
// members are reachable from the tests because TEST_F derives each test from this class.
class clan_cache : public game_test {
protected:
    // GoogleTest builds a new fixture for each test, so nothing carries over between tests; a test
    // that loops over cases has to reset the cache itself or leave it in the state that the next
    // case expects.
    neighborhood_cache cache;

    // Gives the smallest record the tests need, an id and an experience; the other fields keep
    // their defaults, so a test states only the fields that matter to it.
    static neighborhood_info clan(std::string id, amount exp = 0)
    {
        neighborhood_info record;
        record.id = std::move(id);
        record.exp = exp;
        return record;
    }
    // Records are compared as JSON text, so a mismatch prints both clans in full. When the cached
    // entry expires is checked apart from this, by whether a plain read finds the clan.
    static std::string shown(const neighborhood_info& record) { return neighborhood_parser::to_json(record).dump(); }
    /// The clan is held as the game that never sent the refused change holds it, and as fresh.
    void expect_as_never_sent(const neighborhood_cache& never_sent, std::string_view id) const
    {
        // With true as the second argument the read returns a clan that is stale or due for an
        // update as well; without it such a clan reads as null. Both forms are needed to tell
        // "absent" from "held but not fresh".
        const shared_neighborhood here = cache.try_get_cached_neighborhood_info(id, true);
        const shared_neighborhood there = never_sent.try_get_cached_neighborhood_info(id, true);
        // ASSERT_EQ leaves the helper when just one of the two caches holds the clan, so inside
        // the branch below both pointers can be dereferenced.
        ASSERT_EQ(static_cast<bool>(here), static_cast<bool>(there));
        if (here) {
            EXPECT_EQ(shown(*here), shown(*there));
        }
        EXPECT_EQ(static_cast<bool>(cache.try_get_cached_neighborhood_info(id)),
            static_cast<bool>(never_sent.try_get_cached_neighborhood_info(id)))
            << "as fresh";
    }

    using cache_updates = std::function<void(neighborhood_cache& cache)>;
    /// From a cache that `before` has filled, a command runs `change`, `since` comes from outside, and the command is
    /// refused: the clan is then as a cache that heard `before` and `since` alone holds it.
    void expect_refused_beneath(
        std::string_view id, const cache_updates& before, const cache_updates& change, const cache_updates& since)
    {
        // Callers run this helper in a loop within one test, so what the previous case left must
        // go first.
        cache.reset();
        before(cache);
        // Declared outside the block because the segment has to outlive the transaction: it is
        // filled at commit and used only after the later updates have been applied.
        journal_segment changes;
        {
            // The block ends the transaction before `since` runs. If `since` ran inside it, its
            // writes would belong to the command and be taken back with it.
            transaction command(game());
            change(cache);
            changes = command.commit();
        }
        since(cache);
        changes.take_back(game());

        // The reference cache is built by running `before` and `since` a second time, so both must
        // be repeatable and must work on the cache they are handed, not on the fixture's member of
        // the same name.
        neighborhood_cache never_sent;
        before(never_sent);
        since(never_sent);
        expect_as_never_sent(never_sent, id);
    }
};

TEST_F(clan_cache, a_partial_record_needs_an_update_before_a_plain_read_shows_it)
{
    neighborhood_info with_members = clan("5", 10);
    with_members.users["1"] = {.id = "1"};
    // The result has three outcomes: true for a change, false for none, and nullopt for a refused
    // call. Comparing with false, rather than testing for falsehood, keeps "no change" apart from
    // "refused".
    EXPECT_EQ(cache.try_update_cached_neighborhood_info(with_members, false), false) << "a first caching";
    EXPECT_EQ(cache.try_get_cached_neighborhood_info("5", true)->users.size(), 1U) << "a new clan keeps its members";
    EXPECT_FALSE(cache.try_get_cached_neighborhood_info("5"));
    EXPECT_TRUE(cache.try_get_cached_neighborhood_info("5", true));

    // The stored clan has member 1 and this record has none, yet the result is still false. The
    // call does have an effect: stored as exhaustive, the clan becomes visible to a plain read, as
    // the next line checks.
    EXPECT_EQ(cache.try_update_cached_neighborhood_info(clan("5", 10), true), false) << "nothing differs";
    ASSERT_TRUE(cache.try_get_cached_neighborhood_info("5"));
    // Moves the game's clock forward, so the clan expires without any call to the cache in
    // between.
    play("server-time 1700000601");
    EXPECT_FALSE(cache.try_get_cached_neighborhood_info("5")) << "stale after cache_neighborhoods_time";
}

TEST_F(clan_cache, a_partial_merge_takes_what_differs_and_keeps_the_members)
{
    neighborhood_info whole = clan("5", 10);
    whole.users["1"] = {.id = "1"};
    whole.has_friends = true;
    cache.try_update_cached_neighborhood_info(whole, true);
    // This pointer is kept through the whole test to show which updates alter the shared record in
    // place and which put another record in its stead.
    const shared_neighborhood held = cache.try_get_cached_neighborhood_info("5");

    neighborhood_info partial = clan("5", 10);
    EXPECT_EQ(cache.try_update_cached_neighborhood_info(partial, false), false) << "has_friends false is no change";
    partial.exp = 11;
    // Only exp differs, 11 against 10. The merge writes it into the held record, keeps has_friends
    // and member 1, and marks the clan as needing an update, since a partial record does not vouch
    // for the rest.
    EXPECT_EQ(cache.try_update_cached_neighborhood_info(partial, false), true);
    EXPECT_EQ(held->exp, 11) << "a merge shows through a record that was read before";
    EXPECT_TRUE(held->has_friends);
    EXPECT_EQ(held->users.size(), 1U);
    EXPECT_TRUE(held->need_update.value_or(false));

    EXPECT_EQ(cache.try_update_cached_neighborhood_info(neighborhood_patch{.id = "5", .name = "Fen"}), true);
    EXPECT_EQ(held->name, "Fen");
    EXPECT_EQ(held->exp, 11) << "a field that the patch lacks stays";

    // An exhaustive store swaps in a new record, so a fresh read has no members while the old
    // pointer still has its one. Code that holds on to a pointer therefore misses such updates.
    cache.try_update_cached_neighborhood_info(clan("5", 12), true);
    EXPECT_EQ(cache.try_get_cached_neighborhood_info("5")->users.size(), 0U) << "an exhaustive merge replaces all";
    EXPECT_EQ(held->users.size(), 1U) << "the replacement itself does not show through";
    // nullopt is the third outcome, neither changed nor unchanged, and the refusal is logged as
    // well.
    EXPECT_EQ(cache.try_update_cached_neighborhood_info(clan(""), true), std::nullopt);
    EXPECT_TRUE(logged("[try_update_cached_neighborhood_info] wrong neighborhood"));
}

TEST_F(clan_cache, an_emblem_that_changes_on_a_friends_field_is_announced_at_once)
{
    cache.try_update_cached_neighborhood_info(clan("5"), true);
    neighborhood_info redrawn = clan("5");
    redrawn.emblem.bg_index = 3;
    cache.try_update_cached_neighborhood_info(redrawn, false);
    EXPECT_TRUE(traced("notified neighborhood_manager cached_emblem_changed").empty()) << "on the own field";

    // The field now belongs to someone other than the player, which is the condition for the
    // notice. The earlier change to bg_index 3 was stored silently, so the emblem must move on to
    // 4 to count as a change again.
    game().owner_id = "2002";
    redrawn.emblem.bg_index = 4;
    redrawn.exp = 5;
    cache.try_update_cached_neighborhood_info(redrawn, false);
    EXPECT_EQ(traced("notified neighborhood_manager cached_emblem_changed").size(), 1U);
    // Makes the field the player's own again, the state in which the test began.
    game().owner_id = game().user_id;
}

TEST_F(clan_cache, typed_updates_change_remove_or_leave_the_entry)
{
    cache.try_update_cached_neighborhood_info(clan("5"), false);
    // A null update gives nullopt, while an update for a clan that is not cached gives false and
    // creates no entry, as the lines for clan 6 check.
    EXPECT_EQ(cache.update_type_cached_neighborhood_info("5", nullptr), std::nullopt);
    const cache_type_update to_private{.access_type = private_};
    EXPECT_EQ(cache.update_type_cached_neighborhood_info("6", &to_private), false);
    EXPECT_FALSE(cache.try_get_cached_neighborhood_info("6", true));
    // The clan was cached from a partial record and so was hidden from a plain read; the typed
    // update stores it again and thereby makes it fresh.
    EXPECT_EQ(cache.update_type_cached_neighborhood_info("5", &to_private), true);
    ASSERT_TRUE(cache.try_get_cached_neighborhood_info("5")) << "stored again, fresh";
    EXPECT_EQ(cache.try_get_cached_neighborhood_info("5")->access_type, private_);

    const cache_type_update removed{.neighborhood_removed = true};
    EXPECT_EQ(cache.update_type_cached_neighborhood_info("5", &removed), true);
    // With its last clan removed the cache reports nullopt for the ids, not an empty set.
    EXPECT_EQ(cache.get_cached_neighborhood_ids(), std::nullopt);
}

TEST_F(clan_cache, searches_are_keyed_by_their_parameters_and_the_oldest_goes_first)
{
    // The key is compared exactly, so the order of its parts counts. A min_users_count of 1 adds
    // nothing to it, whereas the 2 in the next case adds minuc=2.
    const search_params params{.name = "abc", .min_users_count = 1, .max_users_count = 50, .min_level = 10};
    EXPECT_EQ(neighborhood_cache::generate_search_neighborhood_hash(&params), "nm=abc&maxuc=50&mlvl=10");
    const search_params everything{
        .name = "", .country = "Velmark", .access_type = 1, .min_users_count = 2, .friendly = true};
    EXPECT_EQ(
        neighborhood_cache::generate_search_neighborhood_hash(&everything), "nm=cntr=Velmark&type=1&minuc=2&frndl");

    // Two searches may stay at once, so storing a, b and c pushes out a. The short waits give the
    // three different ages, which is what makes "oldest" well defined.
    play("config clans {\"cache_search_time\": 1000, \"cache_search_count\": 2, \"cache_neighborhoods_time\": 1000}");
    const std::vector<neighborhood_info> found{clan("5"), clan("6")};
    for (const std::string name : {"a", "b", "c"}) {
        cache.set_cached_neighborhood_search(&found, {.name = name});
        play("wait 10ms");
    }
    // The temporary lives until the end of the full expression, so the raw pointer stays valid
    // during the call.
    EXPECT_FALSE(
        cache.try_get_cached_neighborhood_search(std::make_unique<search_params>(search_params{.name = "a"}).get()));
    const search_params second{.name = "b"};
    ASSERT_TRUE(cache.try_get_cached_neighborhood_search(&second));

    // Removing a clan also strikes its id from the stored searches: the result for b shrinks from
    // 5 and 6 to 6 alone, and the search itself stays.
    cache.cache_remove_neighborhood("5");
    EXPECT_EQ(*cache.try_get_cached_neighborhood_search(&second), std::vector<std::string>{"6"});
    play("wait 2s");
    EXPECT_FALSE(cache.try_get_cached_neighborhood_search(&second)) << "expired";
}

TEST_F(clan_cache, without_configuration_no_search_stays)
{
    // Replaces the clans configuration with an empty value, leaving no limits for searches to be
    // kept under; the store must then keep nothing and not fail.
    framework().object_factory().set_config("clans", json_value());
    const std::vector<neighborhood_info> found{clan("5")};
    const search_params params{.name = "x"};
    cache.set_cached_neighborhood_search(&found, params);
    EXPECT_FALSE(cache.try_get_cached_neighborhood_search(&params));
}

/// A command's change is kept by the clan's own fields and by each member apart: its take-back puts back what it
/// changed, and leaves what an answer brought meanwhile to the rest of the clan, or to what it changed, as it came.
TEST_F(clan_cache, a_take_back_puts_back_the_fields_and_members_that_the_change_wrote_and_no_others)
{
    using edit = std::function<void(neighborhood_info & own)>;
    // `change` edits the start record as the command does, `brought` edits the clan as cached
    // after that, and `back` edits the start record into the one expected after the take-back.
    struct take_back_case {
        std::string name;
        edit change;
        edit brought;
        edit back;
    };
    // The returned edit runs after this call has ended, so it captures the id and the value by
    // copy.
    const auto role = [](std::string id, int given) {
        return [=](neighborhood_info& own) { own.users[id].role = given; };
    };
    const auto level = [](std::string id, int given) {
        return [=](neighborhood_info& own) { own.users[id].level = given; };
    };
    const auto both = [](edit first, edit second) {
        return [=](neighborhood_info& own) {
            first(own);
            second(own);
        };
    };
    const edit nothing = [](neighborhood_info&) {};
    // In "the member brought anew" the answer changes 2002's level to 30 while its record already
    // has the co_leader role, so that member is the answer's and keeps both. In "another member
    // brought" only 1001 differs, so 2002 loses the role and 1001 keeps level 21.
    const take_back_case cases[] = {
        {"another member brought", role("2002", co_leader), level("1001", 21), level("1001", 21)},
        {"the clan's fields brought", role("2002", co_leader), [](neighborhood_info& own) { own.exp = 150; },
            [](neighborhood_info& own) { own.exp = 150; }},
        {"the member brought anew", role("2002", co_leader), level("2002", 30),
            both(role("2002", co_leader), level("2002", 30))},
        {"a member who joined", [](neighborhood_info& own) { own.users["5005"] = {.id = "5005"}; }, level("1001", 21),
            level("1001", 21)},
        {"a member who left", [](neighborhood_info& own) { own.users.erase("2002"); }, nothing, nothing},
        {"the clan's fields changed", [](neighborhood_info& own) { own.description = "Bridge builders"; },
            level("2002", 30), level("2002", 30)},
    };
    neighborhood_info start = clan("7", 120);
    start.users = {{"1001", {.id = "1001", .role = leader, .level = 20}}, {"2002", {.id = "2002", .level = 24}}};
    // Matches the false passed to set_cached_neighborhood_info, because the expected record is
    // built from `start` and compared with the cached one as JSON.
    start.need_update = false;
    for (const take_back_case& each : cases) {
        SCOPED_TRACE(each.name);
        cache.reset();
        cache.set_cached_neighborhood_info(start, false);
        journal_segment changes;
        {
            transaction command(game());
            neighborhood_info changed = start;
            each.change(changed);
            cache.try_update_cached_neighborhood_info(changed, true);
            changes = command.commit();
        }
        // The answer starts from a copy of the cached clan, so it repeats the command's values
        // too. Only what it alters beyond them may count as brought; the repeated values must
        // still be taken back.
        neighborhood_info brought = *cache.try_get_cached_neighborhood_info("7", true);
        each.brought(brought);
        cache.try_update_cached_neighborhood_info(brought, true);
        changes.take_back(game());

        neighborhood_info back = start;
        each.back(back);
        EXPECT_EQ(shown(*cache.try_get_cached_neighborhood_info("7", true)), shown(back));
    }
}

TEST_F(clan_cache, a_clan_that_a_change_removed_or_brought_comes_back_or_goes_with_its_members)
{
    neighborhood_info far = clan("9", 40);
    far.users["3003"] = {.id = "3003", .role = leader, .level = 15};
    far.need_update = false;
    cache.set_cached_neighborhood_info(far, false);
    {
        // This transaction ends without a commit, so leaving the block is itself what undoes both
        // steps: clan 9 returns with its member, and clan 5, which was new, disappears.
        transaction command(game());
        cache.cache_remove_neighborhood("9");
        EXPECT_FALSE(cache.try_get_cached_neighborhood_info("9", true));
        cache.set_cached_neighborhood_info(clan("5", 10), false);
    }
    ASSERT_TRUE(cache.try_get_cached_neighborhood_info("9", true));
    EXPECT_EQ(shown(*cache.try_get_cached_neighborhood_info("9", true)), shown(far));
    EXPECT_EQ(cache.get_cached_neighborhood_ids(), std::set<std::string>{"9"});
}

/// A clan that a change removed and an answer brought anew, whole, while the change was unanswered, is the answer's:
/// the refusal brings back none of the members that the answer's clan lacks.
TEST_F(clan_cache, a_clan_brought_anew_after_a_refused_removal_keeps_the_members_it_came_with)
{
    neighborhood_info far = clan("9", 40);
    far.users["3003"] = {.id = "3003", .role = leader, .level = 15};
    far.users["4004"] = {.id = "4004", .level = 12};
    far.need_update = false;
    cache.set_cached_neighborhood_info(far, false);
    journal_segment changes;
    {
        transaction command(game());
        cache.cache_remove_neighborhood("9");
        changes = command.commit();
    }
    // The answer's clan lacks member 4004 and has exp 55. If the take-back restored members one by
    // one beneath it, 4004 would wrongly reappear.
    neighborhood_info brought = far;
    brought.users.erase("4004");
    brought.exp = 55;
    cache.set_cached_neighborhood_info(brought, false);
    changes.take_back(game());

    ASSERT_TRUE(cache.try_get_cached_neighborhood_info("9", true));
    EXPECT_EQ(shown(*cache.try_get_cached_neighborhood_info("9", true)), shown(brought));
}

/// A clan's expiry is kept with the command that renewed it: a clan stale before a refused store is stale after, and
/// one that an answer stored meanwhile keeps the answer's expiry.
TEST_F(clan_cache, a_taken_back_store_leaves_the_clan_as_fresh_as_it_was)
{
    neighborhood_info start = clan("7", 120);
    cache.set_cached_neighborhood_info(start, false);
    play("server-time 1700000601");
    ASSERT_FALSE(cache.try_get_cached_neighborhood_info("7")) << "stale before the command";

    // The order of the passes matters: the first ends with the clan stale and at exp 120, which is
    // the state the second has to start from.
    for (const bool is_answered_meanwhile : {false, true}) {
        SCOPED_TRACE(is_answered_meanwhile ? "an answer stored it meanwhile" : "nothing came meanwhile");
        journal_segment changes;
        {
            transaction command(game());
            cache.try_update_cached_neighborhood_info(clan("7", 150), true);
            changes = command.commit();
        }
        ASSERT_TRUE(cache.try_get_cached_neighborhood_info("7")) << "the command's store renews it";
        if (is_answered_meanwhile) {
            // Sets the answer's store at a later moment than the command's, so the two expiries
            // differ and the take-back can tell whose it finds.
            play("wait 1s");
            cache.set_cached_neighborhood_info(start, false);
        }
        changes.take_back(game());
        // Both passes end at 120, once because the 150 is taken back and once because the answer
        // stored the start record. Freshness is what separates them.
        EXPECT_EQ(cache.try_get_cached_neighborhood_info("7", true)->exp, 120);
        EXPECT_EQ(static_cast<bool>(cache.try_get_cached_neighborhood_info("7")), is_answered_meanwhile);
    }
}

/// A clan that a command made, and that answers then wrote, is as the game that never sent the command holds it after
/// the same answers: there an answer's clan that is not cached is stored as it came.
TEST_F(clan_cache, a_clan_that_a_refused_change_made_is_as_the_answers_since_leave_it_without_the_change)
{
    // Nothing is cached before the command, so the record it makes has nothing beneath it; once
    // refused, whatever remains of clan 9 must come from the answers alone.
    neighborhood_info made = clan("9", 40);
    made.users["3003"] = {.id = "3003", .role = leader, .level = 15};
    neighborhood_info with_a_member = made;
    with_a_member.users["4004"] = {.id = "4004", .level = 12};
    with_a_member.users_count = 2;
    neighborhood_info listed = clan("9", 45);
    listed.name = "Far Shore";
    const cache_type_update to_private{.access_type = private_};
    const cache_type_update removed{.neighborhood_removed = true};

    // Two cases show the difficulty. The partial record with exp 40 changes nothing on top of the
    // made clan, yet alone it creates a clan without member 3003, so that is the expected result.
    // A typed update alone finds no clan to alter in the other cache, so clan 9 must be gone here
    // too.
    const std::pair<std::string, cache_updates> cases[] = {
        {"none", [](neighborhood_cache&) {}},
        {"a whole record with a member more",
            [&](neighborhood_cache& cache) { cache.try_update_cached_neighborhood_info(with_a_member, true); }},
        {"a search's partial records",
            [&](neighborhood_cache& cache) {
                cache.try_update_cached_neighborhood_info(listed, false);
                neighborhood_info later = listed;
                later.exp = 50;
                cache.try_update_cached_neighborhood_info(later, false);
            }},
        {"a search's partial record that changes nothing",
            [&](neighborhood_cache& cache) { cache.try_update_cached_neighborhood_info(clan("9", 40), false); }},
        {"a search's partial record, then a typed update",
            [&](neighborhood_cache& cache) {
                cache.try_update_cached_neighborhood_info(clan("9", 40), false);
                cache.update_type_cached_neighborhood_info("9", &to_private);
            }},
        {"a typed update alone",
            [&](neighborhood_cache& cache) { cache.update_type_cached_neighborhood_info("9", &to_private); }},
        {"a search's partial record with members",
            [&](neighborhood_cache& cache) { cache.try_update_cached_neighborhood_info(with_a_member, false); }},
        {"a search's partial record with members, then others and a typed update",
            [&](neighborhood_cache& cache) {
                cache.try_update_cached_neighborhood_info(with_a_member, false);
                cache.try_update_cached_neighborhood_info(listed, false);
                cache.update_type_cached_neighborhood_info("9", &to_private);
            }},
        {"a whole record, then a typed update",
            [&](neighborhood_cache& cache) {
                cache.try_update_cached_neighborhood_info(with_a_member, true);
                cache.update_type_cached_neighborhood_info("9", &to_private);
            }},
        {"a whole record, then the clan's removal",
            [&](neighborhood_cache& cache) {
                cache.try_update_cached_neighborhood_info(with_a_member, true);
                cache.update_type_cached_neighborhood_info("9", &removed);
            }},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        expect_refused_beneath(
            "9", [](neighborhood_cache&) {},
            [&](neighborhood_cache& cache) { cache.set_cached_neighborhood_info(made, false); }, answer);
    }
}

/// A refused change to a clan that the cache held before it is taken back beneath what came since: the clan is as
/// the game that never made the change holds it after the same updates, unless one of them stored the clan whole.
TEST_F(clan_cache, a_refused_change_to_a_cached_clan_leaves_what_came_since)
{
    neighborhood_info start = clan("7", 120);
    start.description = "Builders of the marsh";
    start.users = {{"1001", {.id = "1001", .role = leader, .level = 20}}, {"2002", {.id = "2002", .level = 24}}};
    // A search's record carries no members, and a partial merge keeps those already held, so 1001
    // and 2002 must survive the cases that use it.
    neighborhood_info listed = start;
    listed.users.clear();
    listed.exp = 150;
    const neighborhood_patch gain{.id = "7", .exp = 160, .exp_stat = 160};
    // Another leader gave the clan the same description, and the server's whole record has it.
    neighborhood_info brought = start;
    brought.description = "Bridge builders";
    brought.exp = 200;
    const cache_type_update to_private{.access_type = private_};

    // After the experience patch the clan should have exp 160 with its first description and
    // emblem. After a whole record it keeps "Bridge builders", although the refused change wrote
    // the same words, because the answer brought them itself.
    const std::pair<std::string, cache_updates> cases[] = {
        {"a typed update",
            [&](neighborhood_cache& cache) { cache.update_type_cached_neighborhood_info("7", &to_private); }},
        {"an answer's record of the experience alone",
            [&](neighborhood_cache& cache) { cache.try_update_cached_neighborhood_info(gain); }},
        {"a whole record", [&](neighborhood_cache& cache) { cache.set_cached_neighborhood_info(brought, false); }},
        {"a typed update, then a whole record",
            [&](neighborhood_cache& cache) {
                cache.update_type_cached_neighborhood_info("7", &to_private);
                cache.try_update_cached_neighborhood_info(brought, true);
            }},
        {"a search's partial record",
            [&](neighborhood_cache& cache) { cache.try_update_cached_neighborhood_info(listed, false); }},
        {"a search's partial record, then a typed update",
            [&](neighborhood_cache& cache) {
                cache.try_update_cached_neighborhood_info(listed, false);
                cache.update_type_cached_neighborhood_info("7", &to_private);
            }},
    };
    for (const auto& [name, update] : cases) {
        SCOPED_TRACE(name);
        expect_refused_beneath(
            "7", [&](neighborhood_cache& cache) { cache.set_cached_neighborhood_info(start, false); },
            [&](neighborhood_cache& cache) {
                neighborhood_info changed = start;
                changed.description = "Bridge builders";
                changed.emblem.bg_index = 3;
                // The check makes sure that the change took hold; otherwise the comparison could
                // pass with nothing to take back.
                EXPECT_TRUE(cache.change_cached_neighborhood_info(changed));
            },
            update);
    }
}

/// A refused command that stored a clan due for an update whole, as a gain does, leaves it due again, unless a record
/// stored from outside since has said how fresh it is.
TEST_F(clan_cache, a_refused_store_of_a_clan_due_for_an_update_leaves_the_freshness_that_came_since)
{
    neighborhood_info start = clan("7", 120);
    start.description = "Builders of the marsh";
    const cache_type_update to_private{.access_type = private_};
    const neighborhood_patch gain{.id = "7", .exp = 160};
    // Each case starts with the clan due for an update, and the command's whole store makes it
    // fresh. With nothing since, it must be due again; after the typed update it must stay fresh,
    // because that update stores the clan anew by itself.
    const std::pair<std::string, cache_updates> cases[] = {
        {"nothing", [&](neighborhood_cache&) {}},
        {"a typed update",
            [&](neighborhood_cache& cache) { cache.update_type_cached_neighborhood_info("7", &to_private); }},
        {"an answer's record of the experience alone",
            [&](neighborhood_cache& cache) { cache.try_update_cached_neighborhood_info(gain); }},
    };
    for (const auto& [name, update] : cases) {
        SCOPED_TRACE(name);
        // Passing true stores the clan as due for an update, so a plain read does not show it
        // until a later store makes it fresh.
        expect_refused_beneath(
            "7", [&](neighborhood_cache& cache) { cache.set_cached_neighborhood_info(start, true); },
            [&](neighborhood_cache& cache) {
                neighborhood_info changed = start;
                changed.exp = 130;
                cache.try_update_cached_neighborhood_info(changed, true);
            },
            update);
    }
}

} // namespace
} // namespace city::neighborhood
