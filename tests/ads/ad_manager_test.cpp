/*
 * Tests how the ad manager reports waits between videos, counts a day's views, locks the
 * interface, runs auctions and places the cloud's bubble. The fixtures build on one another:
 * ad_manager feeds cooldown records and timer passes to the manager by hand, ad_auction_test adds
 * the bidder group, and cloud_delay_test starts after a first auction. Time moves in two ways,
 * through script commands such as jump and wait and through pass(), which advances a tick of the
 * fixture's own. Several checks depend on the order of calls, because asking for the cloud's
 * cooldown can itself change what the next call returns.
 */
#include "ads/ad_monetization_manager.h"
#include "engine/ads/ad_monetization.h"
#include "engine/model/field.h"
#include "engine/model/state_node.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "support/json.h"

#include <fstream>

namespace city::ads {
namespace {

class ad_manager : public game_test {
protected:
    // The preparation is script text that a derived fixture hands down, so that its configuration
    // is in place before the test body runs.
    explicit ad_manager(std::string_view preparation = "") : game_test(preparation) {}

    ad_monetization_manager& manager() { return *get_ad_monetization_manager(); }

    /// A state whose country node has these "cooldowns".
    void parse_cooldowns(std::string_view cooldowns)
    {
        // The doubled braces are literal braces to fmt::format; the single pair takes the
        // cooldowns. The parsed value stays in a local so that the view passed on refers to a
        // living object.
        const auto json = json_value::parse(fmt::format(R"({{"country": {{"cooldowns": {}}}}})", cooldowns));
        manager().parse_game_state(state_node::from_json("state", json->view()));
    }

    /// One timer pass of the manager.
    void pass()
    {
        // A little over 1000 ms, so that every pass covers a full second and tests can count
        // passes as seconds.
        m_tick += 1001;
        manager().on_timer(m_tick);
    }

