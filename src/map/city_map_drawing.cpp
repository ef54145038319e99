// The world map's locations and zones: tiles, growth pictures, overlays, coming-soon notices, names and clouds.

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/map/map_field.h"
#include "engine/map/scroll_zoom_area.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "map/city_map_dlg.h"
#include "support/containers.h"

namespace city {
namespace {

using ui_utils::get_device_texture_name;

// Tile side on devices without hdpi; draw_location_tiles halves it to 512 for the others.
constexpr double lock_tile_edge = 1024;

// x and y place the cloud at zero percent of the scroll range; the move values are what is
// subtracted from them at one hundred percent.
struct cloud_offsets {
    double x;
    double y;
    double x_move;
    double y_move;
};

cloud_offsets get_cloud_offsets()
{
    const bool tablet = framework().device().is_tablet;
    if (city_map::is_international())
        return tablet ? cloud_offsets{-1150, -587, 141, 56} : cloud_offsets{-591, -335, 70, 28};
    return tablet ? cloud_offsets{-1088, -185, 141, 56} : cloud_offsets{-560, -124, 70, 28};
}

bool is_open_state(vorn_room_state state)
{
    return state == vorn_room_state_opened || state == vorn_room_state_current;
}

/// 1 to 4: a size on a boundary takes the higher stage.
int growth_stage_of(amount max_size_x, amount current_size_x)
{
    if (current_size_x >= max_size_x)
        return city_map::zone_stage_count;
    // The range from the smallest to the largest size is cut into thirds, and the last stage is
    // left to the full size above. Later matches overwrite earlier ones: in a range of 30, a size
    // 10 above the minimum fits the first and second third and gives 2. A size below the minimum
    // matches none and stays at 1.
    const double step = static_cast<double>(max_size_x - city_map::min_zone_size) / 3;
    int stage = 1;
    for (int t = 1; t <= 3; ++t) {
        const double low = city_map::min_zone_size + step * (t - 1);
        const double high = city_map::min_zone_size + step * t;
        if (low <= static_cast<double>(current_size_x) && static_cast<double>(current_size_x) <= high)
            stage = t;
    }
    return stage;
}

std::string coming_soon_text()
{
    return tr("*CityZoneComingSoon", "Area will be available in a future update");
}

} // namespace

// Builds the map from the bottom up, since widgets created later lie over earlier ones:
// background, location tiles, locked overlays, open zones, then notices and buttons of unopened
// zones. collect_zones appends to the zone lists without clearing them, so a second call on the
// same dialog would draw the zones twice.
void city_map_dlg::draw_map(const std::vector<room_description>& locations)
{
    show_bg();
    prepare_cloud();
    for (const room_description& location : locations)
        draw_location_tiles(location);
    collect_zones(locations);
    std::ranges::stable_sort(m_open_zones, &city_map_dlg::zone_sort);
    if (canvas()) {
        for (const zone_position_item& zone : m_locked_zones)
            draw_zone_lock_unlock(zone.room_id, zone.zone_id, "lock_zone_");
        draw_zones();
        draw_unopened_zones();
    }
    // Comes after all the drawing, to lift the listed widgets back above the tiles and pictures
    // just created.
    for (const std::string_view tag : city_map::raise_list())
        find_child(tag).raise();
    fit_width();
}

// Covers a location's area with a grid of image buttons, whose action depends on the location's
// state. An area missing from the layout is skipped.
void city_map_dlg::draw_location_tiles(const room_description& location)
{
    const std::string_view key = city_map::location_key(location.id);
    const std::string area_tag = fmt::format("lock_{}{}_area", key, city_map::international_suffix());
    const widget area = find_child(area_tag);
    if (!area)
        return;
    const double edge = framework().device().hdpi ? lock_tile_edge / 2 : lock_tile_edge;
    const rectangle size = area.rect();
    // The extra column takes the remainder: a width of 2500 with an edge of 1024 gives 3 columns,
    // the last one 452 wide.
    const int columns = static_cast<int>(std::floor(size.width / edge)) + 1;
    const int rows = static_cast<int>(std::floor(size.height / edge)) + 1;
    const bool is_open = is_open_state(location.state);
    auto& tiles = m_lock_tiles[area_tag];
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            // Rows count from the top while y grows upwards. With a height of 1500 and an edge of
            // 1024, row 1 starts at y 476 and the last row fills 0 to 476.
            rectangle tile_rect{(c - 1) * edge, size.height - r * edge, edge, edge};
            if (r == rows)
                tile_rect.y = 0, tile_rect.height = size.height - edge * (rows - 1);
            if (c == columns)
                tile_rect.width = size.width - edge * (columns - 1);
            const std::string tag = fmt::format("map_lock_{}_x{}y{}", key, c - 1, r - 1);
            const widget tile = framework().json_ui_manager().create_widget(area, "lumo_image_button", tile_rect);
            // The hit image is set for open locations too, although they show no tile picture, so
            // that their tiles still take taps by shape.
            tile.set_hit_image(get_device_texture_name(tag)).set_hit_zone_only_image(true).set_tag(tag);
            tiles.push_back(tile);
            if (!is_open)
                tile.set_image_name(get_device_texture_name(tag));

            // Copied for the actions, which run long after this loop and must not hold a reference
            // to the caller's list.
            const int room_id = location.id;
            const std::string name = location.name;
            if (is_open)
                tile.set_action([this, room_id] {
                    // Tested at the tap and not while drawing, because the flag changes during the
                    // dialog's life.
                    if (!m_animation_in_process)
                        on_prepare_goto_room(room_id, 0);
                });
            else if (location.state == vorn_room_state_not_opened)
                tile.set_action([this, room_id] {
                    if (!m_animation_in_process)
                        on_open_room_pressed(room_id);
                });
            else
                tile.set_action([this, name] {
                    if (!m_animation_in_process)
                        on_open_unsupported_room_pressed(name);
                });
        }
    // Raised last, as the tiles created in the same area would otherwise cover it.
    if (!is_open)
        area.find_child("lock").show().raise();
}

