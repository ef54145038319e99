/*
 * Runs the engine's friends list, requests inbox, start-up milestones and turn listeners against
 * fake devices. Answers to requests go from the controller to the fake through `requests_link`,
 * and come back through `on_answered` on a later turn, or from the test itself when the fake holds
 * them. The friends tests link a device that does nothing and then call `on_friends_answered` in
 * its place. The engine outlives these fakes, so each link is taken back before its fake is
 * destroyed. Two tests time growing lists to catch work per item that grows with the list.
 */
#include "engine/bare_game.h"
#include "engine/game_controller.h"
#include "engine/growth.h"
#include "engine/platform/friends.h"
#include "engine/platform/requests.h"
#include "engine/ui/message_checkers.h"

namespace city {
namespace {

/// The device's requests service: it writes down what the controller tells it.
struct requests_record : requests_link {
    void on_accepted(std::string_view id) override { heard.push_back(fmt::format("accepted {}", id)); }
    void on_cancelled(std::string_view id) override { heard.push_back(fmt::format("cancelled {}", id)); }
    void on_object_used(std::string_view id) override { heard.push_back(fmt::format("used {}", id)); }
    void on_auto_accepted(const std::vector<std::string>& ids) override
    {
        heard.push_back(fmt::format("auto accepted {}", ids.size()));
    }
    /// Carried out on the next turn, unless it holds them.
    void answer(const std::vector<std::string>& ids) override
    {
        // Held ids are dropped here, not queued: clearing the flag later sends nothing, so the
        // test must report them itself with `on_answered` or `on_answer_failed`.
        if (is_holding)
            return;
        // The ids are captured by copy because the task runs after this call has returned, when
        // the caller's vector may be gone.
        framework().post([this, ids] {
            for (const std::string& id : ids)
                heard.push_back(fmt::format("accepted {}", id));
            // This reply is what ends the answer for the controller; without it the requests would
            // stay in the inbox and the controller would stay locked.
            framework().requests().on_answered(ids);
        });
    }
    // Matches whole lines, so "accepted g3" does not count "accepted g39".
    long count(std::string_view line) const { return std::ranges::count(heard, line); }
    std::vector<std::string> heard;
    bool is_holding = false;
};

/// The device's friends service while it is still fetching the list.
struct fetching_friends : friends_link {
    void on_friend_removed(std::string_view) override {}
    void on_friend_migrated(std::string_view, std::string_view) override {}
    void update_friend(std::string_view) override {}
};

class social : public bare_game {
protected:
    social() { m_engine.requests().set_link(&m_device); }
    // `m_device` is destroyed before the base class and its engine, so the link is cleared here,
    // while the device still exists.
    ~social() override { m_engine.requests().set_link(nullptr); }

