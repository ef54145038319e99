/*
 * Drives drag_tools through press, update and release at screen points, and checks where the
 * picture is drawn and which callbacks come. The fixture writes the callbacks into one string, so
 * a test compares their order as well as their arguments. Glides advance by the seconds handed to
 * update, which makes every offset exact.
 */
#include "craft/production/drag_tools.h"

#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::craft {
namespace {

constexpr double frame = 1.0 / 60;
constexpr double long_frame = 0.1;

/// A picture at 100..140 of the screen, the building at 200..300 and the cell of slot 2 at 300..400.
class drag_and_drop : public game_test {
protected:
    drag_and_drop()
    {
        // A 9 in the record stands for a target that came without an index, as the building does;
        // the cell passes its own 2.
        m_tools.initialize(m_dialog, {{.idx = 1, .widget = m_picture, .widget_parent = m_home}},
            {.pointing_offset = {0, 10}}, m_dialog.create_child({150, 0, 100, 100}).set_tag("building"),
            {[this](const contract_slot&, drag_tools::drop_target idx) {
                 m_calls += fmt::format("start {};", idx.value_or(9));
                 return m_accepts;
             },
                [this](const contract_slot* slot, drag_tools::drop_target idx) {
                    m_calls += slot ? fmt::format("preview {};", idx.value_or(9)) : "clear;";
                }});
        m_tools.add_apply_widget(m_dialog.create_child({250, 0, 100, 100}).set_tag("cell"), 2);
    }

    vector2 drawn_offset() const { return m_picture.transform().translate; }

    widget m_dialog = desktop().create_child({50, 0, 500, 100});
    widget m_home = m_dialog.create_child({50, 0, 40, 40});
    widget m_picture = m_home.create_child({0, 0, 40, 40});
    drag_tools m_tools;
    bool m_accepts = false;
    std::string m_calls;
};

TEST_F(drag_and_drop, the_picture_eases_under_the_finger_and_back)
{
    m_tools.on_dialog_touch_pressed({104, 20});
    m_tools.update(0, {104, 20});
    EXPECT_EQ(m_picture.screen_rect(), (rectangle{100, 0, 40, 40}));
    EXPECT_EQ(drawn_offset(), vector2(0, 10));
    // The finger is at 104 - 120 = -16 from the picture's middle; one frame covers a quarter of
    // that, -4, while the pointing offset of 10 is there from the first update.
    m_tools.update(frame, {104, 20});
    EXPECT_EQ(drawn_offset(), vector2(-4, 10));
    // A tenth of a second ends the glide: (200 - 120, 50 - 20 + 10) is (80, 40).
    m_tools.update(long_frame, {200, 50});
    EXPECT_EQ(drawn_offset(), vector2(80, 40));

    // The building's border is not the building.
    m_tools.on_tool_released({200, 50});
    EXPECT_EQ(m_calls, "clear;clear;");
    EXPECT_EQ(m_picture.get_parent(), m_home);
    m_tools.update(frame, {});
    EXPECT_EQ(drawn_offset(), vector2(60, 30));
}

TEST_F(drag_and_drop, a_start_by_hovering_spares_the_glide)
{
    m_accepts = true;
    m_tools.on_dialog_touch_pressed({120, 20});
    // The points 260 and 360 stay within a target already previewed and add nothing. The release
    // at 450 is over neither target, so start 2 comes from the hovering.
    for (const double x : {150, 250, 260, 350, 360, 450})
        m_tools.update(frame, {x, 20});
    m_tools.on_tool_released({450, 20});
    EXPECT_EQ(m_calls, "clear;preview 9;preview 2;start 2;clear;clear;");
    m_tools.update(0, {});
    EXPECT_EQ(drawn_offset(), vector2());
}

TEST_F(drag_and_drop, a_picture_does_not_outlive_its_cell)
{
    m_tools.on_dialog_touch_pressed({120, 20});
    // The release is over the building, yet with the home gone nothing may start and the picture
    // must go too.
    m_home.destroy();
    m_tools.on_tool_released({250, 20});
    EXPECT_FALSE(m_picture);
    EXPECT_EQ(m_calls, "clear;");
}

} // namespace
} // namespace city::craft
