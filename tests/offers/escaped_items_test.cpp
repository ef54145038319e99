/*
 * Tests the search for escaped items from its parts to its window: the lookup of a name in a list,
 * the buying of the next item, and the reward that the window shows. The game tests load a country
 * state whose search is counted by index_found and ends at end_time. They then drive the game with
 * script commands and read the result from refusals, stored state or widgets.
 */
#include "engine/offers/escaped_action.h"
#include "harness/game_test.h"
#include "offers/escaped/escaped_texts.h"

namespace city::offers {
namespace {

// Numbers count from 1 and an empty line still takes a number, so Key is item 3 in " Cog \n\nKey".
// Spaces around a name are kept, and a number past the last line gives an empty name.
TEST(escaped_item_names, one_line_per_item_kept_whole)
{
    struct name_case {
        std::string_view names;
        int k;
        std::string_view name;
    };
    const name_case cases[] = {
        {"Cog\nSpring\nKey", 1, "Cog"},
        {"Cog\nSpring\nKey", 3, "Key"},
        {"Cog\nSpring\nKey", 4, ""},
        {"Cog", 1, "Cog"},
        {"Cog", 2, ""},
        {"Cog\n", 2, ""},
        {" Cog \n\nKey", 1, " Cog "},
        {" Cog \n\nKey", 2, ""},
        {" Cog \n\nKey", 3, "Key"},
        {"", 1, ""},
    };
    for (const name_case& each : cases)
        EXPECT_EQ(escaped_item_name(each.names, each.k), each.name) << each.names << " #" << each.k;
}

std::string action_state(int index_found, std::int64_t end_time)
{
    return fmt::format(R"(state {{"country": {{"gold": 100, "escaped_action": {{"name": "escaped_clockwork",
        "index_found": {}, "end_time": {}}}}}}})",
        index_found, end_time);
}

class escaped_items : public game_test {
protected:
    // The end times are chosen against this fixed time: 1003600 lies 3600 ahead of it, and 999000
    // lies 1000 behind it.
    escaped_items() : game_test("server-time 1000000") {}
};

TEST_F(escaped_items, the_purchase_is_refused_unless_it_is_the_next_item_of_a_running_search_and_affordable)
{
    play(action_state(1, 1003600));
    expect_refused("buy_robot index=2", "escaped item 2 is not the next to find (1 found of 4)");
    expect_refused("buy_robot index=0", "escaped item 0 is not the next to find (1 found of 4)");
    // The price is 18, as the next test goes from 100 gold to 82, so 17 is one short.
    play("set gold 17");
    expect_refused("buy_robot index=1", "not enough gold for escaped item tin_spring");
    // Index 4 equals the number found, but with 4 of 4 found no item is left.
    play(action_state(4, 1003600));
    expect_refused("buy_robot index=4", "escaped item 4 is not the next to find (4 found of 4)");
    // Index 0 would be the next item here, so only the end time can cause the refusal.
    play(action_state(0, 999000));
    expect_refused("buy_robot index=0", "the escaped-items search escaped_clockwork is over");
    play(R"(state {"country": {"escaped_action": null}})");
    expect_refused("buy_robot index=0", "no escaped-items search runs");
}

TEST_F(escaped_items, a_purchase_counts_the_find_charges_the_price_and_survives_a_reload)
{
    play(action_state(1, 1003600));
    play("schedule buy_robot index=1\nexpect gold 82\nexpect barn escaped_clock_kiosk 1");
    play("reload\nexpect state country/escaped_action index_found=2 end_time=1003600");
    ASSERT_NE(get_escaped_action(), nullptr);
    EXPECT_EQ(get_escaped_action()->index_found, 2);
    EXPECT_TRUE(get_escaped_action()->is_available());
}

TEST_F(escaped_items, the_window_shows_one_reward_with_instructions_or_none_with_the_layout_cell)
{
    struct layout_case {
        std::array<std::string_view, 4> rewards;
        bool has_instructions;
        std::string_view right_name;
    };
    // An unknown type counts as no reward, so the first case has a single one and is the one with
    // instructions. Three rewards still put a single name in the right cell.
    const layout_case cases[] = {
        {{"", "escaped_clock_kiosk", "", "no_such_type"}, true, "Clock kiosk"},
        {{"", "", "", ""}, false, ""},
        {{"escaped_lantern_garden", "escaped_clock_kiosk", "escaped_lantern_garden", ""}, false, "Lantern garden"},
    };
    for (const layout_case& each : cases) {
        SCOPED_TRACE(each.rewards[0]);
        std::string items = "[";
        for (std::size_t i = 0; i < each.rewards.size(); ++i)
            items +=
                fmt::format(R"({}{{"name": "item_{}", "buy": 5, "reward": "{}"}})", i ? ", " : "", i, each.rewards[i]);
        items += "]";
        play(fmt::format(R"(config escaped_action {{"name": "escaped_clockwork", "action_type": "clockwork_runaways",
            "custom_actions": ["pick:house_base"], "items": {}}})",
            items));
        play(action_state(0, 1003600));
        play("open show_escaped_action\nexpect window escaped_dlg");
        play(each.has_instructions ? "expect visible center_house_border" : "expect not widget center_house_border");
        play(each.right_name.empty()
                ? std::string("expect widget city_escaped_reward_cell_right/name caption=")
                : fmt::format(R"(expect text "{}" city_escaped_reward_cell_right/name)", each.right_name));
        play("expect not widget city_escaped_reward_cell_left");
        // The window has to close here so that the next case opens it with its own config.
        play("back\nexpect closed escaped_dlg");
    }
}

} // namespace
} // namespace city::offers
