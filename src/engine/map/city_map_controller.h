#pragma once

#include "engine/plugged_interface.h"
#include "engine/ui/widget.h"
#include "support/json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace city {

class engine;

/// The name under which the world map window is registered, and its tag on the desktop.
constexpr std::string_view city_map_dlg_name = "city_map_dlg";

/// What the engine hands to the world map window: where travel reports to, and what the map is to point out.
class city_map_controller {
public:
    /// Nothing is to be highlighted.
    city_map_controller() = default;
    /// Points out the room, and the quest that asked for it (0 for none).
    city_map_controller(int highlight_room, std::int64_t quest_id)
        : m_highlight_room(highlight_room), m_quest_id(quest_id)
    {
    }

    void set_start_callback(callback on_start) { m_on_start = std::move(on_start); }
    void set_complete_callback(callback on_complete) { m_on_complete = std::move(on_complete); }
    void set_error_callback(callback on_error) { m_on_error = std::move(on_error); }
    /// For the engine's travel, which calls the window's callbacks through these.
    void travel_started() const { call_if_set(m_on_start); }
    void travel_completed() const { call_if_set(m_on_complete); }
    void travel_failed() const { call_if_set(m_on_error); }

    /// Offers the player to open a locked location, in the device's window (`device_effects::open_new_room`).
    void open_new_room(int room_id) const;

    std::int64_t get_quest_id() const { return m_quest_id; }
    bool need_highlight(int room_id) const { return room_id == m_highlight_room; }
    /// Set only by a controller that can point out a zone; zone ids count from 1 here.
    std::function<bool(int zone_id)> need_highlight_zone;

private:
    int m_highlight_room = -1;
    std::int64_t m_quest_id = 0;
    callback m_on_start;
    callback m_on_complete;
    callback m_on_error;
};

/// The world map window's parameters.
struct city_map_dlg_params {
    std::shared_ptr<city_map_controller> controller = std::make_shared<city_map_controller>();
};

/// Which of the map's service buttons this build offers, and the map's video setting: the configuration
/// "map_features", where each may be switched off.
struct map_features {
    static constexpr std::string_view section = "map_features";

    explicit map_features(json_view source);

    bool is_military_base_map_btn_available = true;
    bool is_uber_house_map_btn_available = true;
    bool is_uber_telecom_map_btn_available = true;
    bool is_beltway_map_btn_available = true;
    bool is_train_map_btn_available = true;
    bool is_rocky_train_map_btn_available = true;
    bool is_tarvs_monorail_map_btn_available = true;
    /// From the video settings: the map shows no clouds.
    bool is_disable_map_cloud = false;

    /// By the name of the button that each check stands for; null for another name.
    const bool* find_button_check(std::string_view button_name) const;
};

/// What the HUD's map button asks of the map feature, which plugs it in.
class map_button_notices : public plugged_interface<map_button_notices, "map_button_notices"> {
public:
    virtual ~map_button_notices() = default;
    virtual bool has_notifications_for_map_button() = 0;
};

/// The HUD's map button, "map_button", with its notice mark "exclamation_mark". A component of the engine.
class country_view {
public:
    /// Asks the map feature again whether the button is marked.
    void update_map_button();
    /// The map as the HUD's button opens it: nothing highlighted.
    static void show_map();

    void fill(const widget& button);

private:
    widget m_button;
};

/// The build's map features; every one on when the configuration says nothing.
const map_features& get_map_features();

void register_map_engine(engine& host);

} // namespace city
