/*
 * Pins the exact text that print_screen makes of a widget tree, first for nesting and visibility,
 * then for the kinds of widget and window. The trees are built from JSON under the desktop, so a
 * change in the printed format shows up here as a plain text difference.
 */
#include "engine/ui/dialog.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "headless/screen_printer.h"

#include <gmock/gmock.h>

namespace city::headless {
namespace {

using screen_printer_test = game_test;

TEST_F(screen_printer_test, the_screen_indents_under_what_it_names_and_leaves_out_hidden_branches)
{
    const widget root = framework().json_ui_manager().create_from_string(
        R"({"tag": "panel", "children": [
            {"children": [{"tag": "title", "caption": "Hello"}, {"image_name": "star"}]},
            {"tag": "closed", "visible": false, "children": [{"caption": "unseen"}]},
            {"tag": "ok", "children": [{"caption": "OK"}]}]})",
        "", framework().windows().desktop());
    // The box around title has no tag, so it takes neither a line nor an indent, and its children
    // stand directly under panel. The hidden branch goes together with its visible child.
    EXPECT_EQ(print_screen(root), R"(panel
  title "Hello"
  <image star>
  ok
    "OK"
)");
}

TEST_F(screen_printer_test, each_line_says_what_kind_of_thing_it_shows)
{
    const widget root = framework().json_ui_manager().create_from_string(
        R"({"tag": "panel", "children": [
            {"tag": "icon", "image_name": "star"}, {"tag": "frame", "texture_name": "star"},
            {"tag": "held", "type": "lumo_touch_button"}]})",
        "", framework().windows().desktop());
    EXPECT_EQ(print_screen(root), R"(panel
  icon <image star>
  frame <texture star>
  held [hold button]
)");

    // A window names its module as the transcript's "opened" line does, where its tag is another.
    const window renamed = show_dialog("info_dlg_3_cells");
    // Only the first line is compared, as the dialog's contents follow it.
    EXPECT_THAT(print_screen(renamed), testing::StartsWith("info_dlg_3_cells [window]\n"));
    renamed.set_tag("second_info");
    EXPECT_THAT(print_screen(renamed), testing::StartsWith("second_info [window info_dlg_3_cells]\n"));
}

} // namespace
} // namespace city::headless
