/*
 * Asks the military rule functions directly for the rank, the rank bar, a rank's rewards, a base's
 * capacity and what a locked contract waits for. play() changes resources, configs or buildings,
 * and the functions are then asked again, so they have to answer from the present state. Where a
 * function draws, it is given bare widgets that carry the tags it needs.
 */
#include "military/military_utils.h"

#include "engine/collections/unique_building_controller.h"
#include "engine/military/military_base.h"
#include "engine/military/military_catalogue.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quest.h"
#include "engine/ui/widget_look.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "military/military_requirements.h"
#include "military/orders/rank_progress.h"

namespace city::military {
namespace {

using namespace military_utils;

using military_rules = game_test;

TEST_F(military_rules, a_rank_begins_at_its_threshold)
{
    // Ranks count from 1, and the second begins at exactly 100. When the config leaves a single
    // rank at 101, the same 100 points reach none, and the answer is nullopt, not 0.
    play("set resource military_points 99");
    EXPECT_EQ(get_current_military_level(), 1);
    play("set resource military_points 100");
    EXPECT_EQ(get_current_military_level(), 2);
    play(R"(config military_levels [{"points": 101, "quest": 6001}])");
    EXPECT_EQ(get_current_military_level(), std::nullopt);
}

TEST_F(military_rules, the_rank_bar_runs_to_the_next_rank)
{
    const widget parent = desktop().create_child();
    const widget bar = parent.create_child().set_tag("total_coins_progress_bar");
    const widget label = parent.create_child().set_tag("progress_label");
    // Points; what the bar spans, where it stands and its caption.
    const std::vector<std::tuple<amount, double, double, std::string>> cases = {
        {120, 200, 20, "120/300"},
        {2000, 2000, 2000, "2000"},
    };
    // 120 points lie 20 into the stretch from 100 to 300, so the bar spans 200 while the caption
    // keeps the totals. At the last rank there is no next threshold: the bar is full and the
    // caption shows the points alone.
    for (const auto& [points, span, position, caption] : cases) {
        draw_rank_progress(parent, points, get_rank_thresholds());
        EXPECT_EQ(
            std::tuple(bar.look()->range_maximum, bar.pos(), label.caption()), std::tuple(span, position, caption))
            << points;
    }
    // Below every rank the way leads to the first.
    play(R"(config military_levels [{"points": 101, "quest": 6001}])");
    draw_rank_progress(parent, 99, get_rank_thresholds());
    EXPECT_EQ(label.caption(), "99/101");
    EXPECT_EQ(bar.look()->range_maximum, 101);
}

TEST_F(military_rules, rewards_are_classed_for_their_locks_and_buttons)
{
    play(R"(device tablet
        config military_orders {"rewards_by_level": [{"buildsites": ["ground_base_1", "unknown", "officers_house", "fieldstone"],
            "prototypes": ["heavy_tank_prototype_site"]}]}
        wait 20ms)");
    // Five names give four rewards: the unknown one is dropped, and the prototype follows the
    // buildsites.
    const std::vector<std::tuple<std::string, std::string, bool>> expected = {
        {"Garrison", "icon_lock_gray_ipad", true},
        {"Officers' house", "", true},
        {"Fieldstone", "", false},
        {"Heavy tank prototype", "icon_lock_gray_ipad", false},
    };
    std::vector<std::tuple<std::string, std::string, bool>> shown;
    const widget button = desktop().create_child();
    // One button serves the rewards in turn, so filling it for the fieldstone has to hide it again
    // after the officers' house has shown it.
    for (const reward_entry& reward : get_rank_rewards(1)) {
        fill_info_button_rewards(button, reward.object_info);
        shown.emplace_back(reward.text, get_lock_image_name(reward.object_info, true), button.visible());
    }
    EXPECT_EQ(shown, expected);
    // Rewards are asked for by rank, from 1, so the config's first entry belongs to rank 1 and
    // rank 0 has none.
    EXPECT_TRUE(get_rank_rewards(0).empty());

    const object_info* base = find_info("ground_base_1");
    // Without the third argument the same base gave icon_lock_gray_ipad above.
    EXPECT_EQ(get_lock_image_name(base, true, "military_rank_alert"), "unlock_military_equipment_icon_ipad");
    EXPECT_EQ(get_lock_image_name(base, false, "military_rank_alert"), "icon_unlock_green_ipad");
}

TEST_F(military_rules, a_base_follows_the_storage_and_the_unique_buildings)
{
    play("give light_tank 8\n give interceptor 3");
    const military_base base(*find_object(6003));
    EXPECT_EQ(base.arms_count(), 10);
    EXPECT_TRUE(base.is_full());

    // The base object is not made anew after this, so its capacity has to take in the depot when
    // it is asked.
    play("place supply_depot_1 id=6900\n place war_college_1 id=6901");
    EXPECT_EQ(base.arms_capacity(), 14);
    const unique_building_controller& buffs = *get_unique_building_controller();
    // The ids come as text and by action: the depot for picking, the college for orders.
    EXPECT_EQ(buffs.get_military_baff_ids(action_pick), "6900");
    EXPECT_EQ(buffs.get_military_baff_ids(action_military_orders), "6901");
    EXPECT_EQ(buffs.increase_military_points(50), 52);
}

TEST_F(military_rules, a_locked_contract_names_what_it_waits_for)
{
    using namespace requirements;
    play("wait 20ms");
    const object_info* line = get_factory_by_material("scout_car");
    EXPECT_EQ(get_contract_by_material("scout_car", *line), find_info("scout_car_contract"));
    EXPECT_EQ(get_factory_by_prototype(*find_info("heavy_tank_prototype")), line);
    EXPECT_EQ(get_required_prototype(*find_info("heavy_tank_contract")), find_info("heavy_tank_prototype_site"));
    EXPECT_EQ(get_rank_quest_to_complete(*find_info("siege_tank_contract"))->name, "Captain");
    EXPECT_EQ(get_required_object_info_for_curret_line("artillery_line"), find_info("ground_base_2"));

    // The base that stood did not meet the line's need for ground_base_2. The third one does,
    // though it is not the one named: a higher base counts too.
    play("remove 6003\n place ground_base_3");
    EXPECT_EQ(get_required_object_info_for_curret_line("artillery_line"), nullptr);
}

} // namespace
} // namespace city::military