// Sorts the zones of open locations into open and locked ones. Zone numbers k start at 1, while
// the zone list and the cache start at 0: zone 3 is entry 2 in both.
void city_map_dlg::collect_zones(const std::vector<room_description>& locations)
{
    for (const room_description& location : locations) {
        const city_map::zone_list* zones = city_map::get_zone(location.id);
        if (!zones || !is_open_state(location.state))
            continue;
        const auto position_of = [this](
                                     const city_map::zone_entry& zone) { return vector2(get_rect_widget(zone.name)); };
        // The first zone of an open location counts as open without a look in the cache. front()
        // requires a list with at least one zone.
        m_open_zones.push_back({position_of(zones->front()), 1, location.id});
        for (int k = 2; k <= static_cast<int>(zones->size()); ++k) {
            const city_map::zone_entry& zone = zones->at(k - 1);
            const room_zone_info* info = m_zone_cache.get(location.id, k - 1);
            if (!info)
                continue;
            if (info->open) {
                find_child(fmt::format("lock_zone_{}_btn", zone.name)).hide();
                m_open_zones.push_back({position_of(zone), k, location.id});
            } else if (city_map_zone_cache::is_locked(*info)) {
                // No position is needed: locked zones are not sorted, and their overlays take
                // their place from the layout's widgets.
                m_locked_zones.push_back({{}, k, location.id});
            }
        }
    }
}

void city_map_dlg::draw_zones()
{
    for (const zone_position_item& item : m_open_zones) {
        const city_map::zone_entry* zone = city_map::find_zone(item.room_id, item.zone_id);
        if (!zone)
            continue;
        // The order decides which lies on top when the overlay is a new image. With "unlock_zone"
        // the zone's picture covers the overlay, otherwise the overlay covers the picture. Zones
        // with unlock_object only show existing widgets.
        if (zone->first_draw == "unlock_zone") {
            draw_zone_lock_unlock(item.room_id, item.zone_id, "unlock_zone_");
            build_zone(item.room_id, item.zone_id);
        } else {
            build_zone(item.room_id, item.zone_id);
            draw_zone_lock_unlock(item.room_id, item.zone_id, "unlock_zone_");
        }
    }
}

