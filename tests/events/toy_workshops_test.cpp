#include "engine/model/field.h"
#include "engine/model/game.h"
#include "events/workshops/christmas_tree_manager.h"
#include "harness/game_test.h"

namespace city::new_year {
namespace {

/// A tree of five stage quests: two at 100, one at 200, one whose later competition goal (300) counts over its earlier
/// one, and one without a competition goal.
class christmas_tree_test : public game_test {
protected:
    christmas_tree_test()
        : game_test(R"(quests {"quests": {
  "58560": {"auto_start": true, "auto_complete": false, "competition_id": 20209250,
    "goals": [{"object_klass": "competition", "limit": 100}]},
  "58561": {"auto_start": true, "auto_complete": false, "competition_id": 20209250,
    "goals": [{"object_klass": "competition", "limit": 200}]},
  "58562": {"auto_start": true, "auto_complete": false, "competition_id": 20209250,
    "goals": [{"object_klass": "competition", "limit": 100}]},
  "58563": {"auto_start": true, "auto_complete": false, "competition_id": 20209250,
    "goals": [{"object_klass": "competition", "limit": 50}, {"object_klass": "competition", "limit": 300}]},
  "58564": {"auto_start": true, "auto_complete": false,
    "goals": [{"object_klass": "ny_toy_bear", "object_action": "pick", "limit": 1}]}},
  "achievements": {"ny2020_test_stages": [58561, 58563, 58560, 58564, 58562]}}
type ny2020_test_tree {"type_id": 58590, "kind": "city_stage_tree_base",
  "scripts": {"object_class": "new_year_2020_christmas_tree_object"}, "stages_achievement": "ny2020_test_stages"})")
    {
        play("set room 115\nplace ny2020_test_tree id=58591");
    }

    void set_points(amount points)
    {
        play(fmt::format(R"(response {{"country": {{"$competitions": [{{"id": 20209250, "rating": {}}}]}}}})", points));
        settle();
        ASSERT_TRUE(tree.init(game().get_field().get_object_by_id(58591)));
    }

    christmas_tree_manager tree;
};

TEST_F(christmas_tree_test, the_next_threshold_follows_the_points)
{
    struct row {
        amount points, next;
        int waiting;
    };
    for (const row& each : {row{0, 100, 0}, row{50, 100, 0}, row{100, 200, 2}, row{150, 200, 2}, row{200, 300, 3},
             row{300, 300, 4}, row{400, 300, 4}}) {
        set_points(each.points);
        EXPECT_EQ(tree.get_next_stage_point(), each.next) << each.points;
        EXPECT_EQ(tree.get_not_taken_reward_count(), each.waiting) << each.points;
    }
    // The start entry and the four stages with a competition goal.
    EXPECT_EQ(tree.rank_vector().size(), 5U);
    EXPECT_EQ(tree.rank_vector().back().points_value, 300);
}

TEST_F(christmas_tree_test, the_drawings_show_the_reached_level_and_the_ready_quests_without_a_goal_count)
{
    set_points(100);
    play("quest-event ny_toy_bear:pick\nwait 100ms");
    // Both quests at 100 and the one without a competition goal.
    play("expect trace drawing 58591 level3_select on\nexpect object 58591 status_image=christmas_tree_status_image");
    EXPECT_EQ(tree.get_current_stage(), 3);
}

} // namespace
} // namespace city::new_year
