/*
 * Opens the upgrade panel of a building whose next stage is written inline, then checks its
 * widgets, the log and whether the info dialog opens. The parameterised cases compare the profit
 * plate for different buffs; the plain tests cover stopped set-ups and the tablet. Successive play
 * calls in a test act on the same game, so their order matters.
 */
#include "harness/game_test.h"

namespace city {
namespace {

struct buff_case {
    // Ends up in the test's name, so it must be unique in the list and hold only letters, digits
    // and underscores.
    std::string_view name;
    std::string_view buffs; ///< Members of the next stage.
    std::string_view value;
    std::string_view caption;
};

class unique_building_upgrade_test : public game_test, public testing::WithParamInterface<buff_case> {
protected:
    unique_building_upgrade_test()
        : game_test(R"(
            string *CityCollectionsPopulationPickerIncreaseLimitValue "limit {amount}"
            string *CityCollectionsPopulationPickerIncreaseRatioValue "ratio {amount}")")
    {
    }

    /// `expected` are the lines that claim what opening it brings.
    void open_panel(std::string_view next_stage, std::string_view expected = "")
    {
        // Doubled braces leave fmt::format as single ones, but inserted text is not scanned again,
        // so callers write ordinary JSON. `next_stage` lands after a comma and therefore needs at
        // least one member.
        play(fmt::format(R"(
            type mast_test_1 {{"type_id": 21900, "description": "Mast", "max_count_tag": "relay_mast", "produce": "mast_test_2",
                "materials": {{"fieldstone": 1}}, "scripts": {{"upgrade_panel": "unique_building_upgrade"}}}}
            type mast_test_2 {{"type_id": 21901, "description": "Mast", "max_count_tag": "relay_mast", {}}}
            place mast_test_1 id=21900
            action 21900 action_show_metro_style apply
            {})",
            next_stage, expected));
    }
};

TEST_P(unique_building_upgrade_test, the_profit_plate_shows_the_first_buff_of_the_next_stage)
{
    open_panel(GetParam().buffs);
    play(fmt::format(R"(
        expect widget profit/value caption="{}"
        expect widget profit/caption caption="{}")",
        GetParam().value, GetParam().caption));
}

// Coin rates are shown times 3600: 0.25 gives 900 and 0.5 gives 1,800, while 0.0002 gives 0.72 and
// shows as 0, cut rather than rounded. A limit wins over coins, but a limit of 0 is passed over,
// whereas a ratio of 0 is still shown.
INSTANTIATE_TEST_SUITE_P(buffs, unique_building_upgrade_test,
    testing::Values(
        buff_case{"limit_over_coins", R"("population_picker_increase_limit": 2500, "coins_productivity_increase": 1)",
            "limit 2,500", "Tower keepers' limit"},
        buff_case{"a_zero_limit_gives_way_to_a_zero_ratio",
            R"("population_picker_increase_limit": 0, "population_picker_increase_ratio": 0)", "ratio 0",
            "Tower keepers' pay"},
        buff_case{"coins_per_hour_under_the_ratio_text", R"("coins_productivity_increase": 0.25)", "ratio 900",
            "Coins from the towers"},
        buff_case{
            "a_tiny_rate_still_counts", R"("coins_productivity_increase": 0.0002)", "ratio 0", "Coins from the towers"},
        buff_case{"a_coins_limit", R"("coins_productivity_limit_increase": 0.5)", "ratio 1,800",
            "Most coins from the towers"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reuses open_panel without parameters: GetParam() has no value under TEST_F, so these tests must
// not call it.
class unique_building_upgrade_failures : public unique_building_upgrade_test {};

TEST_F(unique_building_upgrade_failures, a_stage_without_a_chain_stops_the_panel_and_leaves_the_info_button_alone)
{
    open_panel(R"("exp": 40)", "expect log \"[unique_building_upgrade] Can't find building chain \"");
    // The +40 comes from the stage's `exp`, so the experience is filled in even though the set-up
    // stops.
    play(R"(
        expect widget experience/value caption=+40
        try-tap unique_building_upgrade/info_button
        expect not opened unique_building_upgrade_info_dlg)");
}

/// The server's collections may leave a building out: the panel logs that, and the window stays open.
TEST_F(unique_building_upgrade_failures, a_group_outside_every_collection_stops_the_panel)
{
    play(R"(
        type lone_1 {"type_id": 21902, "description": "Lone", "max_count_tag": "lone", "produce": "lone_2", "materials": {"fieldstone": 1},
            "scripts": {"upgrade_panel": "unique_building_upgrade"}}
        type lone_2 {"type_id": 21903, "description": "Lone", "max_count_tag": "lone", "exp": 30}
        place lone_1 id=21902
        action 21902 action_show_metro_style apply
        expect log "[unique_building_upgrade] Can't get unique collection config for building:lone"
        expect widget experience/value caption=+30
        try-tap unique_building_upgrade/info_button
        expect not opened unique_building_upgrade_info_dlg)");
}

TEST_F(unique_building_upgrade_failures, on_a_tablet_the_info_button_has_no_action)
{
    // Must precede open_panel, so that the panel is already opened on a tablet.
    play("device tablet");
    open_panel(R"("population_picker_increase_limit": 5)");
    play(R"(
        tap unique_building_upgrade/info_button
        expect not opened unique_building_upgrade_info_dlg)");
}

} // namespace
} // namespace city