void city_map_dlg::draw_unopened_zones()
{
    for (int room_id = vorn_city_tarvelund_room_id; room_id <= vorn_city_winter_room_id; ++room_id) {
        const city_map::zone_list* zones = city_map::get_zone(room_id);
        const room_description* location = element_at(m_locations, room_id);
        if (!zones || !location || !is_open_state(location->state))
            continue;
        // Starts at 2 because collect_zones has already put the first zone among the open ones.
        for (int k = 2; k <= static_cast<int>(zones->size()); ++k) {
            const room_zone_info* info = m_zone_cache.get(room_id, k - 1);
            if (!info)
                continue;
            // Tested before the open flag, so a coming-soon zone gets its notice whatever that
            // flag says.
            if (city_map_zone_cache::is_coming_soon(*info))
                draw_coming_soon_zone(zones->at(k - 1));
            else if (!info->open)
                draw_locked_zone_button(room_id, k, zones->at(k - 1));
        }
    }
}

void city_map_dlg::draw_coming_soon_zone(const city_map::zone_entry& zone)
{
    // A zone without a lock button still gets its extra lock widgets and the caption below.
    if (const widget button = zone.lock_btn.empty() ? widget() : find_child(zone.lock_btn)) {
        const std::string image = get_device_texture_name(zone.image_btn);
        // A copy with a default for zones that bring no message; the action captures it by value,
        // so it does not depend on the entry.
        const city_map::zone_lock_message message = zone.lock_msg.value_or(city_map::zone_lock_message{});
        button.show().set_image_name(image).set_hit_image(image).set_action([this, message] {
            m_touch = false;
            framework().dialogs().show_message_box({
                .type = message_box_local_error,
                .dlg_title = tr(message.key, message.default_text),
                .dlg_text = coming_soon_text(),
                .button_text = tr("*CityOKButton", "OK"),
            });
        });
    }
    for (const std::string& tag : zone.additional_lock_widget)
        find_child(tag).show();
    // Raised because the zone pictures from draw_zones were created before this and would lie over
    // the notice.
    find_child(fmt::format("{}_zone_unavailable", zone.name)).set_caption(coming_soon_text()).show().raise();
    find_child(fmt::format("{}_zone_unavailable_lock_image", zone.name)).show().raise();
}

// In the player's own city the lock is a working button that travels to the zone. Elsewhere the
// button is hidden and a plain image with the same rect and picture takes its place, so the lock
// is seen but starts no travel.
void city_map_dlg::draw_locked_zone_button(int room_id, int k, const city_map::zone_entry& zone)
{
    const widget button = find_child(fmt::format("lock_zone_{}_btn", zone.name));
    if (!button)
        return;
    button.show();
    if (is_own_city()) {
        // Travel takes the index from 0, as the cache does: zone 3 passes 2.
        button.set_action([this, room_id, zone_id = k - 1] {
            if (m_animation_in_process)
                return;
            m_touch = false;
            on_goto_room_pressed(room_id, zone_id, on_goto_complete(), false);
        });
        return;
    }
    button.hide();
    framework()
        .json_ui_manager()
        .create_widget(canvas(), "lumo_image", button.rect())
        .set_image_name(button.image_name());
}

// Widens the window so that, scaled to the screen's height, it also fills the screen's width; its
// own height stays. A screen of 1136 by 640 and a window height of 768 give a scale of 0.833 and a
// width of 1363.2, rounded up to 1364 so that no strip stays bare. Zero heights fall back to scale
// 1 or to the present width.
void city_map_dlg::fit_width()
{
    const rectangle screen = desktop().rect();
    const window frame = host();
    const rectangle own = frame.rect();
    const double scale = own.height == 0 ? 1 : screen.height / own.height;
    const double width = scale == 0 ? own.width : std::ceil(screen.width / scale);
    frame.set_width(width);
    // Read again after the change, since the canvas, the frame image and the right-hand pieces are
    // all laid out from the new width.
    const rectangle fitted = frame.rect();
    canvas().set_rect(fitted);
    find_child("frame_image").set_width(fitted.width).set_height(fitted.height);
    if (const widget corner = find_child("angle_close_image"))
        corner.set_position({fitted.width - corner.rect().width, fitted.height - corner.rect().height});
    if (const widget table = find_child("button_table"))
        table.set_position({fitted.width - table.rect().width - 15, table.rect().y});
}

