// The frame around the world map, and its layout after a change of the device's screen.

#include "engine/engine.h"
#include "engine/map/scroll_zoom_area.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "map/city_map_dlg.h"
#include "support/text.h"

namespace city {
namespace {

// Builds the world map's border from tagged image pieces and fits it to the window when the screen
// changes. phone_frame and tablet_frame compute tags, images and rectangles from the window size
// alone, with y growing upwards. draw_top_grid turns that list into widgets, and update_top_grid
// computes it again for the new size and moves the widgets with matching tags. Both therefore
// depend on the same tag names. on_device_info_changed drives the second path, and has to set the
// host's new width before it asks for the new layout.
enum class piece_kind { slice, image, stretched, v_mirrored, h_mirrored };

// The offsets matter only to a slice piece; for the other kinds they stay zero and create_piece
// does not read them.
struct frame_piece {
    std::string tag;
    piece_kind kind = piece_kind::image;
    rectangle rect;
    std::string image;
    std::array<double, 4> offsets{};
};

/// Rows of tiles fill their span exactly; `odd` asks for an odd count, else an even one. None when the span holds no
/// whole tile.
std::pair<int, double> row_tiles(double span, double tile, bool odd)
{
    // Tiles are counted whole and then stretched or squeezed to share the span. A span of 448 with
    // tiles of 40 holds 11; an odd count is wanted, so 11 tiles of about 40.7 result.
    const int whole = static_cast<int>(std::floor(span / tile));
    // Without this exit an even request would divide the span by zero. An odd request goes on and
    // gets one tile as wide as the span.
    if (whole == 0 && !odd)
        return {0, 0};
    const bool is_odd = whole % 2 == 1;
    // A count of the wrong parity goes up by one, never down: a span of 480 holds 12 tiles of 40,
    // and an odd request makes that 13 of about 36.9.
    const int count = is_odd == odd ? whole : whole + 1;
    return {count, span / count};
}

// The corners scale with the window, but the side rows have fixed counts that suit a height of
// 320: six left tiles run from 40 to 280 and five right tiles from 40 to 240, where the top
// corners begin.
std::vector<frame_piece> phone_frame(double w, double h)
{
    std::vector<frame_piece> pieces = {
        {"top_left_corner", piece_kind::slice, {0, h - 40, 40, 40}, "map_frame_anchor_top_left", {8, 8, 8, 8}},
        {"top_right_corner", piece_kind::slice, {w - 80, h - 80, 80, 80}, "map_frame_anchor_top_right", {30, 1, 51, 1}},
        // Its width is the window's height less 40, as the native frame has it.
        {"bottom_left_corner", piece_kind::slice, {0, 0, h - 40, 40}, "map_frame_anchor_bot_left", {8, 8, 8, 8}},
        {"bottom_right_corner", piece_kind::slice, {w - 40, 0, 40, 40}, "map_frame_anchor_bot_right", {8, 8, 8, 8}},
    };
    // The row lies between a corner of 40 and one of 80, hence the 120. The odd count makes it
    // begin and end with a light tile.
    const auto [top_count, top_width] = row_tiles(w - 120, 40, true);
    for (int i = 1; i <= top_count; ++i)
        pieces.push_back(
            {fmt::format("top_border{}", i), piece_kind::stretched, {40 + top_width * (i - 1), h - 6, top_width, 6},
                i % 2 == 1 ? "map_frame_top_light" : "map_frame_top_dark"});
    // Both bottom margins are 40, hence the 80. With an even count the row starts dark and ends
    // light.
    const auto [bottom_count, bottom_width] = row_tiles(w - 80, 40, false);
    for (int i = 1; i <= bottom_count; ++i)
        pieces.push_back({fmt::format("bottom_border{}", i), piece_kind::v_mirrored,
            {40 + bottom_width * (i - 1), 0, bottom_width, 6},
            i % 2 == 1 ? "map_frame_top_dark" : "map_frame_top_light"});
    for (int i = 1; i <= 6; ++i)
        pieces.push_back({fmt::format("left_border{}", i), piece_kind::image, {0, 40 + 40.0 * (i - 1), 6, 40},
            i % 2 == 1 ? "map_frame_left_light" : "map_frame_left_dark"});
    for (int i = 1; i <= 5; ++i)
        pieces.push_back({fmt::format("right_border{}", i), piece_kind::h_mirrored, {w - 6, 40 + 40.0 * (i - 1), 6, 40},
            i % 2 == 1 ? "map_frame_left_dark" : "map_frame_left_light"});
    pieces.push_back({"compass", piece_kind::image, {w - 120, 20, 61, 68}, "map_frame_compass"});
    return pieces;
}

// All four corners are squares of 87. The seven side tiles of 85 reach from 87 to 682, which meets
// the top corners of a window 768 high, as these begin at 681.
std::vector<frame_piece> tablet_frame(double w, double h)
{
    std::vector<frame_piece> pieces = {
        {"top_left_corner", piece_kind::image, {0, h - 87, 87, 87}, "map_frame_anchor_top_left_ipad"},
        {"top_right_corner", piece_kind::image, {w - 87, h - 87, 87, 87}, "map_frame_anchor_top_right_ipad"},
        {"bottom_left_corner", piece_kind::image, {0, 0, 87, 87}, "map_frame_anchor_bot_left_ipad"},
        {"bottom_right_corner", piece_kind::image, {w - 87, 0, 87, 87}, "map_frame_anchor_bot_right_ipad"},
    };
    // One count serves the top and bottom rows. For a width of 1024 the span is 850, which gives
    // ten tiles of exactly 85.
    const auto [count, width] = row_tiles(w - 174, 85, false);
    for (int i = 1; i <= count; ++i) {
        const std::string image = i % 2 == 1 ? "map_frame_top_light_ipad" : "map_frame_top_dark_ipad";
        pieces.push_back(
            {fmt::format("top_border{}", i), piece_kind::stretched, {87 + width * (i - 1), h - 8, width, 8}, image});
        pieces.push_back(
            {fmt::format("bottom_border{}", i), piece_kind::v_mirrored, {87 + width * (i - 1), 0, width, 8}, image});
    }
    for (int i = 1; i <= 7; ++i) {
        pieces.push_back({fmt::format("left_border{}", i), piece_kind::image, {0, 87 + 85.0 * (i - 1), 8, 85},
            i % 2 == 1 ? "map_frame_left_dark_ipad" : "map_frame_left_light_ipad"});
        pieces.push_back({fmt::format("right_border{}", i), piece_kind::h_mirrored, {w - 8, 87 + 85.0 * (i - 1), 8, 85},
            i % 2 == 1 ? "map_frame_left_light_ipad" : "map_frame_left_dark_ipad"});
    }
    pieces.push_back({"compass", piece_kind::image, {w - 250, 40, 61, 68}, "map_frame_compass_ipad"});
    return pieces;
}

std::vector<frame_piece> device_frame(const rectangle& window)
{
    return framework().device().is_phone ? phone_frame(window.width, window.height)
                                         : tablet_frame(window.width, window.height);
}

void create_piece(const widget& dialog, const frame_piece& piece)
{
    auto& builder = framework().json_ui_manager();
    // A slice needs its four offsets, which the plain widget path below has no place for, so it is
    // described as JSON. The doubled braces are how fmt writes a literal brace.
    if (piece.kind == piece_kind::slice) {
        const std::string description = fmt::format(
            R"({{"type": "lumo_slice_image", "rect": [{}, {}, {}, {}], "9way_info": {{"offsets": [{}, {}, {}, {}], "tile": "none", "draw_center": true}}, "image_name": "{}"}})",
            to_text(piece.rect.x), to_text(piece.rect.y), to_text(piece.rect.width), to_text(piece.rect.height),
            to_text(piece.offsets[0]), to_text(piece.offsets[1]), to_text(piece.offsets[2]), to_text(piece.offsets[3]),
            piece.image);
        builder.create_from_string(description, piece.tag, dialog);
        return;
    }
    const widget image = builder.create_widget(dialog, "lumo_image", piece.rect);
    image.set_tag(piece.tag).set_image_name(piece.image);
    // The top and bottom rows need stretching because row_tiles rarely yields the image's own
    // width; the side tiles keep a fixed size.
    if (piece.kind == piece_kind::stretched || piece.kind == piece_kind::v_mirrored)
        image.set_stretch(true);
    if (piece.kind == piece_kind::v_mirrored)
        image.set_v_mirror(true);
    if (piece.kind == piece_kind::h_mirrored)
        image.set_h_mirror(true);
}

} // namespace

void city_map_dlg::draw_top_grid()
{
    for (const frame_piece& piece : device_frame(host().rect()))
        create_piece(host(), piece);
    // The new pieces were added after these two images, so both are raised again, the corner last
    // so that it ends above the frame image.
    if (!framework().device().is_phone) {
        find_child("frame_image").raise();
        find_child("angle_close_image").raise();
    }
}

void city_map_dlg::update_top_grid()
{
    // The compass is left out because on_device_info_changed shifts it by the change in width
    // instead.
    for (const frame_piece& piece : device_frame(host().rect()))
        if (piece.tag != "compass")
            place_frame_piece(piece.tag, piece.rect);
    if (!framework().device().is_phone) {
        find_child("frame_image").raise();
        find_child("angle_close_image").raise();
    }
}

// Moves the first child with the tag and stops. A tag without a widget is passed over silently.
void city_map_dlg::place_frame_piece(std::string_view tag, const rectangle& rect) const
{
    // Pieces are only moved: a row that has grown keeps its old tiles.
    for (const widget& piece : host().children())
        if (piece.tag() == tag)
            return void(piece.set_rect(rect));
}

void city_map_dlg::on_device_info_changed()
{
    if (framework().device().platform_name != "wphone")
        return;
    const bool phone = framework().device().is_phone;
    const rectangle area = city_map::is_international()
        ? (phone ? rectangle{-591, -315, 1662, 951} : rectangle{-1150, -567, 3324, 1902})
        : (phone ? rectangle{-560, -124, 1600, 569} : rectangle{-1088, -185, 3200, 1138});
    if (const scroll_zoom_widget canvas_area = canvas()) {
        setup_scroll_area(area);
        // A fitted minimum of zero or less is not taken over, and m_zoom then keeps its value.
        if (const double minimum = fitted_min_zoom(canvas_area); minimum > 0)
            m_zoom = minimum;
        canvas_area.set_zoom(get_map_zoom_from_prefs());
    }
    // The width is noted before the background and the host are changed, as the shift of the close
    // button and compass is measured against it.
    const double old_width = host().rect().width;
    show_bg();

    const rectangle screen = desktop().rect();
    const rectangle own = host().rect();
    // The host keeps its height and takes the screen's proportions. A screen of 800 by 480 and a
    // host 320 high give a scale of 1.5 and a width of 533. The two zero tests keep the divisions
    // defined.
    const double scale = own.height == 0 ? 1 : screen.height / own.height;
    host().set_width(scale == 0 ? own.width : std::floor(screen.width / scale));
    const rectangle fitted = host().rect();
    canvas().set_rect(fitted);
    find_child("frame_image").set_width(fitted.width).set_height(fitted.height);
    if (const widget corner = find_child("angle_close_image"))
        corner.set_position({fitted.width - corner.rect().width, fitted.height - corner.rect().height});

    const rectangle visible = framework().scene_view().get_visible_rect();
    canvas().set_scroll_pos({-visible.width / 4, visible.height / 2}, true);
    // Has to follow set_width, since the pieces are laid out from the host's current rectangle.
    update_top_grid();
    on_post_init_dialog();
    // Negative when the window has narrowed: from 568 to 533 it is -35, which takes a compass at
    // 448 to 413, still 120 from the right edge.
    const double widened = host().rect().width - old_width;
    find_child("dialog.close_button").move_by({widened, 0});
    find_child("compass").move_by({widened, 0});
    if (game().room_id < vorn_city_room_id_count)
        show_fast_move_btn();
}

} // namespace city
