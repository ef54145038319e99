#include "core/bubble_stack.h"
#include "core/common_upgrade_panel.h"
#include "engine/model/game.h"
#include "engine/scene/page.h"
#include "engine/ui/layouts.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city {
namespace {

// Builds its widget tree from JSON written here, so the tests know each tag and starting size. The
// inherited code fills the widgets by tag, which makes the tags part of the contract: renaming one
// breaks the filling or the expectations.
class sample_panel : public common_upgrade_panel {
public:
    sample_panel() : common_upgrade_panel({.layout = "", .moves_construction_list = true, .has_arrow_label = true}) {}

protected:
    void build_from_resource() override
    {
        // The arrow starts 200 wide, and that is its full length: 3 of 4 materials give 200 * 3 /
        // 4 = 150. The starting captions matter too. The "?" gives way to "+150", while "kW "
        // stays in front of the value as "kW -15".
        framework().json_ui_manager().create_from_string(R"({"children": [
            {"tag": "build_label_before"}, {"tag": "build_label_after"}, {"tag": "number_text_after"},
            {"tag": "arrow_image", "rect": [0, 300, 200, 10]}, {"tag": "arrow_label"},
            {"tag": "after", "children": [
              {"tag": "exp_widget", "children": [{"tag": "label", "caption": "?"}]},
              {"tag": "power_widget", "children": [{"tag": "label", "caption": "kW "}]},
              {"tag": "water_widget", "children": [{"tag": "label"}]}]},
            {"tag": "properties", "children": [
              {"tag": "experience", "children": [{"tag": "value"}]},
              {"tag": "power_consume", "children": [{"tag": "value"}]},
              {"tag": "water_consume", "children": [{"tag": "value"}]}]}]})",
            "", view());
    }

    // One stage is shown twice, in the widgets under "after" and in the plates under "properties",
    // so both helpers must get the same info. A value the stage lacks, such as water for mill_2,
    // hides its widget in both places.
    void fill_next_stage(const object_info& next) override
    {
        fill_after_half_widgets(next);
        fill_property_plates(next);
    }
};

/// Its materials are found, not bought, and it shows them in place of the money.
class foraging_panel : public sample_panel {
    // Must equal the name under which the test registers sample_balance.
    std::optional<std::string> get_balance_widget_script_name() override { return "sample_balance"; }
    std::optional<std::string> get_apply_button_text() override { return "Hand in"; }
    // Leaves a log line as the visible trace of the tap, since the test also expects that nothing
    // is sent.
    void on_apply_all_material_disabled() override { conlog("look in the woods"); }
};

/// Notes the order in which the window calls it.
class noting_panel : public sample_panel {
public:
    // Static because the window creates the panel from its registered name and the test holds no
    // pointer to it. It outlives a test, so it has to be cleared before use.
    static inline std::string calls;

private:
    void build_from_resource() override
    {
        // Each override notes itself before it forwards, so the string gives the order in which
        // calls begin, even if the base method makes further calls.
        calls += "build ";
        sample_panel::build_from_resource();
    }
    void set_caption_tab(std::string_view caption) override
    {
        calls += "caption ";
        sample_panel::set_caption_tab(caption);
    }
    void load_resource() override
    {
        calls += "load ";
        sample_panel::load_resource();
    }
    void set_progress(amount count, amount total_count) override
    {
        // Has no space after it, unlike the other notes, so the expected string ends in "0/0" and
        // a second progress call would break the comparison.
        calls += fmt::format("progress {}/{}", count, total_count);
        sample_panel::set_progress(count, total_count);
    }
};

struct sample_balance : balance_widget_module {
    // Has to run before update(), which writes to the label made here.
    void layout_controls() override { m_label = parent.create_child(); }
    void update() override
    {
        m_label.set_caption(fmt::format("{} acorns", game().get_barn_items_count_by_type_name("acorn")));
    }

    widget m_label;
};

struct sample_cell : upgrade_cell_module {
    // The text serves as a mark: finding "laid out" inside the cog cell proves that the cell's own
    // module ran.
    void upgrade_cell() override { child("apply_button_label").set_caption("laid out"); }
};