// Draws one open zone: its custom image if it has one, otherwise a cell whose picture shows the
// growth stage.
void city_map_dlg::build_zone(int room_id, int k)
{
    const scroll_zoom_widget area = canvas();
    const city_map::zone_entry* zone = city_map::find_zone(room_id, k);
    if (!area || !zone)
        return;
    const field_bound* bound = get_map_field().get_bound_by_key_name(city_map::zone_size_key(k), room_id);
    // A zone without a bound on the field is drawn from the default sizes.
    const amount max_size = bound ? bound->max_size_x : city_map::default_max_size_x;
    const amount current_size = bound ? bound->current_size_x : city_map::default_current_size_x;
    const int stage = growth_stage_of(max_size, current_size);
    const rectangle place = get_rect_widget(zone->name);

    auto& builder = framework().json_ui_manager();
    if (!zone->custom_image.empty()) {
        builder.create_widget(area, "lumo_image", place).set_image_name(get_device_texture_name(zone->custom_image));
        return;
    }
    const widget cell = area.create_child(place);
    builder.build_from_resource("city_map_zone_cell", cell);
    // Set again after the build, so that the cell ends up at the zone's place even if the resource
    // brings its own rect.
    cell.set_rect(place);
    const widget picture = cell.find_child(fmt::format("zone_{}_image", zone->grow_type));
    const city_map::growth_stage_images& images = city_map::growth_stage(stage);
    const widget stage_picture = picture.find_child(images.tag);
    if (!picture || !stage_picture)
        return;
    picture.show();
    const city_map::grow_directions* directions = city_map::find_grow_directions(zone->grow_type);
    // Arrows show where the zone can still grow, so the last stage and other players' cities get
    // none.
    if (stage < city_map::zone_stage_count && is_own_city() && directions)
        add_growth_arrows(cell, stage_picture, *directions);
    const std::string_view texture = room_id == vorn_city_las_tarvs_room_id ? images.night_texture : images.day_texture;
    stage_picture.set_image_name(get_device_texture_name(texture)).show();
}

void city_map_dlg::add_growth_arrows(
    const widget& cell, const widget& stage_picture, const city_map::grow_directions& directions)
{
    // The arrows are children of the canvas and not of the cell, so the cell's origin is added to
    // the picture's.
    const rectangle at = cell.rect();
    const rectangle picture = stage_picture.rect();
    const double x = at.x + picture.x;
    const double y = at.y + picture.y;
    const double w = picture.width;
    const double h = picture.height;
    const marker_size arrow = get_arrow_size();
    auto& builder = framework().json_ui_manager();
    const auto add = [&](bool grows, vector2 corner, std::string_view texture) {
        if (grows)
            builder.create_widget(canvas(), "lumo_image", {corner.x, corner.y, arrow.cx, arrow.cy})
                .set_image_name(get_device_texture_name(texture));
    };
    // Each arrow starts at a quarter point of the picture and extends outwards; as corner is its
    // lower left, left ones step back by their width and bottom ones by their height. For a
    // picture at (100, 200) of 80 by 40 and a 20 by 11 arrow, right top lands at (160, 230) and
    // left bottom at (100, 199).
    add(directions.right_top, {x + 0.75 * w, y + 0.75 * h}, "city_map_zone_arrow_3");
    add(directions.left_top, {x + 0.25 * w - arrow.cx, y + 0.75 * h}, "city_map_zone_arrow_1");
    add(directions.left_bottom, {x + 0.25 * w - arrow.cx, y + 0.25 * h - arrow.cy}, "city_map_zone_arrow_2");
    add(directions.right_bottom, {x + 0.75 * w, y + 0.25 * h - arrow.cy}, "city_map_zone_arrow_4");
}

marker_size city_map_dlg::get_arrow_size()
{
    return framework().device().is_tablet ? marker_size{20, 11} : marker_size{9, 5};
}

