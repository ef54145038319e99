#pragma once

#include "engine/map/city_map_controller.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/ui/dialog.h"
#include "map/city_map_dlg_notification_scripting.h"
#include "map/city_map_tables.h"
#include "map/city_map_zone_cache.h"
#include "map/map_animation_marcker.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class goals_controller;
class scroll_zoom_widget;
struct fast_move_button;
struct vorn_quest;

/// A quest's marker on the map.
struct map_event_marker {
    vector2 relative_pos; ///< Its lower left, in the coordinates of its location's area emulation widget.
    int executable_room = vorn_city_tarvelund_room_none;
    std::int64_t quest_id = 0;
    vector2 field_point; ///< Where the quest waits on the field: the travel's target.
};

/// What a tap on a quest marker asks for, until the tap's outcome is decided.
struct goto_event_marker_data {
    std::shared_ptr<goals_controller> quest_controller;
    int executable_room = vorn_city_tarvelund_room_none;
    bool state = false;
    std::int64_t id = 0;
    vector2 field_point;
};

/// A tap on a location's picture, until the marker animation has run.
struct goto_room_data {
    int room_id = 0;
    int zone_id = 0;
    bool state = false;
};

/// A tapped map point as a percent position inside a location's area emulation rectangle; (0, 0) is none.
struct location_navigation {
    double x = 0;
    double y = 0;

    void reset_position() { x = y = 0; }
};

/// A zone drawn open or locked: its place on the map and its 1-based position in its location's zone list.
struct zone_position_item {
    vector2 position;
    int zone_id = 0;
    int room_id = 0;
};

/// A building that a fast-move button leads to.
struct fast_move_result {
    bool complete_stage = false;
    object_id game_object = 0;
};

/// The world map: the six city locations with their zones, the quests' markers and where the player looks now. A tap
/// travels to a location, a zone or a quest, or focuses the city view on the tapped spot, and the map closes.
class city_map_dlg : public dialog, public city_map_dlg_params, public refreshable_map {
public:
    /// Refreshes the notice marks of the fast-move buttons.
    void update_dialog() override;

    // Zoom and layout.
    double get_map_zoom_from_prefs() const;
    static void set_map_zoom_to_prefs(double zoom);
    double get_owner_level() const;
    double get_global_open_area(const std::vector<room_description>& locations);

    /// The map's conversion of a point of the scene into percentages of a rect of the scene.
    static vector2 get_percent_position(vector2 point, rectangle rect);
    /// Takes half the visible size off the point.
    static vector2 calculate_field_position(vector2 point);
    static marker_size get_marker_size();

    static bool check_intersection(const rectangle& a, const rectangle& b);
    static double transform_functions_sinus(double v);
    /// True when zone `a` is drawn before zone `b`.
    static bool zone_sort(const zone_position_item& a, const zone_position_item& b);
    static bool event_marker_sort(const map_event_marker& a, const map_event_marker& b);

    bool is_closing() const { return m_prepare_close_map; }

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void handle_touch(const touch_event& touch) override;
    void notify_callback(const notification& event) override;
    void end_dialog() override;

    // Opening.
    void choose_area_emulation();
    void setup_scroll_area(const rectangle& area);
    double fitted_min_zoom(const scroll_zoom_widget& canvas) const;
    void resize_full_screen();
    void show_bg();
    void prepare_cloud();
    void raise_cloud();
    void calculate_open_area(const std::vector<room_description>& locations);
    void show_landmarks();
    void show_landmark(const city_map::landmark& record, bool is_considered);
    void set_owner_is_bot();

    // Drawing of locations and zones.
    void draw_map(const std::vector<room_description>& locations);
    void draw_location_tiles(const room_description& location);
    void collect_zones(const std::vector<room_description>& locations);
    void draw_zones();
    void draw_unopened_zones();
    void draw_coming_soon_zone(const city_map::zone_entry& zone);
    void draw_locked_zone_button(int room_id, int k, const city_map::zone_entry& zone);
    void fit_width();
    void build_zone(int room_id, int k);
    void add_growth_arrows(
        const widget& cell, const widget& stage_picture, const city_map::grow_directions& directions);
    static marker_size get_arrow_size();
    void draw_zone_lock_unlock(int room_id, int k, std::string_view prefix);
    widget find_location_name(int index) const;
    void draw_location_name(const std::vector<room_description>& rooms);
    void cloud_position();
    scroll_zoom_widget canvas() const;
    widget area_emulation(int room_id) const;
    rectangle get_rect_widget(std::string_view tag) const;
    bool is_own_city() const;

