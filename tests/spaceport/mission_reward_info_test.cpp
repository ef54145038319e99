/*
 * Checks the window that lists the rewards of a mission: the order of the rewards, the size of the
 * window for a number of cells on a phone or tablet, and the texts and lock icons for both
 * production chains. Sorting is called directly; the rest opens the window with a list of type
 * names and reads its widgets through scripts.
 */
#include "engine/engine.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "spaceport/mission_reward_info_dlg.h"
#include "spaceport/spaceport_utils.h"

namespace city::spaceport {
namespace {

// Hall has both a description and a progress_text so that a test can tell which one the cell
// shows.
constexpr std::string_view test_types = R"(
type test_plot {"type_id": 9800, "superclass_name": "building_place", "description": "Launch plot"}
type test_hall {"type_id": 9801, "superclass_name": "spaceport_assembly_factory_base", "description": "Hall", "progress_text": "Hall, stage 2", "shop_image_path": "shop_test_hall"}
type test_works {"type_id": 9802, "superclass_name": "spaceport_factory_base", "description": "Works"}
type test_shed {"type_id": 9803, "description": "Shed"}
)";

class mission_reward_info_test : public game_test {
protected:
    mission_reward_info_test() : game_test(test_types) {}
};

TEST_F(mission_reward_info_test, rewards_sort_by_kind_and_keep_their_order_within_one)
{
    // The plot, the unknown type and the shed keep their input order, while the hall and the
    // works, given in reverse, must trade places behind them.
    std::vector<std::string> rewards{"test_works", "test_hall", "test_plot", "no_such_type", "test_shed"};
    sort_rewards(rewards);
    EXPECT_EQ(rewards, (std::vector<std::string>{"test_plot", "no_such_type", "test_shed", "test_hall", "test_works"}));
}

TEST_F(mission_reward_info_test, the_window_is_as_wide_as_its_cells_within_the_devices_bounds)
{
    // A cell is 73 wide on the phone and 130 on the tablet, and six at most are in view: 6 * 73 =
    // 438 and 6 * 130 = 780. More cells bring up the right arrow. Few cells do not shrink the
    // window below 332 or 450, and the spinboard is centred in it: 93 + 146 + 93 = 332.
    struct row {
        std::string_view device;
        int count;
        std::string_view window;
        std::string_view spinboard;
        bool right_arrow;
    } rows[] = {
        {"phone", 2, "width=332", "x=93 width=146", false},
        {"tablet", 1, "width=450", "x=160 width=130", false},
        {"tablet", 8, "width=840", "x=30 width=780", true},
        {"phone", 7, "width=478", "x=20 width=438", true},
    };
    for (const row& row : rows) {
        SCOPED_TRACE(fmt::format("{} {}", row.device, row.count));
        play(fmt::format("device {}", row.device));
        // The last argument is true for a mission that is still to be done; false opens the locks
        // and changes the title.
        show_mission_reward_info_dlg(spaceport_chain(), std::vector<std::string>(row.count, "test_shed"), true);
        play(fmt::format(R"(expect widget @window {}
expect widget spinboard {}
expect widget arrow_button_left x={}
expect hidden arrow_button_left
expect {} arrow_button_right
back)",
            row.window, row.spinboard, row.device == "phone" ? 6 : 10, row.right_arrow ? "visible" : "hidden"));
    }
}

TEST_F(mission_reward_info_test, a_done_mission_opens_its_locks)
{
    // The type that the game does not know sorts first, and keeps the cell's layout.
    show_mission_reward_info_dlg(spaceport_chain(), {"test_hall", "no_such_type"}, false);
    // The hall was passed first but sits in cell 1 after sorting. Its caption is the
    // progress_text, which wins over the description, and the unknown type in cell 0 keeps the
    // grey lock although the mission is done.
    play(R"(expect widget title caption="Reward for completed mission"
expect widget spinboard/1/label_reward_name caption="Hall, stage 2"
expect widget spinboard/1/reward_image texture_name=shop_test_hall
expect widget spinboard/1/lock_icon image_name=icon_unlock_green
expect widget spinboard/0/lock_icon image_name=icon_lock_grey
tap button_ok
expect not window)");

    show_mission_reward_info_dlg(research_base_chain(), {"test_shed"}, true);
    play(R"(expect opened research_mission_reward_info_dlg
expect widget title caption="Reward for mission"
expect widget spinboard/0/label_reward_name caption=Shed
expect widget spinboard/0/lock_icon image_name=icon_lock_grey
back)");

    // Nothing to show: the window says so in the log and does not stay.
    show_mission_reward_info_dlg(research_base_chain(), {}, false);
    // Each chain logs the empty list under a tag of its own, so both are checked.
    play("expect not window");
    EXPECT_TRUE(logged("[research_mission_reward_info_dlg] error: rewards is nil !"));
    show_mission_reward_info_dlg(spaceport_chain(), {}, false);
    play("expect not window");
    EXPECT_TRUE(logged("[space_mission_info_dlg] error: rewards is nil !"));
}

} // namespace
} // namespace city::spaceport