// The prefix picks the locked or the unlocked look. Zones with unlock_object reveal widgets
// already in the layout; the others get a new image made after a pattern widget, which therefore
// lies above what was drawn before it.
void city_map_dlg::draw_zone_lock_unlock(int room_id, int k, std::string_view prefix)
{
    const scroll_zoom_widget area = canvas();
    const city_map::zone_entry* zone = city_map::find_zone(room_id, k);
    if (zone && !zone->unlock_object.empty()) {
        for (const std::string& object : zone->unlock_object)
            area.find_child(fmt::format("{}{}", prefix, object)).set_stretch(true).show();
        return;
    }
    if (!zone)
        return;
    const widget pattern = area.find_child(fmt::format("{}{}", prefix, zone->name));
    if (!pattern)
        return;
    const widget copy = framework().json_ui_manager().create_widget(area, "lumo_image", pattern.rect());
    copy.set_stretch(false).set_image_name(pattern.image_name());
    // The pattern's own picture has priority; the zone's image name serves only when the pattern
    // has none.
    if (pattern.image_name().empty() && !zone->image_name.empty())
        copy.set_image_name(get_device_texture_name(zone->image_name));
}

bool city_map_dlg::zone_sort(const zone_position_item& a, const zone_position_item& b)
{
    // Zones higher on the map come first, so lower ones are drawn over them; at equal height the
    // one further right comes first. (10, 300) precedes (50, 200), which precedes (10, 200). Equal
    // positions give false both ways, as sorting requires.
    if (a.position.y != b.position.y)
        return a.position.y > b.position.y;
    return a.position.x > b.position.x;
}

// The index starts at 1 and is the room id plus one. The edition's label is preferred to the
// common one, and an open location's special label replaces either if the layout has it.
widget city_map_dlg::find_location_name(int index) const
{
    const std::string_view key = city_map::location_key(index - 1);
    const std::string_view suffix = city_map::international_suffix();
    widget label = find_child(fmt::format("{}_name{}", key, suffix));
    if (!label)
        label = find_child(fmt::format("{}_name", key));
    const room_description* location = element_at(m_locations, index - 1);
    if (location && is_open_state(location->state))
        if (const widget open = find_child(fmt::format("{}_name_open_location{}", key, suffix)))
            label = open;
    return label;
}

void city_map_dlg::draw_location_name(const std::vector<room_description>& rooms)
{
    // Names are matched by place in the list, so rooms must be in room id order without gaps.
    for (int index = 1; index <= static_cast<int>(rooms.size()); ++index)
        find_location_name(index).show().raise().set_caption(rooms[index - 1].name);
}

// Shifts the cloud against the scrolling: the scroll position becomes a percentage of its range,
// and that share of the move is subtracted from the starting offset.
void city_map_dlg::cloud_position()
{
    if (get_map_features().is_disable_map_cloud)
        return;
    const scroll_zoom_widget area = canvas();
    const double z = area.get_zoom();
    const rectangle scroll = area.scroll_area();
    const rectangle visible = area.get_visible_rect();
    // Limits of the scroll position at the present zoom; the visible size comes off the upper one
    // because the position marks the view's near edge.
    const double min_x = scroll.x * z;
    const double max_x = scroll.x * z + scroll.width * z - visible.width;
    const double min_y = scroll.y * z;
    const double max_y = scroll.y * z + scroll.height * z - visible.height;

    const widget cloud = find_child(fmt::format("cloud{}", city_map::international_suffix()));
    if (!cloud)
        return;
    const vector2 scrolled = area.scroll_pos();
    const cloud_offsets offsets = get_cloud_offsets();

    // Adding the absolute minimum makes the range start at 0 when the area begins at or below 0.
    // With limits of -100 and 700, position 300 is 50 percent, which puts an x of -591 with a move
    // of 70 at -626. A span under 1 becomes 1 to avoid dividing by zero.
    double span_x = std::abs(min_x) + max_x;
    if (std::abs(span_x) < 1)
        span_x = 1;
    const double percent_x = 100 * (std::abs(min_x) + scrolled.x) / span_x;
    const double x = offsets.x - offsets.x_move * percent_x / 100;
    // The zoomed map is lower than the view, so there is no vertical range and the cloud keeps its
    // height.
    if (max_y < min_y) {
        cloud.set_position({x, cloud.rect().y});
        return;
    }
    // The floor of 0.1 keeps the division valid. With no range and position 0 both values become
    // 0.1, which counts as 100 percent.
    const double span_y = std::max(std::abs(min_y) + max_y, 0.1);
    const double position_y = std::max(std::abs(min_y) + scrolled.y, 0.1);
    const double percent_y = std::min(100 * position_y / span_y, 100.0);
    cloud.set_position({x, offsets.y - offsets.y_move * percent_y / 100});
}

} // namespace city
