/*
 * Checks how taps and holds on the plus and minus buttons become loading steps, without any
 * window. The board stands in for the owner of the buttons: it limits each step to what can move,
 * records it and counts the notices. Time comes only from the ticks that hold passes to on_timer,
 * so each run is exact. A press begins a hold, ticks repeat the step, and reset or a scroll ends
 * it.
 */
#include "transport/transit/transit_quantity_buttons.h"

#include <gtest/gtest.h>

namespace city {
namespace {

/// One cell of plenty and one empty one, with what each step asked.
class board final : public transit_quantity_owner {
public:
    // The first cell gets the stock and the second none, so pressing button 2 tries an empty cell.
    explicit board(amount vehicle_capacity, amount stock = 100'000) : m_capacity(vehicle_capacity), m_stock{stock, 0} {}

    void plus_resources_item(int cell, amount count) override
    {
        // Cells count from 1, the array from 0. The step is cut to the stock and to the free room,
        // and a step that moves nothing is still recorded as 0.
        const amount moved = std::min({count, m_stock[cell - 1], m_capacity - loaded});
        steps.push_back(moved);
        m_stock[cell - 1] -= moved;
        loaded += moved;
    }
    // Unloading ignores the cell and does not return units to the stock. Steps are recorded with a
    // minus sign, so one list can tell both directions apart.
    void minus_resources_item(int, amount count) override
    {
        const amount moved = std::min(count, loaded);
        steps.push_back(-moved);
        loaded -= moved;
    }
    amount loaded_resources_quantity() const override { return loaded; }
    amount capacity() const override { return m_capacity; }
    amount quantity_left(int cell) const override { return m_stock[cell - 1]; }
    void show_full_notice() override { ++notices; }
    void set_plus_look(int, plus_look look) override { last_look = look; }
    bool is_manual_scroll() const override { return scrolling; }
    bool is_tutorial() const override { return false; }

    amount loaded = 0;
    std::vector<amount> steps;
    int notices = 0;
    bool scrolling = false;
    std::optional<plus_look> last_look;

private:
    amount m_capacity;
    std::array<amount, 2> m_stock;
};

/// Ticks every `period` from `from` until `until`.
void hold(transit_quantity_buttons& buttons, millis from, millis until, millis period = 20)
{
    for (millis tick = from; tick <= until; tick += period)
        buttons.on_timer(tick);
}

TEST(transit_quantity_buttons, a_tap_moves_one_unit_and_a_hold_speeds_up_with_the_capacity)
{
    board cells(1000);
    transit_quantity_buttons buttons(cells, 100);
    buttons.sum_button.press(1);
    // The ticks span 80 ms, too short for a repeat, so the single step comes from the release.
    hold(buttons, 1000, 1080);
    buttons.sum_button.reset(true);
    EXPECT_EQ(cells.steps, std::vector<amount>{1}) << "released before the start delay";
    EXPECT_EQ(cells.last_look, transit_quantity_owner::plus_look::available);

    cells.steps.clear();
    buttons.sum_button.press(1);
    // Ticks 101 ms apart are just beyond the repeat time of 100 given to the constructor, so no
    // repeat is missed for coming early.
    hold(buttons, 2000, 2000 + 101 * 30, 101);
    buttons.sum_button.reset(true);
    std::vector<amount> expected{1, 1, 1, 1, 10, 20, 20, 20, 20, 20};
    expected.insert(expected.end(), 10, 33);
    // The list so far has 20 entries, so this adds eight steps of 66. With the 1 unit from the tap
    // the sum is 1 + 114 + 330 + 528 = 973, which leaves 27 for the last step.
    expected.resize(28, 66);
    expected.push_back(27); // The last one fills the vehicle, and the hold stops.
    EXPECT_EQ(cells.steps, expected);
    EXPECT_EQ(cells.loaded, 1000);
    EXPECT_EQ(cells.notices, 0);
}

TEST(transit_quantity_buttons, a_full_vehicle_stops_the_hold_and_a_tap_on_it_gives_the_notice)
{
    board cells(60);
    transit_quantity_buttons buttons(cells, 100);
    buttons.sum_button.press(1);
    hold(buttons, 1000, 20'000);
    buttons.sum_button.reset(true);
    EXPECT_EQ(cells.loaded, 60);
    EXPECT_EQ(cells.notices, 0) << "the hold itself filled it";

    // The vehicle was full before this press, which is what earns the notice; filling it during a
    // hold does not.
    buttons.sum_button.press(1);
    buttons.sum_button.reset(true);
    EXPECT_EQ(cells.notices, 1);

    // An empty cell loads nothing and says nothing.
    cells.loaded = 0;
    cells.steps.clear();
    // The vehicle has room again, so the empty stock is what limits the step to 0, and the count
    // of notices must stay at 1.
    buttons.sum_button.press(2);
    buttons.sum_button.reset(true);
    EXPECT_EQ(cells.steps, std::vector<amount>{0});
    EXPECT_EQ(cells.notices, 1);
}

TEST(transit_quantity_buttons, minus_unloads_its_repeats_and_a_scroll_ends_a_hold_without_a_step)
{
    board cells(300);
    cells.loaded = 200;
    transit_quantity_buttons buttons(cells, 300);
    buttons.minus_button.press(1);
    hold(buttons, 1000, 1000 + 301 * 6, 301);
    // Copied before the release, so that a step added by the release would show as a difference.
    const auto repeats = cells.steps;
    buttons.minus_button.reset(true);
    EXPECT_EQ(cells.steps, repeats) << "the release adds nothing";
    // After four single units the steps are 3 and 6, which are 1 and 2 percent of the capacity of
    // 300, just as 10 and 20 are of 1000 in the hold above.
    EXPECT_EQ(repeats, (std::vector<amount>{-1, -1, -1, -1, -3, -6}))
        << "on \"wstore\" the repeats are more than 300 ms apart";

    cells.steps.clear();
    buttons.sum_button.press(1);
    hold(buttons, 5000, 5000 + 250);
    const std::size_t before = cells.steps.size();
    cells.scrolling = true;
    // The tick that sees the scroll must end the hold without a step. The scroll is then over, yet
    // its completion must not act like a release, which would add the unit of a tap.
    buttons.on_timer(5300);
    cells.scrolling = false;
    buttons.on_scroll_complete();
    EXPECT_EQ(cells.steps.size(), before) << "no step while scrolling, and none at its end";
    EXPECT_FALSE(buttons.sum_button.is_pressed);
}

} // namespace
} // namespace city
