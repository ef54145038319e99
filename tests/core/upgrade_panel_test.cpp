/*
 * Checks the shared upgrade panel through a small subclass that brings its own widget tree and
 * options. A test places a building, opens its upgrade panel with an action and reads the widgets
 * that the panel has filled. The subclass is found by name, so the fixture registers it before a
 * type refers to it. Other tests drive the progress arrow directly and tap the info button on a
 * phone and on a tablet.
 */
#include "core/common_upgrade_panel.h"
#include "engine/ui/layouts.h"
#include "harness/game_test.h"

namespace city {
namespace {

/// A panel in the stage-plate style: each plate shows the stage's yield in its "productivity".
class plated_panel : public common_upgrade_panel {
public:
    // Static, so the count outlives the panel; a test that reads it has to set it to zero first.
    static inline int info_windows = 0;

    // The options go with the tree below: has_consume_plate needs the third plate. The arrow label
    // is switched on though arrow_image has no label child, which is the case that the arrow test
    // runs.
    plated_panel()
        : common_upgrade_panel({.layout = "",
              .halves = upgrade_halves::stage_plates,
              .shows_loading_indicator = false,
              .has_consume_plate = true,
              .info_button = upgrade_info_button::off_tablets,
              .has_caption = false,
              .has_stage_numbers = false,
              .has_arrow_label = true})
    {
    }

private:
    // The plates start hidden, so one that a test finds visible was shown by the panel.
    void build_from_resource() override
    {
        framework().json_ui_manager().create_from_string(R"({"children": [
            {"tag": "plate_current_stage", "visible": false, "children": [
              {"tag": "image"}, {"tag": "caption"}, {"tag": "productivity", "children": [{"tag": "label"}]}]},
            {"tag": "plate_result_stage", "visible": false, "children": [
              {"tag": "image"}, {"tag": "caption"}, {"tag": "productivity", "children": [{"tag": "label"}]}]},
            {"tag": "plate_result_stage_consume", "visible": false, "children": [
              {"tag": "image"}, {"tag": "caption"}, {"tag": "productivity", "children": [{"tag": "label"}]},
              {"tag": "exp", "children": [{"tag": "label"}]}, {"tag": "power", "children": [{"tag": "label"}]},
              {"tag": "water", "children": [{"tag": "label"}]}]},
            {"tag": "arrow_image", "rect": [0, 300, 200, 10]},
            {"tag": "info_button", "rect": [0, 0, 40, 40]}]})",
            "", view());
    }

    void fill_stage_productivity(const widget& productivity, const object_info& stage) override
    {
        productivity.child("label").set_caption(fmt::format("{} a day", stage.exp));
    }

    // The plain result plate has no exp, power or water child, so filling has to cope with names
    // that are not there.
    void fill_next_stage(const object_info& next) override
    {
        fill_property_widgets(result_stage_plate(next), next, {"exp", "power", "water"});
    }

    void info_button_action(const object_info& /*next*/) override { ++info_windows; }
};

class upgrade_panel_test : public game_test {
protected:
    upgrade_panel_test() { framework().modules().add<plated_panel>("plated_panel"); }

    // press_1 produces press_2, which makes press_2 the stage on the result plate. The argument is
    // the whole JSON object of press_2, braces included.
    void open_press(std::string_view second_stage)
    {
        play(fmt::format(R"(
            type press_1 {{"type_id": 951, "description": "Press", "exp": 10, "produce": "press_2",
                "shop_image_path": "press_1_image", "materials": {{"cog": 4}}, "scripts": {{"upgrade_panel": "plated_panel"}}}}
            type cog {{"type_id": 952, "is_material": true}}
            type press_2 {}
            place press_1 id=951
            action 951 action_show_metro_style apply)",
            second_stage));
    }
};

TEST_F(upgrade_panel_test, stage_plates_show_both_stages_and_the_result_plate_follows_the_consumption)
{
    open_press(R"({"type_id": 953, "description": "Press", "progress_text": "Big press", "exp": 40,
                "shop_image_path": "press_2_image", "power_consume": 5})");
    // The result caption comes from progress_text, not from the description that both stages
    // share. power_consume 5 is shown as -5, and water, which press_2 does not use, stays hidden.
    play(R"(
        expect visible plate_current_stage
        expect widget plate_current_stage/image texture_name=press_1_image shows_loading_indicator=false
        expect widget plate_current_stage/caption caption=Press
        expect widget plate_current_stage/productivity/label caption="10 a day"
        expect hidden plate_result_stage
        expect visible plate_result_stage_consume
        expect widget plate_result_stage_consume/caption caption="Big press"
        expect widget plate_result_stage_consume/productivity/label caption="40 a day"
        expect widget plate_result_stage_consume/exp/label caption=+40
        expect widget plate_result_stage_consume/power/label caption=-5
        expect hidden plate_result_stage_consume/water)");
}

TEST_F(upgrade_panel_test, a_stage_that_uses_nothing_goes_on_the_plain_result_plate)
{
    open_press(R"({"type_id": 953, "description": "Press", "shop_image_path": "press_2_image"})");
    play(R"(
        expect visible plate_result_stage
        expect widget plate_result_stage/image texture_name=press_2_image
        expect hidden plate_result_stage_consume)");
}

TEST_F(upgrade_panel_test, the_arrow_scales_from_its_first_width_and_a_missing_label_is_skipped)
{
    open_press(R"({"type_id": 953, "description": "Press"})");
    const widget arrow = at("arrow_image");
    auto& panel = *at("plated_panel").scripting_object<upgrade_panel>();
    panel.set_progress(3, 4);
    EXPECT_EQ(arrow.rect().width, 150);
    // A quarter of the first width, 200 / 4 = 50; scaling the current 150 would give about 37.
    panel.set_progress(1, 4);
    EXPECT_EQ(arrow.rect().width, 50);
    panel.set_progress(4, 4);
    EXPECT_EQ(arrow.rect().width, 200);
}

class upgrade_panel_device_test : public upgrade_panel_test, public testing::WithParamInterface<bool> {};

TEST_P(upgrade_panel_device_test, the_info_button_is_wired_off_tablets_only)
{
    const bool tablet = GetParam();
    plated_panel::info_windows = 0;
    // The device is set before the panel opens, so that the panel is built for it.
    play(tablet ? "device tablet" : "device phone");
    open_press(R"({"type_id": 953, "description": "Press"})");
    tap(at("info_button"));
    EXPECT_EQ(plated_panel::info_windows, tablet ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(devices, upgrade_panel_device_test, testing::Bool());

} // namespace
} // namespace city
