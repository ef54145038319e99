/*
 * Runs the city map window: a canvas that scrolls and zooms, with a tiled background, clouds,
 * markers, landmarks and the share of opened land. on_init_dialog reads the room list into
 * m_locations and passes it to the drawing steps, whose order matters because some read what
 * earlier ones set or raise their widgets over them. The zoom comes from the preferences at
 * opening and goes back there in end_dialog. In between, on_timer refreshes marker times and
 * completes a closing zoom, while notify_callback answers device, level and quest events.
 */
#include "map/city_map_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/map/map_field.h"
#include "engine/map/room_zones.h"
#include "engine/map/scroll_zoom_area.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/friends.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view zoom_group = "map_dlg";
constexpr std::string_view zoom_key = "zoom";
constexpr millis timer_period = 500;
// The preferences hold the zoom as a whole number of thousandths, so finer digits are dropped:
// 0.7568 is stored as 756 and read back as 0.756.
constexpr double zoom_scale = 1000;
constexpr double scroll_start_delta = 15;
constexpr amount zone_size_without_data = 41;

// The corners are the same numbers as in background_offset, which places the background tiles, so
// a change to one has to be made in the other.
rectangle opening_scroll_area()
{
    const bool phone = framework().device().is_phone;
    if (city_map::is_international())
        return phone ? rectangle{-591, -329, 1662, 978} : rectangle{-1150, -590, 3324, 1948};
    return phone ? rectangle{-560, -124, 1600, 569} : rectangle{-1088, -185, 3200, 1138};
}

/// Where the background starts: the scroll area's corner, by the tablet test.
vector2 background_offset()
{
    const bool tablet = framework().device().is_tablet;
    if (city_map::is_international())
        return tablet ? vector2{-1150, -590} : vector2{-591, -329};
    return tablet ? vector2{-1088, -185} : vector2{-560, -124};
}

// Phones with a high density screen use tiles of half the edge, 819 or 850.5 instead of 1638 or
// 1701.
double background_tile_edge()
{
    const double edge = city_map::is_international() ? 1701 : 1638;
    const device_info& device = framework().device();
    return device.hdpi && device.is_phone ? edge / 2 : edge;
}

/// Adds a zone's size to the share, as the map counts it.
void add_zone_size(const field_bound* bound, int room_id, int zone_id, amount& open_size, amount& maximum)
{
    if (bound) {
        maximum += bound->max_size_x;
        // The open size is capped at the maximum summed so far, which keeps the share at 100
        // percent or less. With 90 open of 100, a bound of 80 out of 50 gives a maximum of 150 and
        // an open size of 150, not 170.
        open_size = std::min(open_size + bound->current_size_x, maximum);
        return;
    }
    // Without a bound the zone adds to the maximum alone, so it counts as wholly unopened.
    const field_zone_data* data = get_map_field().get_zone_data(room_id, zone_id);
    maximum += data ? data->max_size_x : zone_size_without_data;
}

} // namespace

void city_map_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content(city_map_dlg_name);
    if (framework().device().platform_name != "wphone")
        host().center_dialog();

    if (controller) {
        controller->set_start_callback(guard([this] { on_goto_start(); }));
        // Unlike its neighbours, on_goto_complete is called right here, and what it returns
        // becomes the callback.
        controller->set_complete_callback(on_goto_complete());
        controller->set_error_callback(guard([this] { on_goto_error(); }));
    }
    choose_area_emulation();
    m_locations = framework().rooms_api().get_rooms_info();

    if (const scroll_zoom_widget area = canvas()) {
        // The scroll area has to be set first, because fitted_min_zoom reads it back from the
        // widget. The fitted value in m_zoom then serves as the fallback when the preferences are
        // read.
        setup_scroll_area(opening_scroll_area());
        if (const double minimum = fitted_min_zoom(area); minimum > 0)
            m_zoom = minimum;
        area.set_zoom(get_map_zoom_from_prefs());
    }
    if (is_own_city())
        fill_marker_event_data();
    draw_map(m_locations);
    resize_full_screen();

    const rectangle visible = framework().scene_view().get_visible_rect();
    // A room id at or past the count gets no markers, top grid or fast move button, and the canvas
    // opens at a position worked out from the view's size alone.
    if (game().room_id < vorn_city_room_id_count) {
        if (is_own_city())
            show_event_marker();
        const vector2 marker = show_user_marker();
        draw_location_name(m_locations);
        draw_top_grid();
        // Centres the user's marker: at (900, 700) in a view of 1000 by 600 the canvas scrolls to
        // (400, 400).
        canvas().set_scroll_pos({marker.x - visible.width / 2, marker.y - visible.height / 2}, true);
    } else {
        draw_location_name(m_locations);
        canvas().set_scroll_pos({-visible.width / 4, visible.height / 2}, true);
    }
    cloud_position();
    calculate_open_area(m_locations);
    // Lifts the clouds over what has been drawn so far. The arrow comes after this and raises
    // itself in turn.
    raise_cloud();
    show_arrow_location();
    // Has to come before show_landmarks, which reads m_owner_is_bot.
    set_owner_is_bot();
    show_landmarks();
    if (game().room_id < vorn_city_room_id_count)
        show_fast_move_btn();
}

