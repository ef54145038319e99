#pragma once

#include "engine/transport/regional_routes.h"
#include "engine/ui/dialog.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The railway scheme of one location. For a train it edits the route and sends it with `action_regional_route`; in
/// statistics mode it shows the totals of every station and takes the camera to a pressed station. Every route rule is
/// the controller's: the window draws its state and turns presses into its calls.
class regional_route_dlg final : public dialog, public regional_route_dlg_params {
public:
    regional_route_dlg() { dont_close_by_back_button = true; }

    /// The location's look, chosen by the room.
    struct location_variant {
        int room_id;
        std::string_view layout;
        std::string_view central_station_tag;
        std::string_view resource_postfix;
        bool name_by_resource; ///< The mining location names its stations by their resource.
    };

private:
    void on_init_dialog() override;
    void on_touch(vector2 point, lumo_touch_action action) override;
    void on_show_play_sound() override;
    void on_close_play_sound() override;

    // The route and the dialog's life.
    void update();
    void draw_train_information();
    void on_station_press(const std::string& tag);
    void react_to_check(const std::string& tag, city_transport_regional_station_check result,
        const regional_route_value& route, bool& fires_event);
    void change_route_button_action();
    /// False when the required stage is the controller's next station, which fires no tutorial event.
    bool show_required_stage(const std::string& tag, const regional_route_value& route);
    void move_to_station(std::string_view tag);
    void on_central_station_button_action();
    void show_warning(std::string_view key, std::string_view default_text) const;
    const regional_station_record* find_station(std::string_view tag) const;
    std::string short_name(const regional_station_record& station) const;
    /// The stations that have buttons, looks and bubbles: all but the central one.
    std::span<const std::shared_ptr<regional_station_record>> regional_stations() const;

    // The drawing.
    void build_panels();
    void make_station_bubbles();
    void draw_bridges();
    void draw_ways_between_stations();
    void make_way_shader(const widget& group);
    void draw_stations();
    void draw_selected_station(const regional_station_record& station);
    void update_central_station();
    void draw_invoker_marker();
    void draw_station_bubbles();
    void draw_bubble_progress(const regional_station_record& station, const widget& content);
    void draw_statistic();
    void update_information_bubbles();
    void toggle_information_bubble(std::string_view tag);
    void hide_information_bubble();
    void on_show_overload_bubble(std::string_view tag);
    void hide_overload_bubbles();
    void raise_layers();

    std::vector<std::shared_ptr<regional_station_record>> m_stations;
    const location_variant* m_variant = nullptr;
    std::string m_shown_information; ///< The information bubble shown last, until it is hidden by its button.
    std::string m_loop;
};

} // namespace city