struct sample_page : page {
    // Hides a label that belongs to the parent and not to the page, so a test can tell from
    // outside whether the page is in force, and whether the label comes back when the store tab is
    // left.
    void on_init_page() override { parent_widget().child("you_have_label").hide(); }
};

class building_window_test : public game_test {
protected:
    building_window_test()
    {
        framework().modules().add<sample_panel>("sample_panel");
        framework().modules().add<sample_cell>("sample_cell");
        framework().modules().add<sample_page>("sample_page");
    }

    // Places mill_1, whose upgrade to mill_2 takes 4 cogs and raises the consumption from 10 to
    // 15. With 95 already used, the extra 5 makes exactly 100. A max_power of 100 is therefore
    // just enough and 99 is one short.
    void place_mill(amount max_power)
    {
        play(R"(
            type cog {"type_id": 941, "is_material": true, "cost_buy_real": 1}
            type mill_1 {"type_id": 942, "description": "Mill", "produce": "mill_2", "materials": {"cog": 4}, "power_consume": 10,
                "scripts": {"pages": {"store": "sample_page"}, "upgrade_panel": "sample_panel", "upgrade_cell": "sample_cell"}}
            type mill_2 {"type_id": 943, "description": "Mill", "progress_text": "Tall mill", "exp": 150, "power_consume": 15}
            place mill_1 id=941)");
        // Set after the script has placed the mill, so the tests start from 95 whatever placing it
        // does to the power.
        game().power = 95;
        game().max_power = max_power;
    }
};

TEST_F(building_window_test, the_panel_shows_the_next_stage_and_follows_the_materials)
{
    // 100 is the edge at which the power still suffices, so the power plate must not turn red.
    place_mill(100);
    play(R"(
        give cog 3
        action 941 action_show_metro_style apply
        expect widget build_label_before caption=Mill
        expect text "Tall mill" build_label_after
        expect widget number_text_after caption=2
        expect widget exp_widget/label caption=+150
        expect widget experience/value caption=+150
        expect text "kW -15" power_widget
        expect not widget power_widget image_name=property_cell_bg_red
        expect hidden water_widget
        expect hidden water_consume
        expect widget tab_apply caption=Build
        expect text "laid out" cog
        expect widget arrow_image width=0
        tap apply_all_button
        expect widget arrow_image width=150
        expect text "3 from 4")");
}

TEST_F(building_window_test, a_shortage_marks_the_plates_and_stops_the_upgrade)
{
    // Comes before the window is opened, because the red plate is expected under its tablet image
    // name, with the _ipad ending.
    play("device tablet");
    place_mill(99);
    // All 4 cogs are there and applied, which leaves the power as the sole reason for the refusal.
    // The window must stay open after it.
    play(R"(
        give cog 4
        action 941 action_show_metro_style materials_only
        expect widget power_widget image_name=property_cell_bg_red_ipad
        expect widget power_consume image_name=property_cell_bg_red_ipad
        expect widget construction_spinboard y=70
        tap cog/apply_button
        tap upgrade_button
        expect refused replace "not enough power"
        expect window metro_style_dlg)");
    // Opened with materials_only, the window has no store tab at all, which is more than a hidden
    // one.
    EXPECT_FALSE(at("@window").find_child("tab_store"));
}

TEST_F(building_window_test, a_panel_can_bring_its_own_balance_and_apply_button)
{
    // Takes the place of sample_panel under its name, so the mill definition needs no change.
    stand_in_module<foraging_panel>("sample_panel");
    framework().modules().add<sample_balance>("sample_balance");
    place_mill(100);
    // The count must follow the barn from 3 to 4 while the window is open. The panel's balance
    // belongs to the apply tab: in the store the usual money widget returns and the acorns go.
    play(R"(
        type acorn {"type_id": 946, "item_type": "inventory"}
        set barn acorn 3
        action 941 action_show_metro_style apply
        expect text "3 acorns"
        set barn acorn 4
        expect text "4 acorns"
        expect hidden metro_style_balance_widget
        expect widget apply_all_button caption="Hand in"
        tap apply_all_button
        expect log "look in the woods"
        expect not sent
        tap tab_store
        expect visible metro_style_balance_widget
        expect not text "3 acorns")");
}

