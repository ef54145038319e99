/*
 * Checks the form that founds or edits a clan, by opening it over a running game and playing taps,
 * presses and typed text against it. The fixture opens the dialog in either mode and reads the
 * country list and the level label back from the widgets, so most expectations concern what the
 * player sees. Tests that need a clan play its scenario before opening, because the form takes its
 * starting values from the state at that moment. The last test needs no window and exercises the
 * level stepper alone.
 */
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/dialogs/ui_neighborhood_create_dlg.h"

namespace city::neighborhood {
namespace {

class create_dialog_test : public game_test {
protected:
    // Tests leave their dialog open; closing it here ends it while the base fixture and its
    // framework still exist.
    ~create_dialog_test() override { framework().windows().close_all_modals(); }

    // The reference points at the window's scripting object, so it is to be used only while that
    // dialog stays open.
    dialogs::ui_neighborhood_create_dlg& open(bool edit_mode)
    {
        const window opened = show_dialog(ui_neighborhood_create_dlg,
            ui_neighborhood_create_params{
                .m_param_dlg_edit_mode = edit_mode, .m_neighborhood_manager = neighborhood_utils::get_neighborhood_manager()});
        settle();
        return *opened.scripting_object<dialogs::ui_neighborhood_create_dlg>();
    }
    // Walks the cells by number from 0 and stops at the first number that has no cell, so the
    // numbering must have no gaps. An empty result means that no cell shows its selection mark.
    std::string selected_country()
    {
        for (int index = 0;; ++index) {
            const widget cell = framework().windows().desktop().find_child(fmt::format("neighborhood_lang_cell_{}", index));
            if (!cell)
                return "";
            if (cell.child("selected_bg").visible())
                return cell.child("language_label").caption();
        }
    }
    // Looks at the label every 20 ms and records a value only when it differs from the last one
    // recorded. Two steps within one interval would show as a single jump, and the value before
    // the press is not recorded unless the first look still finds it.
    std::vector<std::string> levels_while_held(std::string_view touch, millis time)
    {
        std::vector<std::string> seen;
        play(fmt::format("press {}", touch));
        for (millis passed = 0; passed < time; passed += 20) {
            wait(20);
            if (const std::string shown = at("min_level_label").caption(); seen.empty() || seen.back() != shown)
                seen.push_back(shown);
        }
        play(fmt::format("release {}", touch));
        return seen;
    }
};

TEST_F(create_dialog_test, a_held_control_speeds_up_and_stops_at_the_bound)
{
    open(false);
    EXPECT_EQ(at("min_level_label").caption(), "10") << "the required level";
    EXPECT_EQ(at("dec_button_bg").image_name(), "button_gray_normal");
    const std::vector<std::string> up = levels_while_held("inc_min_level_touch_widget", 2000);
    // The differences grow from 1 (10 to 14) through 3 and 6 to 10 (47 to 57). The last is 3, from
    // 57 to 60, because the upper bound cuts the step short.
    EXPECT_EQ(up, (std::vector<std::string>{"11", "12", "13", "14", "17", "23", "29", "35", "41", "47", "57", "60"}));
    EXPECT_EQ(at("inc_button_bg").image_name(), "button_gray_normal");
    EXPECT_FALSE(at("inc_min_level_widget").active());
    EXPECT_TRUE(at("dec_min_level_widget").active());
    const std::vector<std::string> down = levels_while_held("dec_min_level_touch_widget", 250);
    EXPECT_EQ(down.front(), "59") << "a new press starts with steps of one";
}

TEST_F(create_dialog_test, searching_countries_moves_the_selection_to_a_match)
{
    open(false);
    EXPECT_EQ(selected_country(), "Velmark") << "the player's own";
    play("type-text search_editor o");
    EXPECT_EQ(selected_country(), "KoreaSouth") << "the own country does not match: the first that does";
    EXPECT_FALSE(at("no_search_result_label").visible());
    EXPECT_TRUE(at("find_tool_close_button_btn").visible());
    play("type-text search_editor zzz");
    EXPECT_TRUE(at("no_search_result_label").visible());
    play("tap find_tool_close_button_btn");
    EXPECT_EQ(selected_country(), "Velmark");
    EXPECT_TRUE(at("find_tool_search_icon").visible());
}

TEST_F(create_dialog_test, editing_brings_the_stored_country_back_at_each_search)
{
    play("include ../../../scenarios/neighborhood/clan7.steps");
    auto& form = open(true);
    EXPECT_TRUE(form.is_edit_mode());
    play("tap neighborhood_lang_cell_4/language_button");
    EXPECT_EQ(selected_country(), "Ostria");
    play("type-text search_editor a");
    // Ostria contains an "a" as well, so the selection does not move for want of a match: the
    // stored country wins over a choice that still matches.
    EXPECT_EQ(selected_country(), "Velmark");
    EXPECT_EQ(form.build_record()->country, "Velmark");
    EXPECT_EQ(form.build_record()->id, "7");
}

TEST_F(create_dialog_test, access_types_wrap_and_the_picker_sets_its_text)
{
    auto& form = open(false);
    // One past the last type wraps to the first, and one before the first wraps to the last.
    form.set_neighborhood_type(3);
    EXPECT_EQ(form.neighborhood_type(), public_);
    form.set_neighborhood_type(-1);
    EXPECT_EQ(form.neighborhood_type(), private_);
    EXPECT_EQ(at("neighborhood_type_label").caption(), "Private");
    const neighborhood_type_entry chosen{by_request, "By Request"};
    form.on_change_type(&chosen);
    EXPECT_EQ(form.neighborhood_type(), by_request);
    EXPECT_EQ(at("neighborhood_type_label").caption(), "By Request");
    form.on_change_type(nullptr);
    EXPECT_TRUE(logged("[on_change_type] wrong data"));
}

TEST_F(create_dialog_test, a_pending_create_locks_the_form_and_a_failure_gives_it_back)
{
    auto& form = open(false);
    // The refusal is set to arrive after one second, which leaves time to look at the locked form;
    // the wait of 1100 ms below then passes that moment.
    play("type-text name_edit \"Reed Cove\"\nserver refuse neighborhood_create after 1s\ntap create_button");
    EXPECT_TRUE(form.is_locked());
    EXPECT_FALSE(at("create_button").visible());
    EXPECT_TRUE(at("check_circular_progress").visible());
    EXPECT_TRUE(at("name_edit").disabled());
    EXPECT_FALSE(at("edit_emblem_button").active());
    wait(1100);
    EXPECT_FALSE(form.is_locked());
    EXPECT_TRUE(at("create_button").visible());
    EXPECT_FALSE(at("name_edit").disabled());
    play("expect text \"Internet connection is required.\"");
    EXPECT_EQ(at("name_edit").caption(), "Reed Cove") << "the form keeps its values";
}

TEST_F(create_dialog_test, a_member_of_a_clan_sees_his_emblem_and_cannot_found_another)
{
    play("include ../../../scenarios/neighborhood/clan7.steps");
    auto& form = open(false);
    EXPECT_FALSE(form.is_edit_mode());
    EXPECT_EQ(form.emblem().bg_index, 2) << "the clan's own emblem";
    play("expect text \"Change state\"\ntype-text name_edit \"Reed Cove\"\ntap create_button\nexpect not sent");
    EXPECT_TRUE(logged("the player is in a clan already"));
}

TEST_F(create_dialog_test, a_stepper_with_crossed_bounds_keeps_the_lower_one)
{
    // The lower bound is 10 and the upper one 5, so no level satisfies both. Asked for 12 or for
    // 3, the stepper still answers 10.
    level_stepper stepper(10, 5);
    for (const int asked : {10, 12, 3}) {
        stepper.set_level(asked);
        EXPECT_EQ(stepper.level(), 10) << asked;
    }
}

} // namespace
} // namespace city::neighborhood