// Starts from the default table and replaces the entries of two rooms, depending on whether one of
// their zones is still marked as coming soon. If the cache has no such zone, the default entry
// stays. area_emulation later looks widgets up by these tags.
void city_map_dlg::choose_area_emulation()
{
    m_area_emulation = city_map::get_area_emulation_table();
    const std::string suffix(city_map::international_suffix());
    const auto choose = [&](int room_id, int zone_id, std::string_view without, std::string_view with) {
        if (const room_zone_info* zone = m_zone_cache.get(room_id, zone_id))
            m_area_emulation[room_id] =
                fmt::format("{}{}", city_map_zone_cache::is_coming_soon(*zone) ? without : with, suffix);
    };
    choose(vorn_city_tarvelund_room_id, vorn_tarvelund_great_lakes, "tarvelund_area_emulation",
        "tarvelund_area_emulation_lake_zone");
    choose(vorn_city_winter_room_id, vorn_aspen_yellowstone_zone, "rocky_area_emulation",
        "rocky_area_emulation_yellowstone_zone");
}

void city_map_dlg::setup_scroll_area(const rectangle& area)
{
    canvas().set_scroll_start_delta(scroll_start_delta).set_hanldle_touch_return_result(false).set_scroll_area(area);
}

// Gives the smallest zoom at which the scroll area still covers the window both ways, hence the
// larger of the two ratios. For an area of 3200 by 1138, a window of 1600 by 900 and scale 1 these
// are 0.5 and about 0.79, so the result is 0.79. A result of 0 means that a size or the scale was
// zero, and callers must test for it.
double city_map_dlg::fitted_min_zoom(const scroll_zoom_widget& area) const
{
    const rectangle scroll = area.scroll_area();
    const rectangle screen = host().screen_rect();
    const double scale = host().transform().scale;
    if (scroll.width == 0 || scroll.height == 0 || scale == 0)
        return 0;
    return std::max(screen.width / scroll.width / scale, screen.height / scroll.height / scale);
}

double city_map_dlg::get_map_zoom_from_prefs() const
{
    // The fallback is in thousandths as well, since the result is divided whichever value comes
    // back.
    const auto fallback = static_cast<std::int64_t>(std::floor(m_zoom * zoom_scale));
    return static_cast<double>(framework().preferences().get_int(zoom_group, zoom_key, fallback)) / zoom_scale;
}

void city_map_dlg::set_map_zoom_to_prefs(double zoom)
{
    framework().preferences().set_int(zoom_group, zoom_key, static_cast<std::int64_t>(std::floor(zoom * zoom_scale)));
}

void city_map_dlg::resize_full_screen()
{
    const window frame = host();
    // A window without height keeps its scale, as the height is the divisor.
    if (const double height = frame.screen_rect().height; height != 0) {
        frame.reset_scale();
        frame.set_scale(frame.transform().scale * framework().scene_view().get_visible_rect().height / height);
    }
    const scroll_zoom_widget area = canvas();
    if (!area)
        return;
    const double fitted = fitted_min_zoom(area);
    // When no fitted zoom can be computed, the minimum equals the maximum of 1, which leaves a
    // single zoom level.
    const double minimum = fitted > 0 ? fitted : 1;
    area.set_min_zoom(minimum).set_max_zoom(1.0).set_zoom_bounds(0.001);
    const rectangle placed = area.rect();
    area.set_rect({0, 0, placed.width, placed.height});
    // The zoom from the preferences may lie below what this window needs to be covered, so it is
    // lifted to the minimum.
    if (area.get_zoom() < minimum)
        area.set_zoom(minimum);
}