TEST_F(
    building_window_test, the_window_builds_the_panel_before_filling_it_and_an_upgrade_without_materials_has_no_arrow)
{
    stand_in_module<noting_panel>("sample_panel");
    noting_panel::calls.clear();
    // kiln_1 lists no materials, so the progress is 0 of 0. A share of zero has no value, and the
    // arrow is expected to have width 0. The build must come first because the later calls write
    // into the widgets it creates.
    play(R"(
        type kiln_1 {"type_id": 944, "description": "Kiln", "produce": "kiln_2", "scripts": {"upgrade_panel": "sample_panel"}}
        type kiln_2 {"type_id": 945, "description": "Kiln"}
        place kiln_1 id=944
        action 944 action_show_metro_style apply
        expect widget sample_panel caption=Build
        expect widget arrow_image width=0)");
    EXPECT_EQ(noting_panel::calls, "build caption load progress 0/0");
}

TEST_F(building_window_test, a_page_is_rebuilt_on_request_and_ends_with_its_object)
{
    place_mill(100);
    play(R"(
        action 941 action_show_metro_style store
        expect opened sample_page
        expect hidden you_have_label
        notify country_provider_id metro_style_update_event
        expect opened sample_page
        tap tab_apply
        expect visible you_have_label
        remove 941
        expect not window)");
}

TEST_F(building_window_test, a_bubble_grows_and_shrinks_by_its_sections)
{
    const widget bubble = desktop().create_child(rectangle{0, 0, 200, 100});
    const widget frame = bubble.create_child(bubble.rect()).set_tag("bubble");
    // The 3 is added to the height of each section that comes or goes. Inserting the timer adds 20
    // + 3 = 23 and removing the button takes 40 + 3 = 43, so the height goes 100 + 23 - 43 = 80.
    // The caption ends at 70 + 23 - 43 = 50 and the timer at 50 - 43 = 7.
    bubble_stack stack(bubble, 3);
    const widget caption = stack.add(bubble.create_child(rectangle{0, 70, 200, 30}));
    const widget timer = stack.insert(bubble.create_child(rectangle{0, 50, 200, 20}).hide());
    const widget button = stack.remove(bubble.create_child(rectangle{0, 5, 200, 40}));

    EXPECT_TRUE(timer.visible());
    EXPECT_FALSE(button.visible());
    EXPECT_EQ(bubble.rect().height, 80);
    EXPECT_EQ(frame.rect().height, 80);
    EXPECT_EQ(caption.rect().y, 50);
    EXPECT_EQ(timer.rect().y, 7);
}

TEST_F(building_window_test, a_bubble_column_stacks_its_sections_from_the_foot_and_forgets_them_when_cleared)
{
    const widget bubble = desktop().create_child(rectangle{0, 0, 200, 100});
    // The heights of these two tagged children serve as spacing: 4 below the first section and 2
    // after each section.
    bubble.create_child(rectangle{0, 0, 10, 4}).set_tag("bottom_offset");
    bubble.create_child(rectangle{0, 0, 10, 2}).set_tag("element_offset");
    bubble_column column;
    const widget old = column.add(bubble.create_child(rectangle{0, 60, 200, 30}));
    column.clear();
    EXPECT_FALSE(old.visible());

    // The y values given here play no part in the result. The first section goes to 4, the second
    // to 4 + 30 + 2 = 36, and the bubble ends at 36 + 20 + 2 = 58. Had the cleared section still
    // counted, all of these would be larger.
    const widget first = column.add(bubble.create_child(rectangle{0, 60, 200, 30}).hide());
    const widget second = column.add(bubble.create_child(rectangle{0, 10, 200, 20}));
    column.lay_out(bubble);

    EXPECT_TRUE(first.visible());
    EXPECT_EQ(first.rect().y, 4);
    EXPECT_EQ(second.rect().y, 36);
    EXPECT_EQ(bubble.rect().height, 58);
}

} // namespace
} // namespace city
