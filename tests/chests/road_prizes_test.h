#pragma once

#include "chests/road_prizes_manager.h"
#include "chests_test.h"
#include "harness/game_test.h"

namespace city::chests {

/// The sample road: 18 cells, a free roll every 4 hours, a paid one for 5 tarvbucks, played in room 0 from level 4.
class road_prizes_test : public game_test {
protected:
    explicit road_prizes_test(std::string_view preparation = "") : game_test(preparation) {}

    static road_prizes_manager& manager() { return *get_road_prizes_manager(); }

    /// Loads the record into the country's attribute.
    void record(std::string_view json) { play(attribute_state("road_prizes", json)); }

    /// A started edition on board 0 with the token at `pos`, running for another day; `cd` seconds to the free roll.
    void running(int pos, double cd, std::string_view passed = "[]")
    {
        record(
            fmt::format(R"({{"v":2,"sv":2,"fn":0,"pos":{},"cd":{},"ftl":86400,"ls":[2,5],"pp":{}}})", pos, cd, passed));
    }

    /// The sample configuration with dice that always show these faces.
    void dice(int first, int second)
    {
        play(fmt::format(R"(config road_prizes {{"level": 4, "version": 2, "cooldown": 14400000, "paid_roll_cost": 5,
            "accessible_rooms": [0], "fields": {},
            "roll_dice": {{"road_prizes_die_first": {}, "road_prizes_die_second": {}}}}})",
            sample_board, first, second));
    }

    json_value saved() const { return *json_value::parse(manager().get_road_prizes_json()); }

    static constexpr std::string_view sample_board = R"([[
        {"coins": 500}, {"fieldstone": 2}, {"exp": 40}, {"coins": 250}, {"gold": 1}, {"fieldstone": 4},
        {"road_prizes_fountain": 1}, {"coins": 300}, {"exp": 60}, {"fieldstone": 3}, {"coins": 150000}, {"gold": 2},
        {"exp": 25}, {"coins": 400}, {"fieldstone": 1}, {"exp": 80}, {"coins": 700}, {"gold": 3}]])";
};

} // namespace city::chests
