#pragma once

#include "engine/ui/dialog.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace city {

class game_object;
struct field_bound;

/// The zone scheme of the main city that the GSM towers map and the rapid-collection map share: ten zones, locked ones
/// with their names leading to them, the press animation of a zone's picture and the focus on a building.
class service_map_dlg : public dialog {
public:
    static constexpr int max_zone_id = 10;

protected:
    /// Builds the cell layout into each zone's place; `fill` gets the open ones, whose zone record is available.
    void draw_zones(std::string_view cell_layout,
        const std::function<void(int zone, const widget& cell, const field_bound& record)>& fill);
    /// Closes every window and looks at the building.
    static void focus_on_object(object_id object);
    /// Plays the press on the window's widget of that tag, then the callback; without the widget nothing happens.
    void move_animation_marcker(std::string_view tag, callback on_pressed);
    /// "_ipad" on tablets.
    static std::string get_device_texture_name(std::string_view name);
    /// The sideways offset of a step (1 to 4) of the press.
    static double get_offset_popup_widget(int step);
    /// Notes the visit for the map button's notices, then opens the shop on the item.
    static void show_in_shop(std::string_view button_name, std::string_view type_name);

    void end_dialog() override;

private:
    void fill_locked_zone(int zone, const widget& cell);

    /// The transforms of the last press.
    std::array<widget, 4> m_press_transforms;
};

} // namespace city
