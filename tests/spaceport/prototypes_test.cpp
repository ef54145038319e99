/*
 * Checks the build progress of a site as a whole percentage of its required materials, by placing
 * sites with different applied materials and reading get_build_progress.
 */
#include "engine/model/field.h"
#include "harness/game_test.h"
#include "spaceport/prototypes.h"

namespace city::spaceport {
namespace {

constexpr std::string_view test_types = R"(
type test_site {"type_id": 9950, "build_site": "true", "materials": {"fieldstone": 200, "clay_brick": 100}}
type bare_site {"type_id": 9951, "build_site": "true"}
)";

class prototypes_test : public game_test {
protected:
    prototypes_test() : game_test(test_types) {}
};

TEST_F(prototypes_test, a_parts_progress_is_rounded_up_and_zero_without_materials)
{
    // The site needs 200 + 100 = 300 units. One unit is 0.33 percent and shows as 1; 299 units are
    // 99.67 percent and show as 100, so 100 does not prove that the site is complete. A site
    // without materials gives 0 rather than dividing by zero.
    const struct {
        std::string_view type;
        std::string_view applied;
        int progress;
    } rows[] = {
        {"test_site", "{}", 0},
        {"test_site", R"({"fieldstone": 1})", 1},
        {"test_site", R"({"fieldstone": 200, "clay_brick": 99})", 100},
        {"test_site", R"({"fieldstone": 150})", 50},
        {"bare_site", "{}", 0},
    };
    object_id id = 9960;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.applied);
        // Each row places a site under a new id, from 9961 on, so the lookup finds the site of
        // this row.
        play(fmt::format(R"(place {} id={} {{"applied_materials": {}}})", row.type, ++id, row.applied));
        EXPECT_EQ(get_build_progress(*find_object(id)), row.progress);
    }
}

} // namespace
} // namespace city::spaceport