// Cuts the background into square tiles, with the last column and row taking what is left over. A
// background of 3324 by 1948 with an edge of 1701 needs two columns and two rows; the second
// column is 1623 wide and the second row 247 high. Texture names count from 0, so the first tile
// is x0y0.
void city_map_dlg::show_bg()
{
    const scroll_zoom_widget area = canvas();
    const rectangle size = get_rect_widget(fmt::format("bg_widget{}", city_map::international_suffix()));
    const double edge = background_tile_edge();
    const device_info& device = framework().device();
    conlog("map device: model {}, name {}, maker {}, platform {} {}", to_text(static_cast<int>(device.device_model)),
        device.model, device.manufacturer, device.platform_name, device.platform_version);

    const vector2 offset = background_offset();
    double tile_width = std::min(edge, size.width);
    double tile_height = std::min(edge, size.height);
    const int columns = static_cast<int>(std::floor(size.width / edge)) + 1;
    const int rows = static_cast<int>(std::floor(size.height / edge)) + 1;
    auto& builder = framework().json_ui_manager();
    for (int i = 1; i <= columns; ++i) {
        if (const double left = size.width - (i - 1) * edge; left < edge)
            tile_width = left;
        for (int j = 1; j <= rows; ++j) {
            if (const double left = size.height - (j - 1) * edge; left < edge)
                tile_height = left;
            const std::string texture =
                ui_utils::get_device_texture_name(fmt::format("city_map_back_x{}y{}", i - 1, j - 1));
            widget tile;
            if (j < rows) {
                const std::string description = fmt::format(
                    R"({{"type": "lumo_image", "rect": [{}, {}, {}, {}], "halign": "left", "valign": "top", "stretch": true, "tag": "bg_part"}})",
                    to_text((i - 1) * edge + offset.x), to_text((j - 1) * edge + offset.y), to_text(tile_width),
                    to_text(tile_height));
                tile = builder.create_from_string(description, "bg_part", area);
            } else {
                // The last row stands at the offset itself, as the native map draws it.
                tile = builder.create_widget(
                    area, "lumo_image", {(i - 1) * edge + offset.x, offset.y, tile_width, tile_height});
                tile.set_stretch(true);
                // The last row may have shrunk the height. Without this reset the next column
                // would start with that height, 247 in the example above, instead of a full tile.
                tile_width = edge;
                tile_height = edge;
            }
            // Tiles go to the bottom so that they don't cover widgets already on the canvas.
            tile.set_image_name(texture).lower();
        }
    }
}

void city_map_dlg::prepare_cloud()
{
    // With clouds disabled, neither this method nor raise_cloud touches the widget.
    if (get_map_features().is_disable_map_cloud)
        return;
    find_child(fmt::format("cloud{}", city_map::international_suffix())).set_image_name("clouds").show();
}

void city_map_dlg::raise_cloud()
{
    if (get_map_features().is_disable_map_cloud)
        return;
    find_child(fmt::format("cloud{}", city_map::international_suffix())).set_image_name("clouds").raise();
}

// Returns the opened share in percent over the supported rooms. A room without a zone list counts
// as one zone with id 0, and zones whose content description does not exist are left out.
double city_map_dlg::get_global_open_area(const std::vector<room_description>& locations)
{
    amount open_size = 0;
    amount maximum = 0;
    const map_field& zones = get_map_field();
    for (const room_description& location : locations) {
        if (location.state == vorn_room_state_not_supported)
            continue;
        const city_map::zone_list* list = city_map::get_zone(location.id);
        if (!list) {
            add_zone_size(zones.get_bound_by_key_name("size_x", location.id), location.id, 0, open_size, maximum);
            continue;
        }
        for (int k = 1; k <= static_cast<int>(list->size()); ++k) {
            // Zones count from 1 in the size keys but from 0 in the cache and the field data,
            // hence k beside k - 1.
            const room_zone_info* zone = m_zone_cache.get(location.id, k - 1);
            if (!zone || !zone->content_description_exists)
                continue;
            add_zone_size(zones.get_bound_by_key_name(city_map::zone_size_key(k), location.id), location.id, k - 1,
                open_size, maximum);
        }
    }
    // With nothing to count the divisor is 1, so the share is 0. With 30 open of 120 it is 25.
    return static_cast<double>(open_size) * 100 / static_cast<double>(maximum == 0 ? 1 : maximum);
}

