/*
 * Exercises the emblem editor, where arrows step through backgrounds and symbols, palettes set
 * colours, and unique items can force a colour or hide the symbol. The fixture plugs in a service
 * that remembers which unique items were seen, gives the player one unique background and one
 * unique symbol, and collects what the editor's callbacks report. Tests tap the widgets and
 * compare the working emblem with what is visible. Closing is covered both ways: with the save
 * button, and by a close request that asks first if something differs from the start.
 */
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/ui/dialog.h"
#include "engine/ui/tint.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/dialogs/neighborhood_emblem.h"
#include "neighborhood/dialogs/ui_neighborhood_edit_emblem.h"
#include "neighborhood/services/clan_competitions_service.h"

namespace city::neighborhood {
namespace {

/// The competitions' client flags for unique items, as a set of the ids already seen.
struct seen_flags final : clans_competitions_service {
    void append_leave_neighborhood_callbacks() override {}
    void call_leave_neighborhood_callbacks() override {}
    void update_clan_rating_exp(amount, std::string_view) override {}
    bool is_active() const override { return true; }
    void update_clans_competitions_button() override {}
    bool is_unique_emblem_item_shown(std::string_view id) const override { return seen.contains(std::string(id)); }
    // The answer turns false once three different ids have been marked; a repeated id does not
    // count again, as the ids are kept in a set.
    bool have_any_inique_emeblem_to_show() const override { return seen.size() < 3; }
    // True only for the first marking of an id; later calls leave the set as it is and answer
    // false.
    bool set_unique_emblem_shown(std::string_view id) override { return seen.emplace(id).second; }

    std::set<std::string> seen;
};

class emblem_editor : public game_test {
protected:
    emblem_editor()
    {
        // The framework gets the address of a member, so the destructor has to unplug it again.
        stand_in_plug<clans_competitions_service>(&m_flags);
        unique_emblems owned;
        for (const auto& [layer, id] : {std::pair{"bg", "501"}, {"symbol", "701"}})
            owned[layer][id] = 1;
        get_neighborhood_emblem()->set_unique_emblems(owned);
    }
    // The order matters: the windows close while the service is still plugged in, and the service
    // is unplugged before m_flags, a member, is destroyed after this body.
    ~emblem_editor() override
    {
        framework().windows().close_all_modals();
        framework().plug_in<clans_competitions_service>(nullptr);
    }

    // Without an emblem the editor starts from a random one. Both callbacks capture the fixture
    // and write into its members, so the window must not outlive it; the destructor sees to that.
    dialogs::ui_neighborhood_edit_emblem& open(std::optional<emblem_info> emblem)
    {
        const window opened = create_dialog(ui_neighborhood_edit_emblem,
            ui_neighborhood_edit_emblem_params{.neighborhood_emblem_info = emblem,
                .complete_callback = [this](const emblem_info& saved) { m_saved = saved; },
                .update_uniq_emblem_item_alert = [this] { ++m_alert_refreshes; }});
        opened.do_modal();
        settle();
        return *opened.scripting_object<dialogs::ui_neighborhood_edit_emblem>();
    }
    double symbol_hue() { return tint_widget(at("emblem_icon_preview_image_parent")).h(); }