    millis m_tick = 1'000'000'000;
};

TEST_F(ad_manager, the_cloud_reports_its_session_delay_once_and_then_the_delay_between_videos)
{
    play("expect coins >0");
    // The first call returns the session delay and uses it up. The third call shows that the
    // longer delay is not used up in the same way.
    EXPECT_EQ(manager().get_cooldown_for_mechanic(bubbles), 60'000);
    EXPECT_EQ(manager().get_cooldown_for_mechanic(bubbles), 300'000);
    EXPECT_EQ(manager().get_cooldown_for_mechanic(bubbles), 300'000);
}

TEST_F(ad_manager, cooldowns_follow_the_next_allowed_time_and_the_days_limit)
{
    play("expect coins >0");
    manager().get_cooldown_for_mechanic(bubbles); // The delay since the game started is used up.
    struct row {
        std::string_view cooldowns;
        millis bubbles;
        millis buildsites;
    };
    // Records give seconds and the expected waits are milliseconds: a "t" of 2.5 becomes 2'500.
    // For the cloud the longer wait wins, so 400 seconds gives 400'000, not that plus 300'000. At
    // the day's limit, ten views for the cloud and five for buildsites, the wait is the time to
    // midnight. In the fourth row midnight is 86'000 seconds away, so the day is 400 seconds old
    // and only the view of age 399 counts.
    const row rows[] = {
        {R"({"next_midnight": 43200, "bubbles": {"$text": {"t": 0, "c": []}}, "buildsites": {"$text": {"t": 0, "c": []}}})",
            300'000, 0},
        {R"({"next_midnight": 43200, "bubbles": {"$text": {"t": 400, "c": []}}, "buildsites": {"$text": {"t": 2.5, "c": []}}})",
            400'000, 2'500},
        {R"({"next_midnight": 43200, "bubbles": {"$text": {"t": -5, "c": [1,2,3,4,5,6,7,8,9,10]}},
             "buildsites": {"$text": {"t": -5, "c": [1,2,3,4,5]}}})",
            43'200'000, 43'200'000},
        // A view as old as the day itself belongs to the day before. The cloud keeps its record, at the limit.
        {R"({"next_midnight": 86000, "buildsites": {"$text": {"t": 0, "c": [399, 400, 400, 400, 400]}}})", 86'000'000,
            0},
        // Without the time to midnight the day has just begun, and no view counts.
        {R"({"buildsites": {"$text": {"t": 0, "c": [0, 0, 0, 0, 0]}}})", 86'400'000, 0},
        // A broken record and an unknown mechanic are skipped: the records stay as they were.
        {R"({"buildsites": {"$text": "{broken"}, "nosuch": {"$text": {"t": 9, "c": []}}})", 86'400'000, 0},
    };
    // The rows share one manager and their order matters: the last three have no record for the
    // cloud, so it stays at the limit that the third row gave it.
    for (const row& each : rows) {
        parse_cooldowns(each.cooldowns);
        EXPECT_EQ(manager().get_cooldown_for_mechanic(bubbles), each.bubbles) << each.cooldowns;
        EXPECT_EQ(manager().get_cooldown_for_mechanic(buildsites), each.buildsites) << each.cooldowns;
    }
    EXPECT_TRUE(logged("skip cooldown of nosuch"));
    // -1 says that the mechanic cannot be shown at all, unlike 0, which says that it need not
    // wait.
    EXPECT_EQ(manager().get_cooldown_for_mechanic("force_contracts"), -1);
    EXPECT_FALSE(manager().can_show_ad_for_mechanic("force_contracts"));
    EXPECT_TRUE(manager().can_show_ad_for_mechanic(buildsites));
}

TEST_F(ad_manager, the_server_midnight_gives_every_mechanic_a_new_day)
{
    play("expect coins >0");
    // Midnight is one second away, so the day is 86'399 seconds old and five views of half a
    // second ago belong to it.
    parse_cooldowns(R"({"next_midnight": 1, "buildsites": {"$text": {"t": 0, "c": [0.5, 0.5, 0.5, 0.5, 0.5]}}})");
    EXPECT_EQ(manager().get_view_count(buildsites), 5);
    EXPECT_EQ(manager().get_view_count("force_contracts"), 3); // No record yet: the day's limit.
    // The game's clock goes two seconds on and the manager's tick 1.001 seconds, so both are past
    // the midnight that was one second ahead.
    play("jump 2s");
    pass();
    EXPECT_EQ(manager().get_view_count(buildsites), 0);
    // The new day also reaches a mechanic without a record, whose count drops from the limit to 0.
    EXPECT_EQ(manager().get_view_count("force_contracts"), 0);
    EXPECT_EQ(manager().get_cooldown_for_mechanic(buildsites), 0);
}

TEST_F(ad_manager, a_second_init_changes_nothing_and_init_after_deinit_starts_again)
{
    play("expect coins >0");
    // Sets the point from which the trace is read, so that the init line of the game's own start
    // does not count below.
    mark();
    manager().init();
    EXPECT_TRUE(logged("alredy initialized"));
    EXPECT_TRUE(traced("ads init").empty());
    manager().deinit();
    EXPECT_FALSE(manager().is_initialized());
    manager().init();
    // Comparing the whole list also proves that init ran once since the mark, in the call after
    // deinit.
    EXPECT_EQ(traced("ads init"), std::vector<std::string>{"ads init networks=1,4"});
}

TEST_F(ad_manager, the_lock_lets_go_after_fifteen_seconds)
{
    play("expect coins >0");
    const vector2 on_the_storage = center_of(at("ButtonCraftWarehouse").screen_rect());
    manager().lock_interface(true);
    EXPECT_FALSE(m_engine.windows().hit_test(on_the_storage));
    // Fourteen passes make 14'014 ms, still short of fifteen seconds; the next one makes 15'015 ms
    // and opens the lock.
    for (int second = 0; second < 14; ++second)
        pass();
    EXPECT_TRUE(manager().is_lock_interface());
    pass();
    EXPECT_FALSE(manager().is_lock_interface());
    EXPECT_TRUE(m_engine.windows().hit_test(on_the_storage));
}

class ad_manager_without_mediation : public ad_manager {
protected:
    ad_manager_without_mediation() : ad_manager(R"(config ad_mediator {"loaded": false})") {}
};

TEST_F(ad_manager_without_mediation, offers_no_video_and_refuses_every_show)
{
    play("expect coins >0");
    EXPECT_TRUE(manager().is_disabled());
    EXPECT_EQ(manager().get_cooldown_for_mechanic(buildsites), -1);
    EXPECT_FALSE(manager().can_show_ad_for_mechanic(buildsites));
    EXPECT_EQ(manager().get_mechanic_config(buildsites), nullptr);
    // The flag is checked straight after show_ad, with no wait between, so the refusal has to
    // arrive within the call. The callback refers to this local and must not run after the test.
    bool refused = false;
    manager().show_ad({.mechanic_name = std::string(buildsites), .error_callback = [&refused] { refused = true; }});
    EXPECT_TRUE(refused);
    EXPECT_TRUE(logged("[show_ad] error: manager is disabled"));
}

TEST_F(ad_manager, a_build_older_than_videos_disables_the_manager)
{
    for (const int build : {31838, 31839}) {
        // The build is set before the new manager exists, so the result does not depend on whether
        // the manager reads it when constructed or when asked. The bound is inclusive: 31839
        // already has videos.
        m_engine.application().build = build;
        ad_monetization_manager fresh;
        EXPECT_EQ(fresh.is_disabled(), build < 31839) << build;
    }
}

class ad_auction_test : public ad_manager {
protected:
    explicit ad_auction_test(std::string_view preparation = "") : ad_manager(preparation) {}

    void start_bidder_group(std::string_view kit_answer)
    {
        // The group and the kit's answer are set before the restart, so that the restarted ads
        // start with both.
        play(fmt::format(R"(state {{"country": {{"video_ab_test_group": "bidder_mediation"}}}}
                            open ads_bidder {}
                            open ads_restart)",
            kit_answer));
    }

    /// Passes until the line comes; how many it took, or 0.
    int passes_until(std::string_view line, int limit = 40)
    {
        // Counting starts at 1, which leaves 0 free to mean that the line did not come. Callers
        // mark the trace first; otherwise an older matching line would end the search at the first
        // pass. Settling after each pass lets its results arrive before the trace is read.
        for (int count = 1; count <= limit; ++count) {
            pass();
            settle();
            if (!traced(line).empty())
                return count;
        }
        return 0;
    }
};

TEST_F(ad_auction_test, a_countdown_keeps_its_fraction_and_an_unanswered_auction_times_out)
{
    start_bidder_group("answer=never");
    parse_cooldowns(R"({"buildsites": {"$text": {"t": 2.5, "c": []}}})");
    // Takes over the wait from the record parsed above, in seconds. Placement 002 is the one that
    // serves buildsites here.
    manager().auction().reset_cooldown("002");
    EXPECT_EQ(manager().auction().cooldown("002"), 2.5);
    EXPECT_FALSE(manager().is_available_video(buildsites));
    mark();
    // From 2.5 the countdown goes to 1.5, 0.5 and then below zero, so the auction starts on the
    // third pass. Cut to 2, it would start on the second.
    EXPECT_EQ(passes_until("bidder auction auction_site"), 3);
    EXPECT_EQ(manager().auction().timeout("002"), 24);
    mark();
    // The kit does not answer, so the full timeout of 24 seconds passes, one second a pass, before
    // the waterfall is set without it.
    EXPECT_EQ(passes_until("ad_mediator waterfalls"), 24);
    play("expect trace statistic fail subtype1=ad_bidder subtype2=start_auction");
    EXPECT_EQ(traced("ad_mediator waterfalls"), std::vector<std::string>{"ad_mediator waterfalls 002:1"});
}

/// The cloud first waits a minute since the game started, then five between two videos; the first auction has run.
class cloud_delay_test : public ad_auction_test {
protected:
    void SetUp() override
    {
        play(R"(config ad_monetization {"mechanics": {"bubbles": {"id": "b", "available_level": 1, "max_count": 10,
                  "cooldown": 0, "view_cooldown": 300000, "session_cooldown": 60000,
                  "rewards": [{"type_name": "gold", "min_quantity": 2}]}}})");
        // The next video waits longer than the first delay, so that the start of the auctions does not use it up.
        play(R"(state {"country": {"video_ab_test_group": "bidder_mediation",
                  "cooldowns": {"next_midnight": 43200, "bubbles": {"$text": {"t": 100, "c": []}}}}}
                open ads_bidder answer=complete waterfall=1
                open ads_restart)");
        // The countdown is the record's 100 seconds and not the session's 60, which shows that the
        // first delay is still unused when a test begins.
        play("expect log \"reset auction cooldown for placement:001 100\"");
        mark();
        // The countdown of 100 seconds needs more passes than the default limit of 40. A failed
        // assertion here keeps the test body from running.
        ASSERT_GT(passes_until("ad_mediator waterfalls 001:1", 120), 0);
    }
};

