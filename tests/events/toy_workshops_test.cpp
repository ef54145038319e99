/*
 * Checks the stage tree and the toy production rules against small quest and type definitions that
 * each fixture hands to game_test. The tests change the game through play scripts and then ask the
 * manager for its answer. The tree manager is bound to its placed object again at each change of
 * points, while the production rules are loaded once by type name and must follow later changes of
 * stock, capacity and objects by themselves.
 */
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "events/workshops/christmas_tree_manager.h"
#include "events/workshops/new_year_2020_factory_produce_manager.h"
#include "harness/game_test.h"

namespace city::new_year {
namespace {

/// A tree of five stage quests: two at 100, one at 200, one whose later competition goal (300) counts over its earlier
/// one, and one without a competition goal.
class christmas_tree_test : public game_test {
protected:
    // The stage list is deliberately out of threshold order (200, 300, 100, none, 100), so a test
    // that expects rising thresholds also covers the sorting.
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
        // The id given here is the one that set_points looks up, so the tree has to be placed
        // before the first call.
        play("set room 115\nplace ny2020_test_tree id=58591");
    }

    void set_points(amount points)
    {
        play(fmt::format(R"(response {{"country": {{"$competitions": [{{"id": 20209250, "rating": {}}}]}}}})", points));
        settle();
        // A failed ASSERT leaves only this helper, and the calling test runs on with the tree as
        // it was.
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
    // A threshold counts as reached when the points equal it: at 100 both quests of 100 wait and
    // the next threshold is 200. Past the last one the answer stays at 300, as 400 points show.
    for (const row& each : {row{0, 100, 0}, row{50, 100, 0}, row{100, 200, 2}, row{150, 200, 2}, row{200, 300, 3},
             row{300, 300, 4}, row{400, 300, 4}}) {
        set_points(each.points);
        EXPECT_EQ(tree.get_next_stage_point(), each.next) << each.points;
        EXPECT_EQ(tree.get_not_taken_reward_count(), each.waiting) << each.points;
    }
    // The start entry and the four stages with a competition goal.
    EXPECT_EQ(tree.rank_vector().size(), 5U);
    // The quest with 300 is second in the stage list, yet its entry comes last. The seven calls of
    // init before this have not piled up entries either.
    EXPECT_EQ(tree.rank_vector().back().points_value, 300);
}

TEST_F(christmas_tree_test, the_drawings_show_the_reached_level_and_the_ready_quests_without_a_goal_count)
{
    set_points(100);
    play("quest-event ny_toy_bear:pick\nwait 100ms");
    // Both quests at 100 and the one without a competition goal.
    play("expect trace drawing 58591 level3_select on\nexpect object 58591 status_image=christmas_tree_status_image");
    // The pick came after init, so the count has to follow the quests' progress without another
    // init; the points alone would give 2.
    EXPECT_EQ(tree.get_current_stage(), 3);
}

/// A product of three materials, whose rolls name the toys twice and the third material not at all, and that needs
/// the airship's tag to stand.
class toy_product_test : public game_test {
protected:
    toy_product_test()
        : game_test(R"(type ny2020_test_product {"type_id": 58592, "is_pseudo": true,
  "produce_item": "new_year2020_toys", "consume_items": ["ny2020_pine_wood", "ny2020_ribbon", "ny_toy_star"],
  "required_conditions": {"ny2020_test_airship": ["standby", "abandoned"]},
  "drops": {"create": [{"ny2020_pine_wood": -3, "new_year2020_toys": 10}, {"new_year2020_toys": 99, "ny2020_ribbon": 0}]}})")
    {
        play("set room 115");
        EXPECT_TRUE(rules.init("ny2020_test_product"));
    }

    // Loaded once in the constructor; the tests never call init on it again after changing the
    // game.
    produce_manager rules;
};

TEST_F(toy_product_test, the_first_roll_item_decides_and_a_need_is_its_absolute_value)
{
    // The second roll names 99 toys, which neither replaces the 10 of the first nor adds to it.
    EXPECT_EQ(rules.get_roll_quantity_by_type_name("new_year2020_toys"), 10);
    EXPECT_EQ(rules.get_produce_quantity(), 10);
    EXPECT_EQ(rules.get_roll_quantity_by_type_name("ny2020_pine_wood"), -3);
    EXPECT_EQ(rules.get_roll_quantity_by_type_name("ny_toy_star"), 0);

    play("set barn ny2020_pine_wood 2");
    // The roll's -3 means that three are needed, so two in the barn fall short.
    EXPECT_EQ(rules.get_missing_materials(), std::vector<std::string>{"ny2020_pine_wood"});
    play("set barn ny2020_pine_wood 3");
    // A need of 0, and a material that the rolls do not name, never block.
    EXPECT_TRUE(rules.is_enought_material());
    EXPECT_FALSE(produce_manager().init("ny2020_no_such_product"));
}

TEST_F(toy_product_test, the_toys_must_fit_and_every_required_object_must_stand_in_its_states)
{
    struct row {
        amount toys, maximum;
        bool fits;
    };
    // The 10 toys of one production must fit on top of the stock: 90 + 10 just reaches 100, while
    // 91 + 10 exceeds it.
    for (const row& each : {row{90, 100, true}, row{91, 100, false}, row{0, 10, true}, row{0, 9, false}}) {
        play(fmt::format("set resource new_year2020_toys {} {}", each.toys, each.maximum));
        EXPECT_EQ(rules.is_enought_capacity(), each.fits) << each.toys << "/" << each.maximum;
    }
    // No object of the tag: the condition holds.
    EXPECT_TRUE(rules.check_require_conditions());
    // The quest tag ties this type to the product's required condition, which names a tag and not
    // a type.
    play("type ny2020_test_airship_type {\"type_id\": 58593, \"kind\": \"vorn_building_base\", \"quest_tags\": "
         "[\"ny2020_test_airship\"]}");
    // The second airship is placed without a state, so the check also relies on its initial state
    // being an accepted one.
    play("place ny2020_test_airship_type id=58594 state=abandoned\nplace ny2020_test_airship_type id=58595");
    EXPECT_TRUE(rules.check_require_conditions());
    // One airship outside the listed states fails the condition, although the other still stands
    // abandoned.
    play("set object 58595 state=working");
    EXPECT_FALSE(rules.check_require_conditions());
    EXPECT_TRUE(rules.need_show_tooltip());
    EXPECT_FALSE(rules.can_create_product());
}

} // namespace
} // namespace city::new_year