    // Quest event markers.
    void fill_marker_event_data();
    std::optional<map_event_marker> make_marker(const vorn_quest& quest);
    void show_event_marker();
    void draw_event_marker(const map_event_marker& marker);
    void on_prepare_goto_event_marker(const map_event_marker& marker);
    void refresh_event_marker_times();
    static double marker_event_offset();
    static marker_size get_event_marker_size();
    widget find_marker(std::int64_t quest_id) const;

    // The user marker.
    vector2 show_user_marker();
    void push_off_neighbours(const widget& area, vector2& point);
    void push_off_coming_soon_buttons(const widget& area, vector2& point);
    double hit_up(const widget& target, vector2 point) const;
    double hit_down(const widget& target, vector2 point) const;
    double hit_left(const widget& target, vector2 point) const;
    double hit_right(const widget& target, vector2 point) const;
    double hit_scan(const widget& target, vector2 point, vector2 direction) const;
    bool hit_in_location(int index, double x, double y) const;

    // Travel.
    void on_prepare_goto_room(int room_id, int zone_id = 0);
    void on_goto_room_pressed(int room_id, int zone_id, callback on_complete, bool center_zone = false);
    void on_open_room_pressed(int room_id);
    void on_open_unsupported_room_pressed(const std::string& name);
    void on_open_unsupported_zone_pressed(int room_id, int zone_id);
    void on_goto_start();
    void on_goto_error();
    callback on_goto_complete();
    callback on_goto_field_position_complete();
    callback on_goto_and_move_position_complete();
    void hide_widget_by_tag(std::string_view tag) const;
    location_navigation calculate_position(int room_id) const;
    static void focus_to_position(const location_navigation& point);
    static void focus_on_percent(double x, double y);

    // Touches and the outcome of a tap.
    void on_touch_down(double x, double y, lumo_touch_action action);
    void on_touch_up(double x, double y);
    void user_marker_animation_callback();
    void go_to_event_marker();
    void main_room_animation_complete(double x, double y);
    void close_map_dlg() { m_prepare_close_map = true; }
    void calculate_close_area_btn();

    // The highlight arrow.
    void show_arrow_location();

    // The frame, and a change of the device's screen.
    void draw_top_grid();
    void update_top_grid();
    void on_device_info_changed();
    void place_frame_piece(std::string_view tag, const rectangle& rect) const;

    // Fast-move buttons.
    void filter_fast_move_buttons();
    void show_fast_move_btn();
    void update_button_table_content(const widget& table);
    void update_exclamation_marks();
    int get_cell_count();
    widget create_cell(const widget& table, int idx, const rectangle& rect);
    void on_cell_select(int idx);
    const fast_move_button* button_of_cell(int idx);
    std::optional<fast_move_result> fast_move_logic(
        std::string_view quest_tag_buildsite, std::string_view quest_tag_stage);
    void station_rule(const std::optional<fast_move_result>& found);
    static void focus_closing_modals(object_id object);
    static void show_need_level(int level);

    std::vector<room_description> m_locations;
    std::vector<std::string> m_area_emulation;
    city_map_zone_cache m_zone_cache;
    double m_zoom = 1;
    millis m_next_tick = 0;
    int m_button_table_room = -1;
    bool m_prepare_close_map = false;
    bool m_owner_is_bot = false;

    std::vector<zone_position_item> m_open_zones;
    std::vector<zone_position_item> m_locked_zones;
    std::map<std::string, std::vector<widget>, std::less<>> m_lock_tiles;

    std::vector<map_event_marker> m_marker_vector;
    goto_event_marker_data m_goto_event_marker_data;
    goto_room_data m_goto_room_data;

    bool m_touch = false;
    bool m_scrolling_state = false;
    int m_multy_touch = 0;
    bool m_animation_in_process = false;
    vector2 m_move_coord;

    map_animation_marcker m_marker_animation;
    fast_move_result m_fast_move_result;
};

} // namespace city
