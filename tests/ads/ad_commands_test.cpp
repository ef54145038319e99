#include "ads/ad_monetization_manager.h"
#include "core/scriptable_commands.h"
#include "engine/model/field.h"
#include "engine/model/game_state.h"
#include "harness/game_test.h"

namespace city::ads {
namespace {

class ad_commands : public game_test {
protected:
    ad_monetization_manager& manager() { return *get_ad_monetization_manager(); }
    amount buildsite_views() { return manager().get_view_count(buildsites); }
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
        play("schedule apply_materials_with_event cooldown_event_id=7 item_id=3600 material=clay_brick");
        EXPECT_EQ(find_object(3600)->applied_materials.at("clay_brick"), each.applied_after) << each.applied;
        play(fmt::format("expect barn clay_brick {}", each.stored_after));
        EXPECT_EQ(buildsite_views(), views + 1) << each.applied;
    }
}

TEST_F(ad_commands, a_refused_material_video_gives_nothing_and_counts_no_view)
{
    struct refusal {
        std::string_view set_up;
        std::string_view params;
        std::string_view message;
    };
    const refusal refusals[] = {
        {R"(set object 3600 {"applied_materials": {"clay_brick": 10}})", "item_id=3600 material=clay_brick",
            "material clay_brick is full for object 3600"},
        {"", "item_id=3600 material=fieldstone",
            "wrong material: fieldstone; can't apply material for object bakery_site"},
        {"", "item_id=999 material=clay_brick", "real object is nil for: 999"},
        {"", "item_id=3600 material=no_such", "object info is nil for: no_such"},
        {R"(config ad_monetization {"mechanics": {"buildsites": {"material_count": 0}}})",
            "item_id=3600 material=clay_brick", "wrong material count"},
        {R"(config ad_monetization {"mechanics": {"buildsites": {}}})", "item_id=3600 material=clay_brick",
            "material_count is nil"},
    };
    for (const refusal& each : refusals) {
        play(R"(set object 3600 {"applied_materials": {"clay_brick": 8}})");
        play(each.set_up);
        const amount views = buildsite_views();
        expect_refused(fmt::format("apply_materials_with_event cooldown_event_id=7 {}", each.params), each.message);
        EXPECT_EQ(buildsite_views(), views) << each.params;
    }
}

TEST_F(ad_commands, the_cloud_pays_every_reward_and_reports_them_together)
{
    play(R"(config ad_monetization {"mechanics": {"bubbles": {"id": "b", "available_level": 1, "max_count": 3,
              "cooldown": 60000, "rewards": [{"type_name": "gold", "min_quantity": 2}, {"type_name": "coins", "min_quantity": 50}]}}})");
    play("schedule pick_bubble cooldown_event_id=7 item_id=1");
    play(R"(expect gold 102
            expect coins 10050
            expect trace statistic subtype1=ad_video_reward subtype2=gold,coins value=52 currency=gold,coins)");
}

TEST_F(ad_commands, neither_reward_runs_on_a_friends_field)
{
    EXPECT_FALSE(city_scriptable_commands().can_exec_on_friend_field("pick_bubble"));
    EXPECT_FALSE(city_scriptable_commands().can_exec_on_friend_field("apply_materials_with_event"));
}

} // namespace
} // namespace city::ads
