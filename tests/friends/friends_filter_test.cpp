/*
 * Checks the friends filter popup twice over: first the numbers and JSON the layout functions give
 * for a count of modes and a device, then the widgets the opened popup builds. open_popup()
 * configures the modes, opens the friends list and then the popup, and keeps the list in m_panel,
 * whose rectangle the popup's position is reckoned from. A case ends by closing the popup,
 * destroying the list and settling, so that the next one can open its own. In these rectangles y
 * grows upwards.
 */
#include "engine/engine.h"
#include "engine/friends/friends_panel.h"
#include "friends/friends_filter_config.h"
#include "harness/game_test.h"
#include "support/json.h"
#include "support/text.h"

namespace city {
namespace {

namespace layout = friends_filter_config;

// The order matters: a mode's cell tag carries its place here, as clan_neighbors at index 3 gives
// cell_btn_3. open_popup() indexes this array up to its count, so six modes are the most it can be
// asked for.
constexpr std::string_view all_modes[] = {
    "all_neighbors", "game_neighbors", "invite_neighbors", "clan_neighbors", "bot_neighbors", "inactive_neighbors"};

class friends_filter : public game_test {
protected:
    /// The friends list offering the first `count` modes, with its filter popup open.
    window open_popup(std::string_view device, int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(fmt::format("\"{}\"", all_modes[i]));
        play(fmt::format("device {}\nconfig friends_list {{\"filter_modes\": [{}]}}", device, join(names, ",")));
        play("open friends_dlg\ntap friends_dlg/filter_button\nexpect window friends_filter_dlg");
        m_panel = at("friends_dlg");
        return window(at("friends_filter_dlg"));
    }

