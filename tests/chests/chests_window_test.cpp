/*
 * Runs the chest window and its bubble against chest records and checks the widgets, the commands
 * sent and the windows that open or close. A case sets the device, opens the window on a list of
 * chests, taps or waits, and goes back so that the next case starts from a closed window. In a
 * record, a chest with "pe" of 0 is opened, one with a positive "pe" is being opened with that
 * many seconds left, and one without the key is still closed.
 */
#include "chests/dialogs/city_trunk_bubble_dlg.h"
#include "chests/dialogs/city_trunk_dlg.h"
#include "chests_test.h"
#include "engine/engine.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"

namespace city::chests {
namespace {

class chests_window_test : public chests_test {
protected:
    // The chests must be in place before the window opens, since the cases look at the state it
    // opens with, such as the first scroll position.
    void open_window(std::string_view chests)
    {
        running(chests);
        play("open city_trunk_dlg\nexpect window city_trunk_dlg");
    }

    // The lookup result is dereferenced unchecked, so call this only while the window is open, and
    // do not keep the reference after it closes.
    static city_trunk_dlg& window_module()
    {
        return *framework().windows().find_module<city_trunk_dlg>(trunk_dlg_name);
    }

    static bool bubble_open() { return find_trunk_bubble() != nullptr; }
};

TEST_F(chests_window_test, slot_cells_follow_each_chests_state)
{
    // The parts in shown must be visible, and the other parts tried in the loop below must be
    // hidden, so a new part has to be added to that loop as well.
    struct slot_case {
        const char* chests;
        int cell;
        const char* colour;
        std::vector<std::string_view> shown;
    };
    // One opened chest, one with 600 seconds left and one closed. The closed silver chest is
    // locked here because another is being opened, whereas the same chest on its own in the first
    // case can be opened and is gray.
    const char* three = R"([{"n":"chest_bronze","pe":0},{"n":"chest_silver","pe":600},{"n":"chest_silver"}])";
    const slot_case cases[] = {
        {R"([{"n":"chest_silver"}])", 0, "gray", {"open_bg", "trunk_timer_bg"}},
        {three, 0, "blue", {"take_open_button"}},
        {three, 1, "orange", {"timer_process_bg"}},
        {three, 2, "dirty_blue", {"lock"}},
    };
    for (const slot_case& each : cases) {
        SCOPED_TRACE(each.chests + std::string(" cell ") + std::to_string(each.cell));
        open_window(each.chests);
        const std::string cell = fmt::format("trunk_cell_{}", each.cell);
        play(fmt::format("expect widget {}/trunk_found color_type={}", cell, each.colour));
        for (const std::string_view part :
            {"lock", "open_bg", "timer_process_bg", "take_open_button", "trunk_timer_bg"})
            play(fmt::format("expect {} {}/{}",
                std::ranges::find(each.shown, part) != each.shown.end() ? "visible" : "hidden", cell, part));
        play("back\nexpect closed city_trunk_dlg");
    }
    // A closed chest shows how long it takes to open; a slot without a chest asks for one.
    open_window(R"([{"n":"chest_silver"}])");
    play("expect widget trunk_cell_0/timer_widget caption=02:00:00\nexpect text \"find the trunk\" trunk_cell_3\nback");
}

TEST_F(chests_window_test, there_is_a_cell_per_slot_or_per_chest_and_empty_ones_do_nothing)
{
    // The window has four cells even with no chests, and grows past that only when there are more
    // chests than slots: six chests below give six cells.
    open_window("[]");
    play("expect widget trunk_spinboard cell_count=4\nexpect not log \"no chest at position\"");
    play("tap trunk_cell_0/trunk_cell_btn");
    EXPECT_FALSE(bubble_open());
    play("back");
    open_window(
        R"([{"n":"chest_bronze"},{"n":"chest_bronze"},{"n":"chest_bronze"},{"n":"chest_bronze"},{"n":"chest_silver"},{"n":"chest_gold"}])");
    play("expect widget trunk_spinboard cell_count=6");
}

TEST_F(chests_window_test, the_list_scrolls_to_the_first_opened_chest_else_the_last_being_opened)
{
    // The chosen chest is brought to the third place, so the scroll is (index - 2) * 172 plus a
    // margin of 6 on the phone or 36 on the tablet. The sixth chest has index 5 and gives 3 * 172
    // + 6 = 522. An index below 2 would give a negative scroll and ends at 0, as in the third
    // case, where the opened chest at index 1 wins over the later ones.
    struct scroll_case {
        const char* device;
        std::string chests;
        double scroll;
    };
    // Ten chests, so that the list can scroll that far; the sixth is opened.
    std::string ten = "[";
    for (int position = 1; position <= 10; ++position)
        ten += position == 6 ? R"({"n":"chest_bronze","pe":0},)" : R"({"n":"chest_bronze"},)";
    // Overwrites the comma left after the last chest, which would make the list invalid JSON.
    ten.back() = ']';
    const scroll_case cases[] = {
        {"phone", ten, 3 * 172 + 6},
        {"tablet", ten, 3 * 172 + 36},
        {"phone",
            R"([{"n":"chest_bronze"},{"n":"chest_bronze","pe":0},{"n":"chest_bronze"},{"n":"chest_bronze","pe":900},{"n":"chest_bronze","pe":0}])",
            0},
        {"phone",
            R"([{"n":"chest_bronze"},{"n":"chest_bronze"},{"n":"chest_bronze"},{"n":"chest_bronze","pe":900},{"n":"chest_bronze"},{"n":"chest_bronze"},{"n":"chest_bronze"}])",
            172 + 6},
    };
    for (const scroll_case& each : cases) {
        SCOPED_TRACE(each.device + (" " + each.chests));
        play(fmt::format("device {}", each.device));
        open_window(each.chests);
        EXPECT_DOUBLE_EQ(list_widget(at("trunk_spinboard")).scroll_pos().x, each.scroll);
        play("back");
    }
}

TEST_F(chests_window_test, a_press_outside_the_bubble_closes_it_except_on_its_own_cell)
{
    open_window(R"([{"n":"chest_bronze"},{"n":"chest_silver"}])");
    play("tap trunk_cell_0/trunk_cell_btn");
    ASSERT_TRUE(bubble_open());
    const widget bubble = find_trunk_bubble()->view();
    // Centred over its cell, clamped to the visible part of the list, with the tail still pointing at the cell.
    EXPECT_EQ(bubble.rect().x, 20);
    const rectangle cell = at("trunk_cell_0").rect();
    // Where the bubble, 320 wide, would start if nothing held it back. It is pushed right from
    // there to 20, so its tail must move left by the same amount from its middle at 160: a start
    // of -30 would put the tail at 160 - 50 = 110.
    const double centred = cell.x + 20 - std::floor(320.0 / 2 - cell.width / 2);
    // Makes sure that the bubble really was pushed; otherwise the check of the tail would not
    // cover the shift.
    ASSERT_LT(centred, 20);
    EXPECT_EQ(bubble.find_child("bubble_tail").rect().x, 160 + (centred - 20));
    // Presses take screen coordinates, so screen_rect is used here and not rect as above. The
    // point lies 5 units inside the lower left corner of the cell.
    const rectangle own_cell = at("trunk_cell_0").screen_rect();
    play(fmt::format("press {},{}\nrelease {},{}", own_cell.x + 5, own_cell.y + own_cell.height - 5, own_cell.x + 5,
        own_cell.y + own_cell.height - 5));
    EXPECT_TRUE(bubble_open());
    const rectangle other_cell = at("trunk_cell_1").screen_rect();
    // The press alone closes the bubble, with no release needed.
    play(fmt::format("press {},{}", other_cell.x + 5, other_cell.y + other_cell.height - 5));
    EXPECT_FALSE(bubble_open());
    // A scroll of the slot list closes it too.
    play("tap trunk_cell_1/trunk_cell_btn");
    ASSERT_TRUE(bubble_open());
    play(fmt::format("drag trunk_cell_1 {},{}", other_cell.x - 100, other_cell.y + 20));
    EXPECT_FALSE(bubble_open());
}

TEST_F(chests_window_test, timers_turn_a_finished_chest_blue_and_follow_the_force_price)
{
    // The first chest starts just above 600 seconds and the second is about to finish. After 2.5
    // seconds the first has 598.5 left, which lowers its price from 4 to 2, and both the cell and
    // the open bubble must show the new price without being reopened.
    open_window(R"([{"n":"chest_bronze","pe":601},{"n":"chest_silver","pe":1}])");
    play("expect widget trunk_cell_0/force_trunk_label caption=\"{tb_icon} 4\"\ntap trunk_cell_0/trunk_cell_btn");
    play("expect widget city_trunk_bubble/take_reward_button_label caption=\"Open trunk {tb_icon} 4\"");
    play("wait 2500ms");
    play("expect widget trunk_cell_1/trunk_found color_type=blue\nexpect text Take trunk_cell_1");
    play("expect widget trunk_cell_0/force_trunk_label caption=\"{tb_icon} 2\"");
    play("expect widget city_trunk_bubble/take_reward_button_label caption=\"Open trunk {tb_icon} 2\"");
}

TEST_F(chests_window_test, the_expired_view_locks_closed_chests_and_the_window_ends_with_the_action)
{
    // The action ended ten seconds ago, with one chest opened and one still closed.
    record(R"({"v":3,"sv":3,"ftl":-10,"chests":[{"n":"chest_gold","pe":0},{"n":"chest_bronze"}]})");
    play("open city_trunk_dlg\nexpect widget timer_label caption=\" --:--:-- \"");
    EXPECT_TRUE(window_module().is_expired());
    play("expect widget trunk_silver disabled=true\nexpect widget trunk_cell_1 disabled=true");
    play("expect widget trunk_cell_1/trunk_found color_type=dirty_blue");
    // An opened chest can still be taken after the end. Once it is gone the window closes by
    // itself, although the closed bronze chest is still in the record.
    play("tap trunk_cell_0/take_open_button\nexpect sent chest_with_surprise_give_reward index=0");
    play("wait 10ms\nexpect closed city_trunk_dlg");
}

TEST_F(chests_window_test, reward_buildings_go_by_rareness_with_their_storage_counts)
{
    // The pseudo type is only a marker for the gazebo. Having it in the storage keeps the gazebo's
    // cell bright, but does not count as a building to place, so its button stays disabled. The
    // windmill has neither a building nor a marker and is dimmed.
    play(R"(type chest_gazebo_pseudo {"type_id": 54090, "kind": "vorn_building_base"})");
    play("device tablet\nset barn chest_lighthouse_chest_action 3\nset barn chest_gazebo_pseudo 1");
    open_window("[]");
    EXPECT_EQ(window_module().rewards(),
        (std::vector<std::string>{
            "chest_gazebo_chest_action", "chest_windmill_chest_action", "chest_lighthouse_chest_action"}));
    struct building_case {
        int cell;
        const char* expectations;
    };
    const building_case cases[] = {
        {2,
            "expect widget {0}/quantity_label caption=x3\nexpect widget {0}/building_reward_button disabled=false\n"
            "expect visible {0}/trunk_frame_rareness_4"},
        // Held none, but its marker is in the storage: not dimmed.
        {0, "expect widget {0}/reward_bg alpha=1\nexpect widget {0}/building_reward_button disabled=true"},
        {1, "expect widget {0}/reward_bg alpha=0.5\nexpect hidden {0}/quantity_bg"},
    };
    // The expectations are picked at run time, so the format string cannot be checked at compile
    // time and needs fmt::runtime. Each {0} in it becomes the path of the cell.
    for (const building_case& each : cases)
        play(fmt::format(fmt::runtime(each.expectations), fmt::format("building_spinboard/{}", each.cell)));
    // The phone stacks two buildings in a cell, so three buildings need two cells and the lower
    // half of the second stays empty.
    play("back\ndevice phone");
    open_window("[]");
    play(
        "expect widget building_spinboard cell_count=2\nexpect widget building_spinboard/1/building_low_cell children=0");
    play("tap building_spinboard/1/building_top_cell/building_btn\nexpect window city_trunk_building_popup_dlg");
    play("expect hidden building_spinboard/1/building_top_cell/arrow_down_fortune");
}

TEST_F(chests_window_test, the_info_button_explains_the_action)
{
    open_window("[]");
    play("tap info_button\nexpect window info_dlg_3_cells\nexpect text \"Find gold, silver and bronze chests\"");
}

// The chest bubble.

TEST_F(chests_window_test, a_found_chest_bubble_takes_the_layout_and_lists_of_its_kind_and_build)
{
    // The layout depends on both the build and the chest, while the number of top cells follows
    // the chest alone: two for bronze, four for silver and gold.
    struct layout_case {
        const char* build;
        const char* chest;
        const char* layout_list;
        int top_cells;
    };
    const layout_case cases[] = {
        // The edition does not change back, so the international ones come first.
        {"online", "chest_bronze", "low_bubble_reward_spinboard_3_reward", 2},
        {"online", "chest_silver", "low_bubble_reward_spinboard_4_reward", 4},
        {"domestic", "chest_bronze", "low_bubble_reward_spinboard_2_reward", 2},
        {"domestic", "chest_gold", "low_bubble_reward_spinboard_3_reward", 4},
    };
    for (const layout_case& each : cases) {
        SCOPED_TRACE(std::string(each.build) + " " + each.chest);
        play(fmt::format("device {}", each.build));
        // Doubled braces stand for single ones in the result, since fmt reads a lone brace as a
        // placeholder.
        open_window(fmt::format(R"([{{"n":"{}"}}])", each.chest));
        play("tap trunk_cell_0/trunk_cell_btn");
        play(fmt::format("expect visible city_trunk_bubble/{}\nexpect widget city_trunk_bubble/"
                         "top_bubble_reward_spinboard cell_count={}",
            each.layout_list, each.top_cells));
        play("back");
    }
}

TEST_F(chests_window_test, bubble_rewards_range_over_the_rolls_and_share_one_gift_last)
{
    // Coins occur in both rolls, with 100 and 250, and so become one reward with the range
    // 100-250. The fieldstone and the gold are not listed by name but fall together into a single
    // gift after it, and the unknown item adds no entry of its own.
    play(R"(type chest_test_rolls {"type_id": 54010, "item_type": "chest_with_surprise", "chest_type": "silver",
        "shop_image_path": "shop_chest_silver", "stage_length": 60000, "cost_buy_real": 0,
        "drops": {"open_chest": [{"roll": 50, "items": {"coins": 100, "fieldstone": 2}},
            {"roll": 50, "items": {"coins": 250, "gold": 3, "no_such_item": 1}}]}})");
    open_window(R"([{"n":"chest_test_rolls"}])");
    play("tap trunk_cell_0/trunk_cell_btn");
    // This refers to the bubble's own list, so the bubble has to stay open while it is read.
    const std::vector<trunk_bubble_reward>& rewards = find_trunk_bubble()->rewards();
    ASSERT_EQ(rewards.size(), 2U);
    EXPECT_EQ(rewards[0].item_name, "coins");
    EXPECT_EQ(rewards[1].item_name, "gift_icon");
    play("expect widget city_trunk_bubble/low_bubble_reward_spinboard_4_reward/0/reward_distance_label "
         "caption=100-250");
    play("expect widget city_trunk_bubble/low_bubble_reward_spinboard_4_reward/1/reward_distance_label caption=Gift");
    play("expect widget city_trunk_bubble/top_bubble_reward_spinboard/1/reward_chance_label caption=\"hight chance\"");
}

TEST_F(chests_window_test, buying_asks_first_while_the_warning_is_on_and_needs_the_price)
{
    struct buy_case {
        const char* setting;
        const char* steps;
    };
    // With the warning off, one tap buys and closes the bubble. With it on, the command must wait
    // for ok_button. Both cases hold 90 gold, exactly the price, which is enough.
    const buy_case cases[] = {
        {"false",
            "tap buy_trunk_button\nexpect sent chest_with_surprise_buy chest_name=chest_gold\n"
            "expect closed city_trunk_bubble"},
        {"true",
            "tap buy_trunk_button\nexpect not sent chest_with_surprise_buy\ntap ok_button\n"
            "expect sent chest_with_surprise_buy chest_name=chest_gold"},
    };
    for (const buy_case& each : cases) {
        SCOPED_TRACE(each.setting);
        play(fmt::format("setting gold_warning_enabled {}\nset gold 90", each.setting));
        open_window("[]");
        play("tap trunk_gold/show_trunk_info_btn\nexpect text \"Open trunk now for {tb_icon} 90\" city_trunk_bubble");
        play(each.steps);
        play("back\nback");
    }
    // One short of the price: the window for missing money opens, no purchase is sent, and the
    // bubble stays so that the player can try again.
    play("set gold 89\nsetting gold_warning_enabled false");
    open_window("[]");
    play("tap trunk_gold/show_trunk_info_btn\ntap buy_trunk_button\nexpect window not_enough_bucks_dlg");
    play("expect not sent chest_with_surprise_buy");
    EXPECT_TRUE(bubble_open());
}

TEST_F(chests_window_test, a_bubble_whose_chest_finishes_opening_shrinks_and_drops_its_buttons)
{
    // The height lost differs by device. The chest has one second left, so it finishes during the
    // wait while its bubble is open.
    for (const auto& [device, shrink] : {std::pair{"phone", 35.0}, std::pair{"tablet", 50.0}}) {
        SCOPED_TRACE(device);
        play(fmt::format("device {}", device));
        open_window(R"([{"n":"chest_bronze","pe":1}])");
        play("tap trunk_cell_0/trunk_cell_btn");
        // Read before the wait, because the bubble changes its height in place when the chest
        // finishes.
        const double height = find_trunk_bubble()->view().rect().height;
        play("wait 2500ms");
        ASSERT_TRUE(bubble_open());
        EXPECT_DOUBLE_EQ(find_trunk_bubble()->view().rect().height, height - shrink);
        play("expect hidden city_trunk_bubble/select_trunk_area\nback\nback");
    }
}

} // namespace
} // namespace city::chests