void city_map_dlg::calculate_open_area(const std::vector<room_description>& locations)
{
    const double share = get_global_open_area(locations);
    const double width = host().rect().width;
    const widget name = find_child("open_area_name");
    name.set_caption(tr("*CityMapOpenArea", "Open area")).raise();
    name.set_position({(width - name.rect().width) / 2, name.rect().y});
    // The text rounds down, so 25.9 reads as 25, while the bar below uses the exact share.
    find_child("open_area_value").set_caption(fmt::format("{} %", to_text(std::floor(share)))).raise();
    const widget bar = find_child("prgrs");
    // The bar's present width stands for 100 percent, so this relies on a freshly loaded layout:
    // 200 wide at 25 percent becomes 50.
    bar.set_width(bar.rect().width * share / 100).raise();
    const widget background = find_child("prgrs_bg");
    // Uses the name's width rather than its own, so that both start at the same left edge.
    background.set_position({(width - name.rect().width) / 2, background.rect().y});
}

double city_map_dlg::get_owner_level() const
{
    return is_own_city() ? game().level : game().owner_level;
}

void city_map_dlg::set_owner_is_bot()
{
    // An owner who is not found among the friends counts as no bot.
    const friend_profile* owner = framework().friends().find_friend(game().owner_id, true);
    m_owner_is_bot = owner && owner->is_bot;
}

void city_map_dlg::show_landmarks()
{
    show_landmark(city_map::get_military_data(), get_map_features().is_military_base_map_btn_available);
    show_landmark(city_map::get_petroleum_data(), true);
    show_landmark(city_map::get_cosmodrome_data(), true);
    show_landmark(city_map::get_research_base_data(), true);
}

void city_map_dlg::show_landmark(const city_map::landmark& record, bool is_considered)
{
    // A bot's city shows its landmarks at whatever level, but a landmark that is not considered
    // stays hidden even there.
    const bool shown = is_considered && (get_owner_level() >= record.show_base_level || m_owner_is_bot);
    for (const std::string& tag : record.base_image_name)
        find_child(tag).set_visible(shown);
}

void city_map_dlg::on_timer(millis tick)
{
    // Limits the refresh to about twice a second: after a tick at 1200 the next one that counts
    // must be later than 1700.
    if (tick > m_next_tick) {
        refresh_event_marker_times();
        m_next_tick = tick + timer_period;
        // An m_button_table_room of -1 means that no room's table is in use. The table is left
        // alone for the current room and while the map is closing.
        if (!m_prepare_close_map && m_button_table_room != -1 && game().room_id != m_button_table_room)
            if (const widget table = find_child("button_table"); table.visible())
                update_button_table_content(table);
    }
    // Stands outside the half-second limit, so the window goes on the first tick after the closing
    // zoom has ended.
    if (m_prepare_close_map && canvas() && !canvas().animate_zoom())
        host().delay_destroy_dialog();
}

void city_map_dlg::update_dialog()
{
    if (!is_alive() || !host()) {
        warnlog("city_map_dlg: update_dialog without a window");
        return;
    }
    update_exclamation_marks();
}

void city_map_dlg::on_post_init_dialog()
{
    const window frame = host();
    const rectangle screen = frame.screen_rect();
    if (screen.height != 0) {
        frame.reset_scale();
        frame.set_scale(frame.transform().scale * framework().scene_view().get_visible_rect().height / screen.height);
    }
    // Moves the window by the negative of its screen position, which was read before the scaling,
    // to bring it to the screen's corner.
    frame.set_translate({-screen.x, -screen.y});
    calculate_close_area_btn();
}