/// The cloud's first delay since the game started is reported once: a reward that reports it and is refused leaves it
/// to report, as if the reward had never been sent.
TEST_F(cloud_delay_test, a_refused_cloud_reward_leaves_the_session_delay_to_report)
{
    // Two minutes outlast the 100 seconds of the parsed record. The refusal is held back by a
    // second, so that the delay is reported before the refusal arrives.
    play("jump 2m\nopen ads_request_video mechanic=bubbles\nwait 100ms\nserver refuse pick_bubble after 1s");
    manager().show_ad(
        {.mechanic_name = std::string(bubbles), .item_id = find_ad_monetization()->processor().place_cloud()});
    // The log gives seconds: 60 is the session delay, used up by the reward that is about to be
    // refused.
    play("wait 100ms\nexpect sent pick_bubble\nexpect log \"reset auction cooldown for placement:001 60\"");
    play("wait 1s\nexpect trace server refused pick_bubble");
    settle();
    // Had the refusal not restored the session delay, this first call would already return
    // 300'000.
    EXPECT_EQ(manager().get_cooldown_for_mechanic(bubbles), 60'000);
    EXPECT_EQ(manager().get_cooldown_for_mechanic(bubbles), 300'000);
}

/// A skipped video asks the cloud's delay as its countdown lands: played again behind a refused command, the countdown
/// asks the delay as it was when it first came, and waits the first delay since the game started.
TEST_F(cloud_delay_test, a_countdown_played_again_behind_a_refusal_waits_the_delay_it_first_reported)
{
    // The refused command has nothing to do with ads. It is sent before the video and refused two
    // seconds later, so the skipped video's countdown falls in between and is played again.
    play("jump 2m\nopen ads_request_video mechanic=bubbles\nwait 100ms\nopen ads_network network=1 show=skipped\n"
         "server refuse sell_barn after 2s\nschedule sell_barn klass=copper_coil quantity=1\nexpect sent sell_barn");
    manager().show_ad(
        {.mechanic_name = std::string(bubbles), .item_id = find_ad_monetization()->processor().place_cloud()});
    play("wait 100ms\nexpect log \"reset auction cooldown for placement:001 60\"");
    mark();
    play("wait 2s\nexpect trace server refused sell_barn");
    settle();
    // The limit tells the two delays apart: 60 seconds fit into 80 passes, 300 do not.
    EXPECT_GT(passes_until("ad_mediator waterfalls 001:1", 80), 0) << "the countdown of the first delay, not the next";
}

TEST_F(ad_auction_test, a_waterfall_of_auction_networks_only_is_used_with_a_warning)
{
    start_bidder_group("answer=complete waterfall=4,5");
    mark();
    EXPECT_GT(passes_until("ad_mediator waterfalls"), 0);
    play(R"(expect trace statistic same_waterfall subtype1=ad_bidder subtype2=warning
            expect trace statistic ok subtype1=ad_bidder subtype2=start_auction)");
    // Statistics name placement 002 as 005 after this auction, while 001 keeps its own name.
    EXPECT_EQ(manager().statistics().statistics_placement("002"), "005");
    EXPECT_EQ(manager().statistics().statistics_placement("001"), "001");
}

TEST_F(ad_auction_test, a_kit_error_falls_back_to_the_default_waterfall_and_the_ordinary_group_waits_for_none)
{
    start_bidder_group("answer=error");
    mark();
    EXPECT_GT(passes_until("ad_mediator waterfalls"), 0);
    play("expect trace statistic empty_waterfall subtype1=ad_bidder subtype2=error");
    // The same line as after a timeout: an auction that fails in either way ends in the default
    // waterfall.
    EXPECT_EQ(traced("ad_mediator waterfalls"), std::vector<std::string>{"ad_mediator waterfalls 002:1"});

    // The group takes effect through the restart, after which no kit is held and neither placement
    // waits for an auction.
    play(R"(state {"country": {"video_ab_test_group": "old_mediation"}}
            open ads_restart)");
    EXPECT_FALSE(manager().auction().holds_kit());
    EXPECT_FALSE(manager().auction().is_waiting_auction("001"));
    EXPECT_FALSE(manager().auction().is_waiting_auction("002"));
}

TEST_F(ad_manager, the_clouds_bubble_stands_by_device_and_zoom)
{
    struct row {
        std::string_view device;
        double scale;
        double zoom;
        vector2 offset;
        std::string_view status_image;
    };
    // On the phone, halving the scale doubles the offset, from -20 to -40. The image depends on
    // the device alone: the three phone rows share one name, whatever their scale and zoom.
    const row rows[] = {
        {"phone", 1, 1, {-20, 0}, "ad_monetization_bubble_bucks"},
        {"phone", 0.5, 1, {-40, 0}, "ad_monetization_bubble_bucks"},
        {"phone", 2, 0.25, {-20, 0}, "ad_monetization_bubble_bucks"},
        {"tablet", 1, 1, {-15, 0}, "ad_monetization_bubble_bucks_ipad"},
        {"tablet hdpi", 1, 1, {-16, 0}, "ad_monetization_bubble_bucks_ipad@2x"},
    };
    play("open ads_place_cloud");
    for (const row& each : rows) {
        play(fmt::format("device {}", each.device));
        // Set after the device command, so that the row's scale holds whatever that command does
        // to it.
        m_engine.device().scale = each.scale;
        m_engine.scene_view().set_zoom(each.zoom);
        scriptable_game_object& cloud = field().find_object_by_type_name("monetization_cloud")->scripting_object();
        bubble_descriptor bubble;
        ASSERT_TRUE(cloud.fill_bubble_content(bubble)) << each.device;
        EXPECT_EQ(bubble.offset, each.offset) << each.device << " " << each.scale;
        EXPECT_EQ(bubble.lua_script_name, "monetization_cloud_bubble");
        EXPECT_EQ(cloud.get_status_image_path(0), each.status_image) << each.device;
    }
    // With this flag set, the same cloud that filled a bubble in every row above declines to fill
    // one.
    find_ad_monetization()->processor().show_all_bubble = true;
    bubble_descriptor none;
    EXPECT_FALSE(field().find_object_by_type_name("monetization_cloud")->scripting_object().fill_bubble_content(none));
}

/// The sample mediation module without its bidder support.
std::string mediator_without_bidder()
{
    // The path is relative, so the tests have to run from the directory that contains data.
    std::ifstream file("data/city/ads.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The parsed document is a temporary that ends with this statement, so mediator has to own its
    // part of it.
    json_value mediator = json_value::parse(text)->view()["config"]["ad_mediator"];
    // Everything else in the sample stays as it is, so a difference in behaviour comes from this
    // flag.
    mediator.set("bidder_supported", false);
    return "config ad_mediator " + mediator.dump();
}

class ad_auction_without_bidder_support : public ad_auction_test {
protected:
    // The string is a temporary that lives until the base constructor returns, so the view passed
    // up must not be kept beyond that.
    ad_auction_without_bidder_support() : ad_auction_test(mediator_without_bidder()) {}
};

TEST_F(ad_auction_without_bidder_support, starts_the_bidder_networks_and_offers_videos_without_waiting)
{
    start_bidder_group("answer=complete");
    // Network 5 starts as well, where the ordinary start in the init test has 1 and 4.
    play("expect trace ads init networks=1,4,5");
    EXPECT_TRUE(logged("bidder is not supported by mediator"));
    // No kit is held although its answer is set to complete: the mediator's lack of support
    // decides before any answer matters.
    EXPECT_FALSE(manager().auction().holds_kit());
    EXPECT_FALSE(manager().auction().is_waiting_auction("002"));
}

} // namespace
} // namespace city::ads
