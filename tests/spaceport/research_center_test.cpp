/*
 * Checks the sounds and the info window of the research centre. Launch samples are chosen by pad
 * name and success, the background loop is started and stopped through a name that its owner
 * holds, and the info window takes its texts from the chain it is given.
 */
#include "engine/platform/sound.h"
#include "harness/game_test.h"
#include "spaceport/research_center.h"

namespace city::spaceport {
namespace {

using research_center_test = game_test;

TEST_F(research_center_test, a_launch_sounds_by_its_pad_and_by_its_success)
{
    // A pad without samples, or an empty name, plays nothing and returns false, even after a
    // success. For bm_launching_pad_stage1 the same pad gives two samples, one for each outcome.
    const struct {
        std::string_view pad;
        bool success;
        bool played;
        std::string sample;
    } cases[] = {
        {"bm_launching_pad_stage1", false, true, "rb/32_tunnel_to_run_machine_running"},
        {"bm_launching_pad_stage1", true, true, "rb/33_tunnel_to_run_machine_running_mission_complete"},
        {"research_vessels_launching_pad_stage1", false, true, "rb/43_[40_mb_naval_equipment_sending]"},
        {"space_launch_pad", true, false, ""},
        {"", false, false, ""},
    };
    mark();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.pad);
        EXPECT_EQ(research_play_sample_mission(row.pad, row.success), row.played);
        // Compared in the silent rows too, where the sample of an earlier row must not turn up
        // again.
        EXPECT_EQ(heard(), row.sample);
    }
}

TEST_F(research_center_test, the_centre_loop_belongs_to_whoever_started_it)
{
    mark();
    // The returned name marks ownership: the caller keeps it and hands it back to stop the loop.
    // An empty result means that this caller started nothing.
    const std::string held = research_play_center();
    EXPECT_EQ(held, "research_center");
    EXPECT_EQ(heard(), "loop rb/1_research_center_loop");
    // A second start leaves the loop to its owner.
    EXPECT_EQ(research_play_center(), "");
    // Stopping with an empty name, as a caller that started nothing would, leaves the loop
    // running; the owner's name then ends it.
    EXPECT_EQ(research_stop_center(""), "");
    EXPECT_TRUE(framework().sound().is_playing_sample_loop());
    EXPECT_EQ(research_stop_center(held), "");
    EXPECT_FALSE(framework().sound().is_playing_sample_loop());

    // In sleep mode no loop starts, so no name is handed out.
    framework().sound().is_sleep_mode = true;
    EXPECT_EQ(research_play_center(), "");
    EXPECT_EQ(research_stop_center("research_center"), "");
}

TEST_F(research_center_test, each_chain_has_its_own_four_steps)
{
    // The back at the end of the script closes the first chain's window, so the texts read next
    // belong to the second.
    info_button_action_callback(research_base_chain());
    play(R"(expect window info_dlg_4_cells
expect text "Research base"
expect text "Collect and submit equipment to the expedition"
expect text "Complete missions"
back)");
    info_button_action_callback(spaceport_chain());
    play(R"(expect text "Space port"
expect text "Conquer space!")");
}

} // namespace
} // namespace city::spaceport
