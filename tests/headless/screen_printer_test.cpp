#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "headless/screen_printer.h"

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
    EXPECT_EQ(print_screen(root), R"(panel
  title "Hello"
  <image star>
  ok
    "OK"
)");
}

} // namespace
} // namespace city::headless
