#include "competitions/contest/contest_utils.h"
#include "competitions/contest/factories_competition_residence.h"
#include "competitions/contest/residence_orders_page.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "harness/game_test.h"
#include "support/error.h"

namespace city::competitions::contest {
namespace {

constexpr std::string_view craft_fair = R"(state {"country": {"quests": {"7451": {"time_left": 259200}},
    "$competitions": [{"id": 7451, "rating": "60", "league": 0, "global": 0}]}})";

using contest_test = game_test;

TEST(buy_materials, reads_quoted_and_bare_names_and_writes_the_quoted_form)
{
    const std::vector<buy_material> two{{"fair_lamp", 2}, {"fair_cake", 13}};
    EXPECT_EQ(parse_buy_materials(R"({"fair_lamp":2,"fair_cake":13})"), two);
    EXPECT_EQ(parse_buy_materials(R"({fair_lamp:2,"fair_cake":13})"), two);
    EXPECT_EQ(parse_buy_materials(R"({"fair_lamp":2,,"fair_cake":13,})"), two);
    EXPECT_TRUE(parse_buy_materials("{}").empty());
    EXPECT_TRUE(parse_buy_materials("").empty());
    EXPECT_EQ(write_buy_materials(two), R"({"fair_lamp":2,"fair_cake":13})");
    EXPECT_EQ(write_buy_materials({}), "{}");
    EXPECT_THROW(parse_buy_materials(R"({"fair_lamp"2})"), error);
    EXPECT_THROW(parse_buy_materials(R"({"fair_lamp":two})"), error);
}

TEST(buy_materials, only_short_items_are_bought)
{
    const object_info lamp("fair_lamp", json_value::object().view());
    const object_info cake("fair_cake", json_value::object().view());
    const std::vector<order_item_record> items{{&lamp, 0, 2}, {&cake, 3, 3}, {&lamp, 5, 2}};
    EXPECT_EQ(missing_items(items), (std::vector<buy_material>{{"fair_lamp", 2}}));
}

TEST_F(contest_test, the_contest_runs_while_its_competition_is_active_and_not_over)
{
    EXPECT_FALSE(is_competition_active("craft_fair"));
    play(craft_fair);
    EXPECT_TRUE(is_competition_active("craft_fair"));
    EXPECT_FALSE(is_competition_active("lantern_fair"));
    play(R"(state {"country": {"$competitions": [{"id": 7451, "rating": "60", "league": 0, "calculated": true}]}})");
    EXPECT_FALSE(is_competition_active("craft_fair"));
    play("state {\"country\": {\"$competitions\": [{\"id\": 7451, \"league\": 0}]}}\njump 3d");
    EXPECT_FALSE(is_competition_active("craft_fair"));
}

TEST_F(contest_test, an_icon_needs_its_key)
{
    EXPECT_EQ(get_competition_icon("competition_points_icon"), "fair_star_icon");
    EXPECT_EQ(get_competition_icon("no_such_icon"), "");
    EXPECT_EQ(get_competition_icon(""), "");
    play("device tablet");
    EXPECT_EQ(get_competition_icon("competition_points_icon"), "fair_star_icon_ipad");
    EXPECT_EQ(get_competition_icon("no_such_icon"), "");
}

TEST_F(contest_test, a_put_pays_the_short_items_and_applies_the_multiplied_points)
{
    struct put_case {
        std::string_view multiplier;
        amount gold;
        std::string_view buy;
        bool is_done;
        amount points;
    };
    for (const put_case& each : {
             put_case{"2", 6, R"({"fair_lamp":2})", true, 90},
             put_case{"1.5", 6, R"({"fair_lamp":2})", true, 82},
             put_case{"1", 5, R"({"fair_lamp":2})", false, 60},
             put_case{"1", 0, "{}", false, 60},
         }) {
        SCOPED_TRACE(each.multiplier);
        play(craft_fair);
        play(fmt::format(R"(place fair_residence_1 id=9001 state=working
            set barn fair_ribbon_roll 1
            set barn fair_lamp 0
            set gold {}
            response {{"country": {{"$competition_actions": {{"7451": [
              {{"start_date": -10, "end_date": "3600", "multiply_points": "{}"}}]}}}}}}
            schedule put item_id=9001 klass=fair_order_lamps buy_materials={})",
            each.gold, each.multiplier, each.buy));
        EXPECT_EQ(competition_manager().get_competition_points(7451), each.points);
        EXPECT_EQ(game().gold, each.is_done ? 0 : each.gold);
        play("remove 9001");
    }
}

TEST_F(contest_test, a_residence_at_rest_takes_no_order)
{
    play(craft_fair);
    play(R"(place fair_residence_1 id=9001 state=standby
        set barn fair_lamp 2
        set barn fair_ribbon_roll 1
        schedule put item_id=9001 klass=fair_order_lamps buy_materials={})");
    EXPECT_TRUE(logged("local_proc_put: invalid object state 2, object id 9001"));
    EXPECT_EQ(game().get_barn_items_count_by_type_name("fair_lamp"), 2);
}

} // namespace
} // namespace city::competitions::contest
