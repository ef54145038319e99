/*
 * Computes the geometry of the friends filter popup and describes its images as JSON text. Two
 * choices run through the code: the count picks the short form with one column or the long form
 * with two, and the device picks the phone or tablet value. The row count gives the height of the
 * cells, from which the popup, its backgrounds and the separators are derived. Nothing is stored
 * between calls, so callers must pass the same count and is_phone to get parts that fit together.
 */
#include "friends/friends_filter_config.h"

#include "engine/engine.h"
#include "engine/friends/friends_panel.h"
#include "engine/platform/device.h"
#include "support/json.h"
#include "support/text.h"

#include <array>

namespace city::friends_filter_config {
namespace {

/// A phone value and a tablet value.
struct device_value {
    double phone;
    double tablet;

    double pick(bool is_phone) const { return is_phone ? phone : tablet; }
};

using slice_offsets = std::array<double, 4>;

struct device_offsets {
    slice_offsets phone;
    slice_offsets tablet;

    const slice_offsets& pick(bool is_phone) const { return is_phone ? phone : tablet; }
};

/// The layout constants. On phones the long form sits one unit lower than the short one in three places, so that
/// both keep their top edge at 277.
struct layout_table {
    // Phone value first, then tablet. The minimum heights are those of a popup without cells;
    // get_dialog_rects adds the height of the rows.
    device_value filter_short_width{217, 298};
    device_value filter_short_min_height{60, 77};
    device_value filter_short_cell_width{205, 284};
    device_value filter_short_cell_height{36, 48};
    device_value filter_short_pos_x{252, 597};
    // The popup's y before any rows are added; each row lowers it by one cell height. With the
    // minimum height it fixes the top edge: 217 + 60 = 277 on phones and 363 + 77 = 440 on
    // tablets. Changing one of the two moves that edge.
    device_value filter_short_max_pos_y{217, 363};
    device_value filter_long_width{323, 421};
    device_value filter_long_min_height{59, 77};
    device_value filter_long_cell_width{155, 203};
    device_value filter_long_cell_height{36, 48};
    device_value filter_long_pos_x{155, 473};
    device_value filter_long_max_pos_y{218, 363};
    device_offsets filter_short_back_9way_info{{5, 15, 75, 5}, {10, 20, 85, 10}};
    device_offsets filter_short_cells_9way_info{{5, 5, 5, 5}, {6, 6, 6, 6}};
    // Vertical start of the area behind the cells, used as the y of its rectangle.
    device_value filter_short_cells_pos_y{43, 58};
    device_offsets filter_long_back_9way_info{{5, 15, 135, 5}, {10, 20, 85, 10}};
    device_offsets filter_long_cells_9way_info{{5, 5, 5, 5}, {6, 6, 6, 6}};
    device_value filter_long_cells_pos_y{42, 58};
    // The separators are the same in both forms.
    double filter_short_separator_width = 2;
    double filter_short_separator_offset = 1;
    double filter_short_separator_y_offset = 2;
};

// Has static storage, so the references to slice offsets returned by the getters below stay valid
// after the call.
constexpr layout_table config;

// The limit itself still counts as short. Sizes, row count and layout names all go through this
// test, which keeps them in the same form.
bool is_short(int count)
{
    return count <= max_short_dialog_count;
}

double get_filter_cell_width(int count, bool is_phone)
{
    return (is_short(count) ? config.filter_short_cell_width : config.filter_long_cell_width).pick(is_phone);
}

double get_filter_cell_height(int count, bool is_phone)
{
    return (is_short(count) ? config.filter_short_cell_height : config.filter_long_cell_height).pick(is_phone);
}

double get_filter_cells_back_offset_y(int count, bool is_phone)
{
    return (is_short(count) ? config.filter_short_cells_pos_y : config.filter_long_cells_pos_y).pick(is_phone);
}

const slice_offsets& get_filter_back_9way_info(int count, bool is_phone)
{
    return (is_short(count) ? config.filter_short_back_9way_info : config.filter_long_back_9way_info).pick(is_phone);
}

const slice_offsets& get_filter_cells_back_9way_info(int count, bool is_phone)
{
    return (is_short(count) ? config.filter_short_cells_9way_info : config.filter_long_cells_9way_info).pick(is_phone);
}

/// Sizes go by the phone test, images by the tablet test: a device that is neither takes the phone's images.
std::string get_image_name(std::string_view name)
{
    return std::string(name) + (framework().device().is_tablet ? "_ipad" : "");
}

// Height of the rows alone, without separators or margins. Five cells in the long form on a phone
// make 3 rows of 36, so 108.
double cells_height(int count, bool is_phone)
{
    return get_filter_cell_height(count, is_phone) * calc_vertical_cells_count(count, is_phone);
}

// Covers one or two columns and stands one unit taller than the rows, the offsets being 2 and 1.
// Five phone cells in the long form give a width of 2 * 155 = 310 and a height of 108 + 2 - 1 =
// 109.
rectangle calc_cells_back_params(int count, bool is_phone)
{
    const double columns = is_short(count) ? 1 : 2;
    return {0, get_filter_cells_back_offset_y(count, is_phone), columns * get_filter_cell_width(count, is_phone),
        cells_height(count, is_phone) + config.filter_short_separator_y_offset - config.filter_short_separator_offset};
}

// The array's order is x, y, width, height; swapping the parts would change the meaning of the
// JSON.
json_value rect_value(const rectangle& rect)
{
    json_value value = json_value::array();
    for (const double part : {rect.x, rect.y, rect.width, rect.height})
        value.push(part);
    return value;
}

json_value slice_value(const slice_offsets& offsets)
{
    json_value list = json_value::array();
    for (const double offset : offsets)
        list.push(offset);
    json_value info = json_value::object();
    info.set("offsets", std::move(list));
    info.set("tile", "none");
    info.set("draw_center", true);
    return info;
}

json_value image(std::string_view type, const rectangle& rect, std::string_view image_name)
{
    json_value description = json_value::object();
    description.set("type", type);
    description.set("rect", rect_value(rect));
    description.set("image_name", image_name);
    return description;
}

} // namespace

// The long form has two columns and rounds up, so an odd count leaves one place free: 7 cells take
// 4 rows. The device makes no difference.
int calc_vertical_cells_count(int count, bool /*is_phone*/)
{
    return is_short(count) ? count : (count + 1) / 2;
}

rectangle get_dialog_rects(int count, bool is_phone)
{
    // The same height is taken from y and added to the height, so the popup grows downwards under
    // a fixed top edge. For 108 units of rows in the short phone form, y is 217 - 108 = 109 and
    // the height 60 + 108 = 168, which again ends at 277.
    const double cells = cells_height(count, is_phone);
    if (is_short(count))
        return {config.filter_short_pos_x.pick(is_phone), config.filter_short_max_pos_y.pick(is_phone) - cells,
            config.filter_short_width.pick(is_phone), config.filter_short_min_height.pick(is_phone) + cells};
    return {config.filter_long_pos_x.pick(is_phone), config.filter_long_max_pos_y.pick(is_phone) - cells,
        config.filter_long_width.pick(is_phone), config.filter_long_min_height.pick(is_phone) + cells};
}

std::string filter_back_image_json(int count, bool is_phone)
{
    const rectangle popup = get_dialog_rects(count, is_phone);
    // Uses the popup's size but not its position: the rectangle is centred on the point (1, 1). A
    // popup 217 wide starts at 1 - 108.5 = -107.5.
    const rectangle rect{1 - popup.width / 2, 1 - popup.height / 2, popup.width, popup.height};
    // The tablet's background is an image of its own, not the phone's with the suffix.
    const std::string image_name = framework().device().is_tablet ? "achievement_die_filtr_ipad" : "die_filtr";
    json_value description = image("lumo_slice_image", rect, image_name);
    description.set("9way_info", slice_value(get_filter_back_9way_info(count, is_phone)));
    return description.dump();
}

std::string filter_cells_back_image_json(int count, bool is_phone)
{
    json_value description =
        image("lumo_slice_image", calc_cells_back_params(count, is_phone), get_image_name("filter_item"));
    description.set("halign", "center");
    description.set("9way_info", slice_value(get_filter_cells_back_9way_info(count, is_phone)));
    return description.dump();
}

// This name and the cell's name below depend on the same limit as the sizes, so a layout is
// matched with the geometry of its own form.
std::string filter_switch_json_name(int count)
{
    return is_short(count) ? "friends_filter_short_switch" : "friends_filter_long_switch";
}

std::string filter_cell_json_name(int count)
{
    return is_short(count) ? "friends_filter_short_cell" : "friends_filter_long_cell";
}

// Cells are numbered from 1, down the first column and then down the second, with y measured
// upwards from the bottom row. Five phone cells in the long form make 3 rows: number 1 is at y 72,
// number 3 at 0, number 4 at x 155 and y 72, number 5 at y 36. The free place is at the bottom of
// the second column. Number 0 would land above the first row.
rectangle get_filter_cell_rects(int count, bool is_phone, int num)
{
    const int rows = calc_vertical_cells_count(count, is_phone);
    const double width = get_filter_cell_width(count, is_phone);
    const double height = get_filter_cell_height(count, is_phone);
    if (num <= rows)
        return {0, height * (rows - num), width, height};
    return {width, height * (2 * rows - num), width, height};
}

std::string horizontal_separator_json(int count, bool is_phone, int num)
{
    const double cell_width = get_filter_cell_width(count, is_phone);
    double width = cell_width - 2 * config.filter_short_separator_offset;
    // More cells than rows means a second column, so the line spans both: on phones 310 - 2 = 308
    // in the long form against 205 - 2 = 203 in the short one.
    if (count > calc_vertical_cells_count(count, is_phone))
        width += cell_width;
    // Half the thickness is taken off to centre the line on the border between two rows. For num 1
    // on a phone it starts at 36 - 1 = 35 and covers 35 to 37.
    const rectangle rect{0, num * get_filter_cell_height(count, is_phone) - config.filter_short_separator_width / 2,
        width, config.filter_short_separator_width};
    json_value description = image("lumo_image", rect, get_image_name("horizontal_separator"));
    description.set("halign", "center");
    description.set("valign", "top");
    description.set("stretch", true);
    return description.dump();
}

std::string vertical_separator_json(int count, bool is_phone)
{
    // Centred on the border between the columns, on phones from 154 to 156 in the long form. It
    // starts 2 units in and is 3 shorter than the rows, so 3 phone rows give a height of 105.
    const rectangle rect{get_filter_cell_width(count, is_phone) - config.filter_short_separator_width / 2,
        config.filter_short_separator_y_offset, config.filter_short_separator_width,
        cells_height(count, is_phone) - config.filter_short_separator_y_offset - config.filter_short_separator_offset};
    // The image's name must match the resource exactly, including its double l.
    json_value description = image("lumo_image", rect, get_image_name("verticall_separator"));
    description.set("stretch", true);
    return description.dump();
}

// The tag holds the mode's numeric value, so renumbering the enumeration changes the tags that
// layouts and lookups have to use.
std::string get_cell_tag(filter_mode mode)
{
    return "cell_btn_" + to_text(static_cast<int>(mode));
}

} // namespace city::friends_filter_config