    requests_record m_device;
};

TEST_F(social, friends_keep_their_clans_and_leave_the_list_without_being_forgotten)
{
    friends_service& friends = framework().friends();
    friends.add_friend({.user_id = "501", .first_name = "Ada", .level = 9, .is_stable = false});
    EXPECT_TRUE(friends.is_temporary_friend("501"));
    // Being on the list is not enough to be a game friend: that record appears once a neighborhood
    // is added below.
    EXPECT_FALSE(friends.get_game_friend("501"));

    EXPECT_TRUE(friends.add_friend_to_neighborhood("501", "7", 9, false));
    EXPECT_FALSE(friends.add_friend_to_neighborhood("501", "7", 9, false)) << "nothing changed";
    // The same neighborhood with only the last argument flipped counts as a change, yet the list
    // below still holds "7" once.
    EXPECT_TRUE(friends.add_friend_to_neighborhood("501", "7", 9, true));
    EXPECT_EQ(friends.get_game_friend("501")->get_neighborhoods(), std::vector<std::string>{"7"});
    friends.remove_friend_from_neighborhood("501", "7");
    // The record outlives its last neighborhood: the pointer is still valid and only the list is
    // empty.
    EXPECT_TRUE(friends.get_game_friend("501")->get_neighborhoods().empty());

    // The id leaves the list that `find_friend` searches, but the user can still be looked up and
    // still counts as real.
    friends.move_to_unknow_friends("501");
    EXPECT_FALSE(friends.find_friend("501"));
    EXPECT_TRUE(friends.get_user_by_id("501"));
    EXPECT_TRUE(friends.is_real_friend_id("501"));
    EXPECT_FALSE(friends.is_real_friend_id("bot_3"));
}

TEST_F(social, a_long_friends_list_fills_and_answers_in_proportion_to_its_friends)
{
    friends_service& friends = framework().friends();
    // Each round adds friends of its own, and one of them takes the id of the next.
    std::int64_t first = 1'000'000;
    const auto seconds_for = [&](int size) {
        // The step is larger than the biggest round, 10000 friends, so ids of different rounds
        // never meet.
        first += 100'000;
        return seconds_of([&] {
            for (int i = 0; i < size; ++i)
                friends.add_friend({.user_id = std::to_string(first + i), .first_name = "Ada"});
            for (int i = 0; i < size; ++i)
                EXPECT_TRUE(friends.is_stable_friend(std::to_string(first + i)));
            // The new id is already listed as the second friend of the round, so the migration has
            // to merge two entries: a round of 1000 adds 999.
            friends.update_migration_friend(std::to_string(first), std::to_string(first + 1));
        });
    };
    const std::size_t listed_before = friends.get_friends().size();
    // Walking the whole list for each friend would make ten times the friends cost about a hundred
    // times the time, which this limit is there to catch.
    EXPECT_LT(growth_per_item(10000, seconds_for), 3);
    // Three rounds of 1000 and three of 10000, each one short because of its migration.
    EXPECT_EQ(friends.get_friends().size(), listed_before + 3 * 999 + 3 * 9999) << "a migrated id is listed once";
    const auto& order = friends.get_friends();
    const auto last_round = std::ranges::find(order, std::to_string(first + 1));
    ASSERT_NE(last_round, order.end());
    // `first` still holds the start of the last round, so its list should now run `first + 1`,
    // `first + 2`, with `first` itself gone.
    EXPECT_EQ(*std::next(last_round), std::to_string(first + 2)) << "in the place of the old id";
    EXPECT_FALSE(friends.find_friend(std::to_string(first)));
}

TEST_F(social, the_friends_list_is_fetched_once_the_device_says_so)
{
    fetching_friends device;
    friends_service& friends = framework().friends();
    EXPECT_TRUE(friends.is_query_friends_completed()) << "without a device there is nothing to wait for";
    // Linking a device is what turns the finished query into a pending one; adding a friend by
    // hand does not finish it.
    friends.set_link(&device);
    friends.add_friend({.user_id = "501", .first_name = "Ada"});
    EXPECT_FALSE(friends.is_query_friends_completed()) << "the device is still fetching";
    friends.on_friends_answered();
    EXPECT_TRUE(friends.is_query_friends_completed());
    // `device` is a local that dies with this test while the engine lives on in the fixture.
    friends.set_link(nullptr);
}

TEST_F(social, the_start_up_milestones_and_the_lists_analysis_wait_for_the_list)
{
    fetching_friends device;
    friends_service& friends = framework().friends();
    friends.set_link(&device);
    std::vector<unsigned> masks;
    framework().checkers().create_checker("test_checker", [&](unsigned mask) { masks.push_back(mask); });
    int analyses = 0;
    // Declared after `analyses`, so it is destroyed first and the subscription ends before the
    // counter it writes to.
    const lifetime listening;
    framework().notify_center().subscribe(
        listening, [&](const notification& event) { analyses += event.is(events::friends_ready); });
    load("");
    settle();
    EXPECT_EQ(masks, std::vector<unsigned>{vorn_initial_xml_complete}) << "the device is still fetching the list";
    EXPECT_EQ(analyses, 0) << "nor is the list looked over before it is in";

    friends.on_friends_answered();
    // Checked before `settle()`, so the checker must have been called within `on_friends_answered`
    // itself. Two masks in total mean that the merge and query bits arrived in one call.
    EXPECT_EQ(
        masks.back(), vorn_initial_xml_complete | vorn_friends_merge_complete | vorn_friends_event_query_complete);
    EXPECT_EQ(masks.size(), 2u);
    settle();
    EXPECT_EQ(analyses, 1);
    friends.set_link(nullptr);
}

TEST_F(social, the_game_controller_calls_its_listeners_while_they_live)
{
    int calls = 0;
    {
        // The listener lasts as long as this object: the two turns inside the block are counted,
        // the one after it is not.
        const lifetime owner;
        framework().controller().add_listener(owner, [&] { ++calls; });
        framework().turn();
        framework().turn();
    }
    framework().turn();
    EXPECT_EQ(calls, 2);
}

TEST_F(social, checkers_hear_each_milestone_with_all_the_bits_reached)
{
    // These two are reached before the checker exists. They are not replayed to it, but their bits
    // are part of the first mask it hears.
    framework().checkers().reach(vorn_initial_xml_complete);
    framework().checkers().reach(vorn_friends_event_query_complete);
    std::vector<unsigned> masks;
    framework().checkers().create_checker("test_checker", [&](unsigned mask) { masks.push_back(mask); });
    framework().checkers().reach(vorn_friends_merge_complete);
    EXPECT_EQ(masks,
        (std::vector<unsigned>{
            vorn_initial_xml_complete | vorn_friends_merge_complete | vorn_friends_event_query_complete}));
    EXPECT_TRUE(vorn_scriptable_checker::check_bit(masks.back(), vorn_friends_event_query_complete));
}

TEST_F(social, a_cancelled_request_leaves_the_inbox_and_says_so)
{
    requests_controller& requests = framework().requests();
    requests.add_request({"r1", "neighborhood_invite_request", "2002", {{"neighborhood_id", "7"}}});
    requests.add_request({"r2", "gift", "2002", {}});
    ASSERT_EQ(requests.requests_by_name("neighborhood_invite_request").size(), 1U);
    EXPECT_EQ(requests.requests_by_name("neighborhood_invite_request").front()->field("neighborhood_id"), "7");
    requests.cancel_request("r1");
    EXPECT_TRUE(requests.requests_by_name("neighborhood_invite_request").empty());
    EXPECT_EQ(m_device.count("cancelled r1"), 1);
}

TEST_F(social, an_answer_ends_when_the_device_has_carried_it_out_and_a_failed_one_leaves_the_request)
{
    requests_controller& requests = framework().requests();
    requests.add_request({"g1", "gift", "2002", {}});
    requests.add_request({"g2", "gift", "2002", {}});
    requests.set_answers_available(5);
    // Counts how often the controller asks the window to redraw; it is reset below so that only
    // the device's replies are measured.
    int refreshes = 0;
    requests.set_refresh_callback([&] { ++refreshes; });
    m_device.is_holding = true;
    ASSERT_TRUE(requests.accept_request(*requests.find_request("g1")));
    ASSERT_TRUE(requests.accept_request(*requests.find_request("g2")));
    settle();
    EXPECT_TRUE(requests.is_request_cmd_locker()) << "the device has not answered yet";
    EXPECT_EQ(requests.get_request_count(), 2);
    // An answer is not charged when it is sent, only when the device confirms it.
    EXPECT_EQ(requests.get_answers_available(), 5);

    refreshes = 0;
    // The test now speaks for the holding device, with one success and one failure: 5 available
    // answers become 4, and the two replies share one refresh.
    requests.on_answered({"g1"});
    requests.on_answer_failed({"g2"});
    settle();
    EXPECT_FALSE(requests.is_request_cmd_locker());
    EXPECT_FALSE(requests.find_request("g1"));
    EXPECT_TRUE(requests.find_request("g2")) << "a failed answer leaves the request";
    EXPECT_EQ(requests.get_answers_available(), 4);
    EXPECT_EQ(refreshes, 1) << "so that the window unlocks";

    requests.set_link(nullptr);
    // Accepting still returns true without a link; the failure shows only after settling, with the
    // lock released, the request kept and nothing charged.
    ASSERT_TRUE(requests.accept_request(*requests.find_request("g2")));
    settle();
    EXPECT_FALSE(requests.is_request_cmd_locker()) << "without a device the answer fails";
    EXPECT_TRUE(requests.find_request("g2"));
    EXPECT_EQ(requests.get_answers_available(), 4);
}

TEST_F(social, accepting_a_whole_inbox_costs_in_proportion_to_its_requests)
{
    requests_controller& requests = framework().requests();
    int refreshes = 0;
    // The callback reads the whole inbox, as a window would, so one refresh for each accepted
    // request would make the cost quadratic.
    requests.set_refresh_callback([&] {
        ++refreshes;
        for (int index = 0; index < requests.get_request_count(); ++index)
            (void)requests.get_request(index)->name;
    });
    const auto seconds_for = [&](int size) {
        std::vector<received_request> inbox;
        // Ids start again from g0 in each round, so requests left over from one round would clash
        // with those of the next.
        for (int i = 0; i < size; ++i)
            inbox.push_back({"g" + std::to_string(i), "gift", "2002", {}});
        return seconds_of([&] {
            for (const received_request& request : inbox)
                requests.add_request(request);
            requests.set_answers_available(size);
            requests.auto_accept_requests(inbox);
            // The device replies through a posted task, so turns are needed to empty the inbox,
            // and they are timed with the rest.
            framework().turn();
            framework().turn();
        });
    };
    EXPECT_LT(growth_per_item(4000, seconds_for), 3);
    EXPECT_EQ(requests.get_request_count(), 0);
    // Only the rounds of 4000 reach g3999, and there are three of them.
    EXPECT_EQ(m_device.count("accepted g3999"), 3) << "each round answers every request";
}

} // namespace
} // namespace city
