/*
 * Script-driven tests for the lost island beacon, its progress window and its completion window. A
 * scenario places objects or starts a quest through play(), then the engine is driven directly
 * where the script is not enough, and further script lines check windows, logs and the storage.
 * Later steps depend on what earlier ones left open, so the order of the lines inside a test
 * matters.
 */
#include "engine/engine.h"
#include "engine/model/rooms_api.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "harness/game_test.h"

namespace city::lost_island {
namespace {

class lost_island_main_building : public game_test {
protected:
    /// A final hut stage arrives beside the beacon, and its apply window shows.
    void arrive_final_stage()
    {
        // The beacon has to stand in the room before the hut stage is replaced, because the apply
        // window concerns this building, 7901.
        play("set room 120\nstart-quest 25100\nplace island_beacon_2 id=7901");
        play(R"(place island_hut_site_3 id=7902 {"applied_materials": {"island_shell": 4}})");
        play("schedule replace item_id=7902\nexpect window lost_island_apply_material_window\nmark");
    }
};

TEST_F(lost_island_main_building, an_apply_window_left_for_another_room_keeps_the_material_in_the_storage)
{
    arrive_final_stage();
    // The room changes while the apply window is still open. The window must close without sending
    // apply_item_from_barn, so the one island_beacon_part stays in the barn.
    m_engine.rooms_api().enter_room(0);
    settle();
    play("expect room 0\nexpect closed lost_island_apply_material_window\nexpect not sent apply_item_from_barn");
    play("expect log \"the main building 7901 is not on this field\"\nexpect barn island_beacon_part 1");
}

TEST_F(lost_island_main_building, the_progress_window_fills_the_line_around_the_material_applied)
{
    struct progress_case {
        std::string_view stage;
        int applied;
        std::vector<std::string_view> expectations;
    };
    // With 3 applied, the line is full at 86 on the right of cell 1 and reaches 17.2, a fifth of
    // that, on the left of cell 2. A finished island_beacon_4 shows the receive status text in
    // place of its button.
    const progress_case cases[] = {
        {"island_beacon_2", 3,
            {"visible spinboard/1/progress_bg_fill_right", "widget spinboard/1/progress_bg_fill_right width=86",
                "widget spinboard/2/progress_bg_fill_left width=17.2", "text 8 spinboard/2/progress_label"}},
        // More material than the next stage needs: the current cell is still the building's own stage, and its
        // button leads to the building rather than offering a take.
        {"island_beacon_2", 7,
            {"widget spinboard/1/cell_top image_name=shewron_green",
                "widget spinboard/2/cell_top image_name=shewron_blue", "visible spinboard/1/button_reward",
                "widget spinboard/1/button_reward_label caption!=Get"}},
        {"island_beacon_4", 0,
            {"widget spinboard/3/cell_top image_name=shewron_grey", "hidden spinboard/3/button_reward",
                "visible spinboard/3/reward_receive_status_text", "widget spinboard/2/cell_top image_name=shewron_grey",
                "widget spinboard/3/rank_points_label color=255,255,255,255"}},
    };
    play("set room 120\nstart-quest 25100");
    object_id id = 7910;
    for (const progress_case& each : cases) {
        SCOPED_TRACE(each.stage);
        // Doubled braces are literal braces to fmt::format, so with 3 applied the tail becomes
        // {"island_beacon_part": 3}}.
        play(fmt::format(
            R"(place {} id={} {{"applied_materials": {{"island_beacon_part": {}}}}})", each.stage, id, each.applied));
        play(fmt::format(
            "action {} action_show_lost_island_main_building_dlg\nexpect window lost_island_main_building_dlg", id));
        for (const std::string_view line : each.expectations)
            play(fmt::format("expect {}", line));
        play("back\nexpect not window");
        // Earlier buildings stay on the field, so the next case needs an id of its own.
        ++id;
    }
}

TEST_F(lost_island_main_building, the_completion_shares_then_flies_the_prize_and_stays_open_while_it_flies)
{
    play("set room 120\nstart-quest 57310");
    const vorn_quest* quest = quests_processor().get_quest_by(57310);
    ASSERT_NE(quest, nullptr);
    quest_windows().show_reward(*quest);
    settle();
    play("expect window lost_island_main_building_complete_dlg");
    play("expect text \"The beacon shines over the island again\" reward_label");
    play("expect widget reward_image image_name=island_beacon_trophy_v2");
    play("tap @window/dialog.close_button\nexpect flight island_beacon_trophy to storage");
    // The first tap starts the flight but leaves the window up. A second tap during the flight
    // must not close it early; it goes within the 2s wait.
    play("expect window lost_island_main_building_complete_dlg\ntry-tap @window/dialog.close_button");
    play(
        "expect window lost_island_main_building_complete_dlg\nwait 2s\nexpect closed lost_island_main_building_complete_dlg");

    // Shows the same quest again to take the other way out: sharing requests the brag and also
    // flies the prize.
    quest_windows().show_reward(*quest);
    settle();
    play("tap share_button\nexpect trace request island_beacon_brag\nexpect flight island_beacon_trophy to storage");
}

} // namespace
} // namespace city::lost_island