void city_map_dlg::calculate_close_area_btn()
{
    const widget close = find_child("dialog.close_button");
    const rectangle area = close.rect();
    // The corner stays put, so the button's area grows to the right and downwards: 40 by 40
    // becomes 56 by 48.
    close.set_rect({area.x, area.y, area.width + 16, area.height + 8});
    close.set_action([this] {
        m_touch = false;
        host().end_dialog();
    });
}

void city_map_dlg::end_dialog()
{
    // Comes before the window test, so the marker animations are cancelled even when the window is
    // already gone. Saving the zoom does need the window's canvas.
    m_marker_animation.cancel_all();
    if (!host()) {
        warnlog("city_map_dlg: end_dialog without a window");
        return;
    }
    set_map_zoom_to_prefs(canvas().get_zoom());
}

void city_map_dlg::notify_callback(const notification& event)
{
    if (event.is(events::device_info_changed))
        return on_device_info_changed();
    // A refusal, a command run again or an outside change may move the level from which a landmark shows or a
    // button is marked.
    if (event.is(events::country_level_changed)) {
        show_landmarks();
        return update_exclamation_marks();
    }
    if (!event.is(events::quests_goal_complete))
        return;
    // Asks for the rooms again instead of using m_locations, which was filled at opening and would
    // not show a room opened since.
    const auto locations = framework().rooms_api().get_rooms_info();
    for (std::size_t k = 0; k < locations.size(); ++k) {
        const room_description& location = locations[k];
        if (location.state == vorn_room_state_opened || location.state == vorn_room_state_current)
            find_child(
                fmt::format("lock_{}{}", city_map::location_key(static_cast<int>(k)), city_map::international_suffix()))
                .hide();
    }
}

// Returns an empty widget when the layout has no canvas, which is why several callers test the
// result before using it.
scroll_zoom_widget city_map_dlg::canvas() const
{
    const widget found = find_child("scroll_zoom_area");
    return found ? scroll_zoom_widget(found) : scroll_zoom_widget();
}

widget city_map_dlg::area_emulation(int room_id) const
{
    const std::string* tag = element_at(m_area_emulation, room_id);
    return tag ? find_child(*tag) : widget();
}

rectangle city_map_dlg::get_rect_widget(std::string_view tag) const
{
    const widget found = find_child(tag);
    return found ? found.rect() : rectangle{};
}

bool city_map_dlg::is_own_city() const
{
    return game().owner_id == game().user_id;
}

// Tells where the middle of the view lies within rect, in percent, for a view whose corner is at
// point. Take a rect of {-1000, -500, 4000, 2000}, zoom 0.5, a view of 800 by 600 and the point
// (100, 50). The scaled rect is {-500, -250, 2000, 1000}, so x is (100 + 500 + 400) * 100 / 2000 =
// 50 and y is 60.
vector2 city_map_dlg::get_percent_position(vector2 point, rectangle rect)
{
    const scene_view_service& scene = framework().scene_view();
    // An empty rect stands for the scene's whole scroll area.
    if (rect.width == 0 && rect.height == 0)
        rect = scene.scroll_area;
    const double zoom = scene.get_zoom();
    rect = {rect.x * zoom, rect.y * zoom, rect.width * zoom, rect.height * zoom};
    const rectangle visible = scene.get_visible_rect();
    const double width = rect.width == 0 ? 1 : rect.width;
    const double height = rect.height == 0 ? 1 : rect.height;
    return {(point.x + std::abs(rect.x) + visible.width / 2) * 100 / width,
        (point.y + std::abs(rect.y) + visible.height / 2) * 100 / height};
}

// Turns a point to be centred into the view's corner: (500, 400) in a view of 800 by 600 gives
// (100, 100).
vector2 city_map_dlg::calculate_field_position(vector2 point)
{
    const rectangle visible = framework().scene_view().get_visible_rect();
    return {point.x - visible.width / 2, point.y - visible.height / 2};
}

// The comparisons are strict, so rectangles that merely touch do not intersect. This lets the loop
// in show_arrow_location stop as soon as the arrow's edge meets the caption's.
bool city_map_dlg::check_intersection(const rectangle& a, const rectangle& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Runs through one full wave as v goes from 0 to 1: about 1 at 0.25, 0 at 0.5, -1 at 0.75 and 0
// again at 1.
double city_map_dlg::transform_functions_sinus(double v)
{
    return std::sin(v * 3.14159 * 2);
}

} // namespace city
