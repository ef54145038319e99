/*
 * Checks how the manager turns an experience total into a level and the bounds of that level, and
 * what it answers when configuration is missing. Each level test writes its own thresholds through
 * the fixture and then asks the manager directly. The last tests cover an empty clan configuration
 * and the building of texture names from country names.
 */
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

class clan_levels : public game_test {
protected:
    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }

    // Builds {"levels": [{"exp": 0}, ...]} and sets it as the neighborhood_room configuration. The
    // position in the list gives the level, counted from one, so the thresholds must be passed in
    // rising order.
    void set_levels(std::initializer_list<amount> thresholds)
    {
        json_value levels = json_value::array();
        for (const amount exp : thresholds)
            levels.push(json_value::object().set("exp", exp));
        framework().object_factory().set_config("neighborhood_room", json_value::object().set("levels", levels));
    }
};

TEST_F(clan_levels, a_threshold_counts_as_reached_and_the_top_level_stays)
{
    set_levels({0, 100, 300});
    struct row {
        std::optional<amount> exp;
        int level;
        amount current;
        amount next;
    };
    // At 99 the level runs from 0 to 100, and at 100 the next one has begun. Past the last
    // threshold the upper bound is the total itself, so 1000 gives 300 to 1000. A missing total
    // still gets a range of 0 to 1, not an empty one.
    for (const row& expected : std::initializer_list<row>{{std::nullopt, 1, 0, 1}, {0, 1, 0, 100}, {99, 1, 0, 100},
             {100, 2, 100, 300}, {299, 2, 100, 300}, {300, 3, 300, 300}, {1000, 3, 300, 1000}}) {
        SCOPED_TRACE(expected.exp ? std::to_string(*expected.exp) : "missing");
        EXPECT_EQ(manager().get_level_by_exp(expected.exp), expected.level);
        EXPECT_EQ(manager().get_current_exp_in_lvl(expected.exp), expected.current);
        EXPECT_EQ(manager().get_next_level_exp(expected.exp), expected.next);
    }
    EXPECT_EQ(manager().get_neighborhood_exp_by_level(2), 100);
    // Levels outside 1 to 3 give 0 instead of reading past the list.
    for (const int outside : {0, -1, 4})
        EXPECT_EQ(manager().get_neighborhood_exp_by_level(outside), 0);
}

TEST_F(clan_levels, below_the_first_threshold_is_level_one_from_zero)
{
    // The first level starts from 0 even though its threshold is 50, and that threshold serves as
    // its upper bound.
    set_levels({50, 100});
    EXPECT_EQ(manager().get_level_by_exp(10), 1);
    EXPECT_EQ(manager().get_current_exp_in_lvl(10), 0);
    EXPECT_EQ(manager().get_next_level_exp(10), 50);
}

TEST_F(clan_levels, without_configuration_everything_is_zero_and_nobody_may_do_anything)
{
    // The clan is loaded with no clan configuration, so the limits and rights have nothing to be
    // read from.
    framework().object_factory().set_config("clans", json_value());
    play(R"(include ../../scenarios/neighborhood/clan7.steps)");
    EXPECT_EQ(manager().get_neighborhood_max_users(), 0);
    EXPECT_EQ(manager().get_countries(), nullptr);
    EXPECT_FALSE(manager().self_can_edit_neighborhood());
    EXPECT_FALSE(manager().has_neighborhood_free_space(manager().get_neighborhood_info("7", true).get()));
}

TEST_F(clan_levels, country_flags_lose_their_punctuation_and_cedillas)
{
    EXPECT_EQ(manager().get_country_texture_name("Guinea-Bissau"), "neighborhood_guineabissau");
    EXPECT_EQ(manager().get_country_texture_name("Korea (South)"), "neighborhood_korea_south");
    // The letter a is written as \x61 because a hex escape takes in every hex digit that follows.
    // Written plainly, it would become part of the escape before it.
    EXPECT_EQ(manager().get_country_texture_name("Cura\xC3\xA7\x61o"), "neighborhood_curacao");
    // The leading space becomes an underscore like any other, hence two in a row.
    EXPECT_EQ(manager().get_country_texture_name(" Velmark"), "neighborhood__velmark");
    EXPECT_EQ(manager().get_country_texture_name("\xC3\x87"
                                                 "ao"),
        "neighborhood_\xC3\x87\x61o")
        << "capital cedilla";
    EXPECT_EQ(manager().get_country_texture_name(""), "");
    EXPECT_EQ(neighborhood_type_to_string(3), "invalid_neighborhood_type");
}

} // namespace
} // namespace city::neighborhood