    seen_flags m_flags;
    std::optional<emblem_info> m_saved;
    int m_alert_refreshes = 0;
};

TEST_F(emblem_editor, a_background_that_hides_the_symbol_locks_its_row_in_grey)
{
    // Index 19 is the last ordinary background, so a single step forward lands on the owned unique
    // one, id 501, whose index is 40.
    auto& editor = open(emblem_info{.bg_index = 19, .bg_color = 1, .symbol_index = 4, .symbol_color = 0});
    EXPECT_FALSE(editor.emblem_was_changed());
    EXPECT_TRUE(at("inc_bg_alert").visible()) << "an unseen unique background waits in the list";
    tap(at("inc_emblem_background_widget"));
    EXPECT_EQ(editor.working_emblem().bg_index, 40);
    // The unique background forces symbol colour 2 over the chosen 0. The choice is not lost:
    // stepping back below restores 0, and the background's own colour returns from -1 to 1.
    EXPECT_EQ(editor.working_emblem().symbol_color, 2);
    EXPECT_EQ(editor.working_emblem().bg_color, -1) << "the item forces no tint";
    EXPECT_TRUE(at("lock_inc_emblem_icon_widget").visible());
    EXPECT_FALSE(at("inc_emblem_icon_widget").visible());
    EXPECT_FALSE(at("emblem_symbol_image").visible());
    EXPECT_TRUE(at("bg_alert").visible());
    EXPECT_TRUE(m_flags.seen.contains("501")) << "shown once, it is marked";
    // The only owned unique background has now been seen, so the arrow has nothing left to
    // announce.
    EXPECT_FALSE(at("inc_bg_alert").visible());

    tap(at("lock_inc_emblem_icon_widget"));
    EXPECT_EQ(at("dlg_text").caption(), "Icon is not available for selected item");
    tap(at("ok_button"));

    tap(at("dec_emblem_background_widget"));
    EXPECT_EQ(editor.working_emblem().symbol_color, 0) << "back to the palette's colour";
    EXPECT_TRUE(at("inc_emblem_icon_widget").visible());
    EXPECT_TRUE(at("emblem_symbol_image").visible());
    EXPECT_EQ(editor.working_emblem().bg_color, 1);
}

TEST_F(emblem_editor, a_symbol_with_a_forced_colour_keeps_its_steps_but_not_its_palette)
{
    // Index 22 is the last ordinary symbol. One step reaches the unique one at 50 with its forced
    // colour 3, and the next wraps to 0, where the chosen colour 4 comes back.
    auto& editor = open(emblem_info{.symbol_index = 22, .symbol_color = 4});
    tap(at("inc_emblem_icon_widget"));
    EXPECT_EQ(editor.working_emblem().symbol_index, 50);
    EXPECT_EQ(editor.working_emblem().symbol_color, 3);
    // The preview has to be tinted with the forced colour too: colour 3 has the hue 13.
    EXPECT_EQ(symbol_hue(), 13);
    EXPECT_TRUE(at("emblem_icon_palette_widget/lock_palette_button").visible());
    tap(at("emblem_icon_palette_widget/lock_palette_button"));
    EXPECT_EQ(at("dlg_text").caption(), "Color change is not available for selected item");
    tap(at("ok_button"));
    tap(at("inc_emblem_icon_widget"));
    EXPECT_EQ(editor.working_emblem().symbol_index, 0);
    EXPECT_EQ(editor.working_emblem().symbol_color, 4);
}

TEST_F(emblem_editor, closing_after_a_change_asks_first_and_save_hands_the_record_over)
{
    auto& editor = open(emblem_info{.border_color = 1});
    tap(at("emblem_pattern_palette_widget/palette_button"));
    EXPECT_TRUE(at("emblem_pattern_palette_widget/color_touch_widget_5").visible());
    tap(at("emblem_pattern_palette_widget/color_touch_widget_5"));
    EXPECT_EQ(editor.working_emblem().border_color, 5);
    EXPECT_FALSE(at("emblem_pattern_palette_widget/palette").visible());

    // A close request goes through the editor's check for changes, here border colour 1 against 5,
    // and so raises the question instead of closing.
    framework().windows().find_window(ui_neighborhood_edit_emblem).request_close();
    settle();
    EXPECT_EQ(at("dlg_text").caption(), "All the changes are not saved.");
    tap(at("ok_button"));
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_edit_emblem)) << "its OK closes without saving";
    EXPECT_FALSE(m_saved);
    // The alert callback runs on closing even though nothing was saved.
    EXPECT_EQ(m_alert_refreshes, 1);

    // Saving needs no change: the untouched record is handed over as well.
    open(emblem_info{.border_color = 1});
    tap(at("save_emblem_button"));
    ASSERT_TRUE(m_saved);
    EXPECT_EQ(m_saved->border_color, 1);
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_edit_emblem));
}

TEST_F(emblem_editor, a_random_start_or_a_colour_chosen_back_closes_without_a_warning)
{
    auto& editor = open(std::nullopt);
    // The random emblem itself counts as the starting point, so it is not taken for a change.
    EXPECT_FALSE(editor.emblem_was_changed());
    open(emblem_info{.border_color = 1}); // closes nothing: a second editor over the first
    framework().windows().close_all_modals();
    auto& again = open(emblem_info{.border_color = 1});
    tap(at("emblem_pattern_palette_widget/palette_button"));
    tap(at("emblem_pattern_palette_widget/color_touch_widget_3"));
    tap(at("emblem_pattern_palette_widget/palette_button"));
    // Going from 1 to 3 and back to 1 leaves the emblem equal to its start. The check must
    // therefore compare values; a flag set at the first tap would still ask.
    tap(at("emblem_pattern_palette_widget/color_touch_widget_1"));
    EXPECT_FALSE(again.emblem_was_changed());
    framework().windows().find_window(ui_neighborhood_edit_emblem).request_close();
    settle();
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_edit_emblem));
}

TEST_F(emblem_editor, a_given_emblem_takes_its_missing_colours_from_the_first_draw)
{
    auto& checks = framework().cmd_processor().get_objects_checks();
    checks.set_seed(17);
    const emblem_info first = get_neighborhood_emblem()->get_random_emblem_info();
    // The draw above moved the generator on. Setting the same seed again makes the editor's first
    // draw repeat it, provided that opening draws nothing else beforehand.
    checks.set_seed(17);
    const auto& editor = open(emblem_info{.bg_color = -1, .border_color = -1, .symbol_color = -1});
    EXPECT_EQ(editor.working_emblem().border_color, first.border_color);
    EXPECT_EQ(editor.working_emblem().symbol_color, first.symbol_color);
}

} // namespace
} // namespace city::neighborhood
