/*
 * Checks the missions dialog: the model built from the rocket lines of the config, the tab and
 * page it opens on, the layout and switching of the tabs, and the reward picked for a mission
 * cell. The model and the reward helpers are called directly on the test config, and one test
 * opens the dialog itself to see that the widgets follow the model.
 */
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "harness/game_test.h"
#include "spaceport/chain_descriptor.h"
#include "spaceport/missions_dlg.h"

namespace city::spaceport {
namespace {

// Three lines; the second has three rockets, the third two. "rocket_c" has no record and is left out.
constexpr std::string_view test_types = R"(
type rocket_a {"type_id": 9850, "description": "Rocket A"}
type rocket_b {"type_id": 9851, "description": "Rocket B"}
type rocket_c {"type_id": 9852, "description": "Rocket C"}
type rocket_d {"type_id": 9853, "description": "Rocket D"}
type rocket_e {"type_id": 9854, "description": "Rocket E"}
type rocket_f {"type_id": 9855, "description": "Rocket F"}
type rocket_g {"type_id": 9856, "description": "Rocket G"}
type mission_x {"type_id": 9860, "description": "X"}
type mission_y {"type_id": 9861, "description": "Y"}
type test_prototype {"type_id": 9862, "quest_tags": ["test_prototype_tag", "other_tag"]}
type test_part {"type_id": 9863, "link_class": "test_prototype"}
config spaceport_config {
  "rocket_lines": [
    {"icon_name": "tab_one", "rockets": ["rocket_a"]},
    {"icon_name": "tab_two", "rockets": ["rocket_b", "rocket_c", "rocket_d", "rocket_e"]},
    {"icon_name": "tab_three", "rockets": ["rocket_f", "rocket_g"]},
    {"icon_name": "tab_empty", "rockets": ["rocket_c"]}],
  "rockets": {
    "rocket_a": {"missions": ["mission_x"]}, "rocket_b": {"missions": []}, "rocket_d": {"missions": []},
    "rocket_e": {"missions": []}, "rocket_f": {"missions": []},
    "rocket_g": {"missions": ["mission_y"], "prototypes_parts": ["test_part"]}},
  "missions": {"mission_x": {"rewards": {"gold": 5, "coins": 1500}}, "mission_y": {"rewards": {"coins": 0}, "prototypes": ["test_prototype"]}}}
)";

class missions_dlg_test : public game_test {
protected:
    missions_dlg_test() : game_test(test_types) {}
};

TEST_F(missions_dlg_test, the_dialog_opens_on_the_tab_and_page_of_its_rocket_or_mission)
{
    // Pages count the rockets that have a record, from zero. In the second line rocket_c drops
    // out, so rocket_b, rocket_d and rocket_e are pages 0, 1 and 2. With rocket_d and mission_y
    // both given, rocket_d matches at tab 1, page 1, and then rocket_g, which flies mission_y,
    // replaces it with tab 2, page 1. Names that match nothing leave the dialog at 0, 0.
    const struct {
        std::string_view rocket;
        std::string_view mission;
        int tab;
        int page;
    } rows[] = {
        {"", "", 0, 0},
        {"rocket_e", "", 1, 2}, // The second line's third rocket with a record.
        {"", "mission_y", 2, 1},
        // The later match wins, whether rocket or mission.
        {"rocket_d", "mission_y", 2, 1},
        {"rocket_g", "mission_x", 2, 1},
        {"no_such_rocket", "no_such_mission", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} {}", row.rocket, row.mission));
        const missions_model model = fill_missions_data(*get_spaceport_config(), row.rocket, row.mission);
        // A line whose rockets all lack a record still keeps its tab, with an empty list; the
        // ASSERT guards the indexing below.
        ASSERT_EQ(model.lines.size(), 4u);
        EXPECT_EQ(model.lines[1].rockets.size(), 3u);
        EXPECT_TRUE(model.lines[3].rockets.empty());
        EXPECT_EQ(model.target_tab, row.tab);
        EXPECT_EQ(model.target_page, row.page);
    }
}

TEST_F(missions_dlg_test, tabs_share_the_strip_and_each_shows_its_line_from_the_first_page)
{
    // Page 2 at scroll position 1720 makes a page 860 wide. Four tabs of 142.5 with gaps of 10
    // fill 600 from x=40, so each starts 152.5 after the one before: 40, 192.5, 345, 497.5. Tab
    // widgets count from 1 but pages from 0. Going back to the second tab shows its first page,
    // not the one the dialog opened on.
    play(R"(open show_spaceships_mission_dlg rocket=rocket_e
expect widget page_spinboard scroll_pos=1720
expect widget page_2/title_label caption="Rocket E"
expect widget tab_image_widget1 x=40 width=142.5
expect widget tab_image_widget2 x=192.5
expect widget tab_image_widget4 x=497.5
expect widget tab_image_widget3/tab_image image_name=tab_three
tap tab_image_widget1/tab_button
expect widget page_spinboard cell_count=1 scroll_pos=0
tap tab_image_widget2/tab_button
expect widget page_spinboard cell_count=3 scroll_pos=0
tap tab_image_widget4/tab_button
expect widget page_spinboard cell_count=0)");
}

TEST_F(missions_dlg_test, a_cell_shows_the_first_positive_reward_in_key_order_or_the_prototype)
{
    // The config lists gold before coins, but coins comes first in key order and its 1500 is
    // positive, so it is chosen.
    const reward_object coins = choose_reward(*get_spaceport_config()->get_mission("mission_x"));
    EXPECT_EQ(coins.type, "coins");
    EXPECT_EQ(coins.value, 1500);
    // The only amount, coins, is 0 and does not count as a reward, which leaves the prototype.
    const reward_object prototype = choose_reward(*get_spaceport_config()->get_mission("mission_y"));
    EXPECT_EQ(prototype.type, "unlock_prototype");
    // Stops the test here on null, since the next line reads through the pointer.
    ASSERT_NE(prototype.prototype_object_info, nullptr);
    EXPECT_EQ(prototype.prototype_object_info->type_name, "test_prototype");

    const missions_model model = fill_missions_data(*get_spaceport_config(), "", "");
    // The tag is found in steps: rocket_g has the part test_part, whose link_class names
    // test_prototype, and the first of that type's quest_tags is taken. A rocket without parts
    // gives an empty tag.
    EXPECT_EQ(get_prototype_quest_tag(model.lines[2].rockets[1]), "test_prototype_tag");
    EXPECT_EQ(get_prototype_quest_tag(model.lines[0].rockets[0]), "");
    // A rocket without parts counts as built; one whose part stands nowhere does not.
    EXPECT_TRUE(is_built_prototype(model.lines[0].rockets[0]));
    EXPECT_FALSE(is_built_prototype(model.lines[2].rockets[1]));
}

} // namespace
} // namespace city::spaceport
