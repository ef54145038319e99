#include "events/new_year_2017/city_christmas_dlg.h"

#include <gtest/gtest.h>

namespace city::new_year_2017 {
namespace {

TEST(community_points, follows_the_curve_by_the_time_left)
{
    struct row {
        amount start, target;
        double coeff;
        std::int64_t duration, left;
        amount value;
    };
    constexpr std::int64_t hour = 3600;
    for (const row& each : {
             row{0, 600, 1, 2 * hour, hour, 200},
             row{0, 600, 1, 2 * hour, hour + hour / 2, 75},
             row{0, 600, 1, 2 * hour, hour / 2, 375},
             row{0, 600, 0, 2 * hour, hour, 300},
             row{0, 600, 1, 2 * hour, 0, 600},
             row{0, 600, 1, 2 * hour, -50, 600},                 // Past the end it stays at the target.
             row{500, 900, 4, 10 * hour, 10 * hour - 900, 499},  // A steep curve dips below the start at first,
             row{500, 900, 4, 10 * hour, 10 * hour - 1800, 500}, // and is back half an hour in.
             row{0, 600, 0, 2 * hour, 3 * hour, -300}, // More time left than the competition lasts: below the start.
             row{0, 0, 1, 2 * hour, hour, 0},          // Without a curve there is nothing to count.
             row{0, 600, 1, 0, 0, 0},
             row{0, 600, -2, 2 * hour, hour, 0}, // 2 + CF (CT / 3600 - 1) is 0.
             row{0, 600'000'000'000, 0, 2 * hour, hour, 300'000'000'000},
         })
        EXPECT_EQ(community_points({each.start, each.target, each.coeff, each.duration}, each.left), each.value)
            << each.start << ".." << each.target << " coeff " << each.coeff << ", " << each.left << " s left";
}

TEST(offer_missing_points, rounds_the_gap_up_to_whole_tarvbucks)
{
    struct row {
        amount goal, points, rate;
        std::optional<points_offer> offer;
    };
    for (const row& each : {
             row{900, 100, 500, points_offer{2, 1000}},
             row{900, 899, 500, points_offer{1, 500}},
             row{900, 400, 500, points_offer{1, 500}},
             row{900, 900, 500, std::nullopt},
             row{900, 1200, 500, std::nullopt},
             row{900, 100, 0, std::nullopt},
             row{900, 100, -5, std::nullopt},
         }) {
        const auto offer = offer_missing_points(each.goal, each.points, each.rate);
        ASSERT_EQ(offer.has_value(), each.offer.has_value()) << each.goal << " " << each.points << " " << each.rate;
        if (offer) {
            EXPECT_EQ(offer->price, each.offer->price);
            EXPECT_EQ(offer->points, each.offer->points);
        }
    }
}

} // namespace
} // namespace city::new_year_2017
