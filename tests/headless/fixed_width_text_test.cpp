/*
 * Measures a label's caption holding two-byte letters, where counting bytes would give other
 * sizes.
 */
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city {
namespace {

using fixed_width_text_test = game_test;

TEST_F(fixed_width_text_test, a_caption_wraps_by_characters_not_bytes)
{
    const widget label = framework().json_ui_manager().create_from_string(
        R"({"rect": [0, 0, 50, 10], "font_size": 20, "caption": "ééééééé\nb"})", "", desktop());

    // Seven letters at 10 each; the height is three lines of 24 once they wrap at 50.
    EXPECT_EQ(label.width_of_caption(), 70);
    EXPECT_EQ(label.height_of_caption(), 72);
    EXPECT_EQ(label.size_of_caption({100, 30}), vector2(70, 30));
}

} // namespace
} // namespace city
