/*
 * Checks how the stage of a pumping station and the lowest stage of its pipeline are read from the
 * objects on the field, and what the station page and the pipeline actions make of them. The table
 * cases change the field by script and fill a new petroleum_stages; a later test fills the same
 * one twice to see what is kept.
 */
#include "engine/model/field.h"
#include "harness/game_test.h"
#include "industry/petroleum/petroleum_api.h"

#include <gmock/gmock.h>

namespace city::industry {
namespace {

// field is a script that changes the sample field, empty to leave it alone. The weakest part
// decides the pipeline's stage: parts at 3 and 2 give 2, and a pipe_part_site gives 0.
struct stage_case {
    std::string field;
    int station_stage;
    int lowest_pipeline_stage;
};

// The sample field has the station at stage 1 and a complete pipeline of parts at stages 1 and 2.
const stage_case stage_cases[] = {
    {"", 1, 1},
    {"remove 8402", 1, 2},
    {"place pipe_part_site id=8410 x=88 y=60", 1, 0},
    {"remove 8402\nremove 8403\nplace pipe_part_3 id=8410 x=88 y=60\nplace pipe_part_2 id=8411 x=90 y=62", 1, 2},
    {"remove 8401\nplace pumping_station_2 id=8401 x=80 y=60", 2, 1},
    {"remove 8401\nplace pumping_station_3 id=8401 x=80 y=60\nremove 8402\nremove 8403\n"
     "place pipe_part_3 id=8410 x=88 y=60",
        3, 3},
};

class petroleum_stages_test : public game_test, public testing::WithParamInterface<stage_case> {};

TEST_P(petroleum_stages_test, follow_the_tags_listed_last)
{
    play(GetParam().field);
    petroleum_stages stages;
    stages.get_petrolium_station_pipeline_stage(*find_object(8401));
    EXPECT_EQ(stages.pumping_object_current_stage, GetParam().station_stage);
    EXPECT_EQ(stages.low_pipeline_stage, GetParam().lowest_pipeline_stage);
    // Both sides have to be at stage 3, which only the last row reaches.
    EXPECT_EQ(stages.is_complete(), GetParam().station_stage == 3 && GetParam().lowest_pipeline_stage == 3);
}

INSTANTIATE_TEST_SUITE_P(all, petroleum_stages_test, testing::ValuesIn(stage_cases));

class petroleum_lines : public game_test {};

TEST_F(petroleum_lines, a_computation_keeps_what_it_does_not_find)
{
    using testing::ElementsAre;
    petroleum_stages stages;
    stages.get_petrolium_station_pipeline_stage(*find_object(8401));
    EXPECT_THAT(stages.petroleum_pumping_station_stage_type_name_vector,
        ElementsAre("pumping_station_1", "pumping_station_2", "pumping_station_3"));
    // The site comes first here, so a name's position is its stage, while the station list above
    // starts with stage 1.
    EXPECT_THAT(stages.pipeline_stage_type_name_vector,
        ElementsAre("pipe_part_site", "pipe_part_1", "pipe_part_2", "pipe_part_3"));

    // Without parts the build line stays, and on a complete pipeline the lowest stage only falls.
    play("remove 8402\nremove 8403");
    stages.low_pipeline_stage = untagged_pipeline_stage;
    stages.get_petrolium_station_pipeline_stage(*find_object(8401));
    // With no part on the field the result is 0, the stage of a site, and the second run has not
    // added the four names again.
    EXPECT_EQ(stages.low_pipeline_stage, 0);
    EXPECT_EQ(stages.pipeline_stage_type_name_vector.size(), 4U);
}

TEST_F(petroleum_lines, the_page_shows_the_pipeline_as_it_stands_when_it_is_built)
{
    // The station is at 3 but its parts are at 1 and 2, so the page offers the button. It has to
    // be closed and opened again below, as it reads the stages when it is built.
    play("remove 8401\nplace pumping_station_3 id=8401 x=80 y=60");
    play("action 8401 action_show_metro_style pumping_station_page\nexpect visible info_cell_timer_with_btn\nback");
    // Improved since, the pipeline no longer holds the page at its old stage.
    play("remove 8402\nremove 8403\nplace pipe_part_3 id=8410 x=88 y=60\nplace pipe_part_3 id=8411 x=90 y=62");
    play("action 8401 action_show_metro_style pumping_station_page\nexpect visible info_cell_timer");
    play("expect hidden info_cell_timer_with_btn");
}

TEST_F(petroleum_lines, building_the_pipeline_needs_a_site_that_can_be_improved)
{
    play("action 8401 action_show_metro_style pumping_station_page\nmark");
    // The parts are at stages 1 and 2 and none is a site, so nothing gets the focus and the page
    // stays open. Part 8402 is at stage 1 and can go to 2, so the second call focuses it and
    // closes the page.
    build_pipeline("stage0");
    play("expect not focus\nexpect window");
    improve_pipeline("pipe_stage2");
    play("expect focus 8402\nexpect not window");
}

} // namespace
} // namespace city::industry
