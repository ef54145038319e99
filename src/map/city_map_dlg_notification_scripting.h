#pragma once

#include "engine/map/city_map_controller.h"
#include "engine/module.h"

#include <string_view>

namespace city {

struct fast_move_button;

/// The world map window as the notices see it: it shows the marks of its fast-move buttons anew.
class refreshable_map {
public:
    virtual ~refreshable_map() = default;
    virtual void update_dialog() = 0;
};

/// The notice marks of the HUD's map button and of the map's fast-move buttons: after a zone of the main city opens,
/// the services with new plots are marked until the player goes from their map window to the shop. Everything it knows
/// is in the preferences, so the marks outlive a restart.
class city_map_dlg_notification_scripting : public listener, public map_button_notices {
public:
    static constexpr std::string_view name = "city_map_dlg_notification_scripting";

    void notify_callback(const notification& event) override;

    bool has_notifications_for_map_button() override;
    static bool has_notification_for_button(const fast_move_button& button);
    /// The player goes to the shop from that button's map window.
    static void on_opened_shop_for_button(std::string_view button_name);
    static void update_map_button();
    static void reset_opened_shop();

    static bool has_new_opened_zone_in_main_room();
    static void set_new_opened_zone_in_main_room(bool value);
    static bool has_opened_shop_for_button(std::string_view button_name);
    static void set_opened_shop_for_button(std::string_view button_name, bool value);

private:
    static void on_country_expansion(const notification& event);
};

} // namespace city
