#include "ads/ad_monetization_manager.h"
#include "core/scriptable_commands.h"
#include "engine/ads/ad_monetization.h"
#include "engine/model/field.h"
#include "engine/model/game_state.h"
#include "harness/game_test.h"

#include <gmock/gmock.h>

namespace city::ads {
namespace {

class ad_commands : public game_test {
protected:
    ad_monetization_manager& manager() { return *get_ad_monetization_manager(); }
    amount buildsite_views() { return manager().get_view_count(buildsites); }

    /// The player watches the mechanic's video to its end, once the mechanic's wait since the last video is over, and
    /// the manager sends its reward command.
    void watch(std::string_view mechanic, object_id item, std::string material = "")
    {
        mark();
        play("jump 10m");
        play(fmt::format("open ads_request_video mechanic={}", mechanic));
        play("wait 100ms");
        manager().show_ad({.mechanic_name = std::string(mechanic), .item_id = item, .material_name = material});
        play("wait 100ms");
        EXPECT_FALSE(traced("ads show").empty()) << mechanic;
    }
};

struct material_case {
    std::string_view applied;
    amount stored_before;
    amount applied_after;
    amount stored_after;
};

TEST_F(ad_commands, a_video_fills_what_the_buildsite_lacks_and_stores_the_rest)
{
    const material_case cases[] = {
        {R"({"clay_brick": 8})", 0, 10, 3},
        {R"({})", 4, 5, 4},
    };
    for (const material_case& each : cases) {
        play(fmt::format(R"(set object 3600 {{"applied_materials": {}}})", each.applied));
        play(fmt::format("set barn clay_brick {}", each.stored_before));
        const amount views = buildsite_views();
        watch(buildsites, 3600, "clay_brick");
        EXPECT_EQ(find_object(3600)->applied_materials.at("clay_brick"), each.applied_after) << each.applied;
        play(fmt::format("expect barn clay_brick {}", each.stored_after));
        EXPECT_EQ(buildsite_views(), views + 1) << each.applied;
    }
}

TEST_F(ad_commands, a_refused_material_video_gives_nothing_and_counts_no_view)
{
    struct refusal {
        std::string_view set_up;
        object_id item;
        std::string material;
        std::string_view message;
    };
    const refusal refusals[] = {
        {R"(set object 3600 {"applied_materials": {"clay_brick": 10}})", 3600, "clay_brick",
            "material clay_brick is full for object 3600"},
        {"", 3600, "fieldstone",
            "material=fieldstone is not a material that the object item_id names takes (site_material)"},
        {"", 999, "clay_brick", "item_id=999 is not an object of the command's room (room_object)"},
        {"", 3600, "no_such", "material=no_such is not a material that the object item_id names takes (site_material)"},
        {R"(config ad_monetization {"mechanics": {"buildsites": {"material_count": 0}}})", 3600, "clay_brick",
            "wrong material count"},
        {R"(config ad_monetization {"mechanics": {"buildsites": {}}})", 3600, "clay_brick", "material_count is nil"},
    };
    for (const refusal& each : refusals) {
        play(R"(set object 3600 {"applied_materials": {"clay_brick": 8}})");
        play(each.set_up);
        play("set barn clay_brick 0");
        const amount applied = find_object(3600)->applied_materials.at("clay_brick");
        const amount views = buildsite_views();
        watch(buildsites, each.item, each.material);
        EXPECT_EQ(last_refusal(), each.message) << each.material;
        EXPECT_EQ(find_object(3600)->applied_materials.at("clay_brick"), applied) << each.material;
        play("expect barn clay_brick 0");
        EXPECT_EQ(buildsite_views(), views) << each.material;
    }
}

TEST_F(ad_commands, a_reward_is_taken_only_at_the_end_of_its_video)
{
    // Neither command is sent but by the manager when a video has been watched: sent before any video, or again
    // for a video that has already paid, it is refused.
    play(R"(set object 3600 {"applied_materials": {"clay_brick": 8}})");
    expect_refused("apply_materials_with_event cooldown_event_id=7 item_id=3600 material=clay_brick",
        "no video of buildsites is being shown");
    expect_refused("pick_bubble cooldown_event_id=7 item_id=1", "no video of bubbles is being shown");
    watch(buildsites, 3600, "clay_brick");
    EXPECT_EQ(find_object(3600)->applied_materials.at("clay_brick"), 10);
    expect_refused("apply_materials_with_event cooldown_event_id=7 item_id=3600 material=oak_beam",
        "no video of buildsites is being shown");
}

/// Without the manager no video has been shown, and neither reward is paid or goes out.
TEST_F(ad_commands, without_the_manager_no_reward_goes_out)
{
    find_ad_monetization()->set_scripting(nullptr, {});
    expect_refused("pick_bubble cooldown_event_id=7 item_id=1",
        "ad_monetization_pick_bubble_cmd ad_monetization_scripting is nil");
    expect_refused("apply_materials_with_event cooldown_event_id=7 item_id=3600 material=clay_brick",
        "ad_monetization_manager is nil");
}

/// A reward that the server refuses has not been paid: its video waits for the reward still, and the command that the
/// manager sent may go again.
TEST_F(ad_commands, a_reward_that_the_server_refuses_may_be_sent_again)
{
    play(R"(set object 3600 {"applied_materials": {"clay_brick": 8}}
        server refuse apply_materials_with_event)");
    const amount views = buildsite_views();
    watch(buildsites, 3600, "clay_brick");
    const std::string sent = last_sent("apply_materials_with_event").to_text();
    settle();
    EXPECT_TRUE(manager().is_showing_video(buildsites));
    EXPECT_EQ(buildsite_views(), views);
    // The refusal's answer gives the building back as it was.
    play(R"(set object 3600 {"applied_materials": {"clay_brick": 8}})");
    mark();
    play("schedule apply_materials_with_event " + sent + "\nexpect sent apply_materials_with_event");
    EXPECT_EQ(find_object(3600)->applied_materials.at("clay_brick"), 10);
    EXPECT_FALSE(manager().is_showing_video(buildsites));
    EXPECT_EQ(buildsite_views(), views + 1);
}

/// After a refusal the video still waits for its reward, and the reward is for what the video was shown for: the same
/// view, the same cloud, the same buildsite and material. Another is refused and pays nothing; the video waits on.
TEST_F(ad_commands, a_reward_that_waits_after_a_refusal_is_for_what_its_video_was_shown_for)
{
    play(R"(set object 3600 {"applied_materials": {"clay_brick": 8}}
        set barn clay_brick 0
        place monetization_cloud id=97700
        place monetization_cloud id=97701
        server refuse pick_bubble
        server refuse apply_materials_with_event)");
    watch(bubbles, 97700);
    const std::string cloud_view = last_sent("pick_bubble").text("cooldown_event_id");
    watch(buildsites, 3600, "clay_brick");
    const std::string material_view = last_sent("apply_materials_with_event").text("cooldown_event_id");
    settle();
    const std::string other_view = std::to_string(std::stoll(cloud_view) + 1000);
    const std::string others[] = {
        "pick_bubble cooldown_event_id=" + cloud_view + " item_id=97701",
        "pick_bubble cooldown_event_id=" + other_view + " item_id=97700",
        "apply_materials_with_event cooldown_event_id=" + material_view + " item_id=3600 material=oak_beam",
        "apply_materials_with_event cooldown_event_id=" + other_view + " item_id=3600 material=clay_brick",
    };
    for (const std::string& other : others) {
        mark();
        play("schedule " + other);
        EXPECT_THAT(last_refusal(), testing::HasSubstr("was not shown for")) << other;
        play("expect gold 100\nexpect barn clay_brick 0");
        EXPECT_EQ(find_object(3600)->applied_materials.at("clay_brick"), 8) << other;
    }
    EXPECT_TRUE(manager().is_showing_video(bubbles));
    EXPECT_TRUE(manager().is_showing_video(buildsites));

    play("schedule pick_bubble cooldown_event_id=" + cloud_view + " item_id=97700\nexpect gold 102");
    play(
        "schedule apply_materials_with_event cooldown_event_id=" + material_view + " item_id=3600 material=clay_brick");
    EXPECT_EQ(find_object(3600)->applied_materials.at("clay_brick"), 10);
}

TEST_F(ad_commands, the_cloud_pays_every_reward_and_reports_them_together)
{
    play(R"(config ad_monetization {"mechanics": {"bubbles": {"id": "b", "available_level": 1, "max_count": 3,
              "cooldown": 60000, "rewards": [{"type_name": "gold", "min_quantity": 2}, {"type_name": "coins", "min_quantity": 50}]}}})");
    watch(bubbles, find_ad_monetization()->processor().place_cloud());
    play(R"(expect gold 102
            expect coins 10050
            expect trace statistic subtype1=ad_video_reward subtype2=gold,coins value=52 currency=gold,coins)");
}

/// The cloud's bubble names its own cloud: a reward for any other object, or for none, is refused, and pays nothing.
TEST_F(ad_commands, the_clouds_reward_is_for_a_cloud_of_the_field)
{
    const std::tuple<object_id, std::string> cases[] = {
        {1, "no video cloud with id 1"},
        {999'999, "item_id=999999 is not an object of the command's room (room_object)"},
    };
    for (const auto& [named, refusal] : cases) {
        watch(bubbles, named);
        EXPECT_EQ(last_refusal(), refusal);
        play("expect gold 100");
        EXPECT_TRUE(manager().is_showing_video(bubbles));
    }
}

TEST_F(ad_commands, neither_reward_runs_on_a_friends_field)
{
    EXPECT_FALSE(city_scriptable_commands().can_exec_on_friend_field("pick_bubble"));
    EXPECT_FALSE(city_scriptable_commands().can_exec_on_friend_field("apply_materials_with_event"));
}

} // namespace
} // namespace city::ads