    widget m_panel;
};

rectangle rect_of(const std::string& description)
{
    return json_value::parse(description)->view()["rect"].rect();
}

TEST_F(friends_filter, builds_the_rectangles_of_its_layout)
{
    // Up to four modes stand in one column, five or more in two, so 5 modes need 3 rows. The plate
    // takes 36 a row on a phone and 48 on a tablet, plus 1: 3 x 36 + 1 = 109, 4 x 48 + 1 = 193,
    // and just 1 with no modes. The popup's top edge stays put whatever the rows: on a phone 109 +
    // 168, 73 + 204 and 217 + 60 all come to 277.
    const struct {
        std::string_view device;
        int count;
        int rows;
        rectangle popup;
        rectangle background;
        rectangle plate;
    } cases[] = {
        {"phone", 3, 3, {252, 109, 217, 168}, {-107.5, -83, 217, 168}, {0, 43, 205, 109}},
        {"phone", 4, 4, {252, 73, 217, 204}, {-107.5, -101, 217, 204}, {0, 43, 205, 145}},
        {"phone", 5, 3, {155, 110, 323, 167}, {-160.5, -82.5, 323, 167}, {0, 42, 310, 109}},
        {"tablet", 4, 4, {597, 171, 298, 269}, {-148, -133.5, 298, 269}, {0, 58, 284, 193}},
        {"tablet", 6, 3, {473, 219, 421, 221}, {-209.5, -109.5, 421, 221}, {0, 58, 406, 145}},
        {"phone", 0, 0, {252, 217, 217, 60}, {-107.5, -29, 217, 60}, {0, 43, 205, 1}},
    };
    for (const auto& [device, count, rows, popup, background, plate] : cases) {
        const bool is_phone = device == "phone";
        const std::string label = fmt::format("{} {}", device, count);
        EXPECT_EQ(layout::calc_vertical_cells_count(count, is_phone), rows) << label;
        EXPECT_EQ(layout::get_dialog_rects(count, is_phone), popup) << label;
        EXPECT_EQ(rect_of(layout::filter_back_image_json(count, is_phone)), background) << label;
        EXPECT_EQ(rect_of(layout::filter_cells_back_image_json(count, is_phone)), plate) << label;

        // The popup builds just these: a 2 x 2 window at the middle of its area, the background around it.
        const window opened = open_popup(device, count);
        // The popup's area is relative to the friends list, so the list's corner is added. The
        // background is relative to the small window in turn and starts at half the difference of
        // the sizes: (2 - 217) / 2 = -107.5.
        const rectangle anchor = m_panel.rect();
        EXPECT_EQ(opened.rect(),
            (rectangle{anchor.x + popup.x + popup.width / 2 - 1, anchor.y + popup.y + popup.height / 2 - 1, 2, 2}))
            << label;
        EXPECT_EQ(opened.child("back_image").rect(), background) << label;
        // The plate is centred in the background.
        EXPECT_EQ(opened.child("bottom_plate").rect(),
            (rectangle{(background.width - plate.width) / 2, plate.y, plate.width, plate.height}))
            << label;
        // The list goes as well as the popup, so that at() finds the next case's list and not this
        // one.
        opened.end_dialog();
        m_panel.destroy();
        settle();
    }
}

TEST_F(friends_filter, places_cells_column_by_column_with_separators_between)
{
    // Cells fill the first column from the top before the second begins: 5 modes on a phone give y
    // = 72, 36, 0 at x = 0, then 72, 36 at x = 155. A horizontal separator covers each border
    // between rows, its y counted from the top, 36 - 1 = 35 and 72 - 1 = 71, and is 2 narrower
    // than the plate. The vertical one, at 155 - 1 = 154, is there only with two columns.
    const struct {
        std::string_view device;
        int count;
        std::vector<rectangle> cells;
        std::vector<rectangle> horizontal;
        std::optional<rectangle> vertical;
    } cases[] = {
        {"phone", 5, {{0, 72, 155, 36}, {0, 36, 155, 36}, {0, 0, 155, 36}, {155, 72, 155, 36}, {155, 36, 155, 36}},
            {{0, 35, 308, 2}, {0, 71, 308, 2}}, rectangle{154, 2, 2, 105}},
        {"tablet", 3, {{0, 96, 284, 48}, {0, 48, 284, 48}, {0, 0, 284, 48}}, {{0, 47, 282, 2}, {0, 95, 282, 2}}, {}},
        {"phone", 4, {{0, 108, 205, 36}, {0, 72, 205, 36}, {0, 36, 205, 36}, {0, 0, 205, 36}},
            {{0, 35, 203, 2}, {0, 71, 203, 2}, {0, 107, 203, 2}}, {}},
        {"phone", 1, {{0, 0, 205, 36}}, {}, {}},
    };
    for (const auto& [device, count, cells, horizontal, vertical] : cases) {
        const bool is_phone = device == "phone";
        const std::string label = fmt::format("{} {}", device, count);
        const window opened = open_popup(device, count);
        const widget plate = opened.child("bottom_plate");
        for (int num = 1; num <= count; ++num) {
            // The layout numbers its cells from 1, while the widget tags count from 0.
            EXPECT_EQ(layout::get_filter_cell_rects(count, is_phone, num), cells[num - 1]) << label << " " << num;
            EXPECT_EQ(plate.child(fmt::format("cell_btn_{}", num - 1)).rect(), cells[num - 1]) << label << " " << num;
        }
        for (std::size_t i = 0; i < horizontal.size(); ++i) {
            const auto num = static_cast<int>(i + 1);
            EXPECT_EQ(rect_of(layout::horizontal_separator_json(count, is_phone, num)), horizontal[i]) << label;
            // Aligned to the top of the plate, and centred.
            const rectangle plate_rect = plate.rect();
            // The first separator of 5 modes on a phone lands at x = (310 - 308) / 2 = 1 and y =
            // 109 - 2 - 35 = 72.
            EXPECT_EQ(plate.child(fmt::format("h_separator_{}", i)).rect(),
                (rectangle{(plate_rect.width - horizontal[i].width) / 2,
                    plate_rect.height - horizontal[i].height - horizontal[i].y, horizontal[i].width,
                    horizontal[i].height}))
                << label;
        }
        EXPECT_FALSE(plate.find_child(fmt::format("h_separator_{}", horizontal.size()))) << label;
        // An absent child reads as an empty rectangle, so one check covers both the position and
        // the absence.
        EXPECT_EQ(plate.find_child("v_separator_0").rect(), vertical.value_or(rectangle{})) << label;
        if (vertical) {
            EXPECT_EQ(rect_of(layout::vertical_separator_json(count, is_phone)), *vertical) << label;
        }
        opened.end_dialog();
        m_panel.destroy();
        settle();
    }
}

TEST_F(friends_filter, names_its_resources_and_images_by_form_and_device)
{
    // The short and long forms part between 4 and 5 modes, just where the second column begins.
    EXPECT_EQ(layout::filter_cell_json_name(4), "friends_filter_short_cell");
    EXPECT_EQ(layout::filter_cell_json_name(5), "friends_filter_long_cell");
    EXPECT_EQ(layout::filter_switch_json_name(4), "friends_filter_short_switch");
    EXPECT_EQ(layout::filter_switch_json_name(5), "friends_filter_long_switch");
    EXPECT_EQ(layout::calc_vertical_cells_count(7, true), 4);
    EXPECT_EQ(layout::calc_vertical_cells_count(8, false), 4);
    EXPECT_EQ(layout::get_cell_tag(filter_mode::clan_neighbors), "cell_btn_3");

    const json_value phone = *json_value::parse(layout::filter_back_image_json(5, true));
    EXPECT_EQ(phone["type"].text(), "lumo_slice_image");
    EXPECT_EQ(phone["image_name"].text(), "die_filtr");
    EXPECT_EQ(phone["9way_info"].dump(), R"({"draw_center":true,"offsets":[5,15,135,5],"tile":"none"})");
    EXPECT_EQ(json_value::parse(layout::vertical_separator_json(5, true))->view()["image_name"].text(),
        "verticall_separator");

    // Sizes follow the phone test, images the tablet test.
    play("device desktop");
    EXPECT_EQ(
        json_value::parse(layout::filter_cells_back_image_json(3, false))->view()["image_name"].text(), "filter_item");
    // The layout functions receive only the count and the phone flag, so which images they name
    // depends on the device set before the call.
    play("device tablet");
    const json_value tablet = *json_value::parse(layout::filter_back_image_json(3, false));
    EXPECT_EQ(tablet["image_name"].text(), "achievement_die_filtr_ipad");
    EXPECT_EQ(tablet["9way_info"]["offsets"].dump(), "[10,20,85,10]");
    const json_value separator = *json_value::parse(layout::horizontal_separator_json(3, false, 1));
    EXPECT_EQ(separator["image_name"].text(), "horizontal_separator_ipad");
    // This alignment is what makes the separator's y a distance from the top edge.
    EXPECT_EQ(separator["valign"].text(), "top");
    EXPECT_TRUE(separator["stretch"].flag());
}

} // namespace
} // namespace city
