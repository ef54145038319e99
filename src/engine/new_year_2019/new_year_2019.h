#pragma once

#include "engine/commands/command_processor.h"
#include "engine/notifications.h"
#include "support/geometry.h"
#include "support/lifetime.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;
class state_node;

/// The seasonal location's module as the game's component hosts it: what the engine calls. Its timer and
/// notifications come to it as a running module of its own.
class new_year_2019_scripting_object {
public:
    virtual ~new_year_2019_scripting_object() = default;

    virtual void parse_game_state(const state_node& state) = 0;
    virtual void parse_server_response(const state_node& state) = 0;
    virtual void reset_data() = 0;
    /// The board's orders for the state's node `room_board_orders`; "" when there are none.
    virtual std::string get_new_year_2019_json() const = 0;
    /// The child of `room_board_orders` that holds them.
    virtual std::string get_new_year_board_name() const = 0;
    /// The field holds orders once an object of this quest tag stands on it.
    virtual std::string get_first_factory_quest_tag() const = 0;

    virtual void show_chests_dlg() = 0;
    virtual void show_board_order_dlg() = 0;
    virtual amount get_shed_capacity() const = 0;
    virtual void show_full_christmas_warehouse_tooltip() = 0;

    virtual bool need_show_chest_button() const = 0;
    virtual void handle_clicker_on_click(
        std::string_view zone_name, double x, double y, std::string_view type, vector2 pos) = 0;
    virtual void handle_clicker_on_zone_cleared(std::string_view zone_name) = 0;
    virtual bool is_new_year_room(int room_id) const = 0;
    virtual bool is_active() const = 0;

    // The hooks of the timed handler of the location's clickers.

    /// 0 when nothing is due.
    virtual millis clickers_get_process_end() = 0;
    virtual void clickers_process_end_update(millis delta) = 0;
    virtual void clickers_run_tick_command(millis time_to_process_tick) = 0;
};

/// A clicker's picture on the field, as a renderer draws it: the module's clicker at a point of a zone, and where that
/// stands.
struct clicker_picture {
    std::string zone_name;
    double x = 0;
    double y = 0;
    std::string type;
    /// Its zone's origin plus its point.
    vector2 coord;
    /// Pointed out to the player, until it is hidden.
    bool highlighted = false;
};

/// The game's seasonal-location component, `new_year_2019`. It hands the module every full state and server answer,
/// writes back its board when the state is saved, runs it for the board action of the Santa residence, and tells of
/// the first workroom that comes onto the field.
class new_year_2019 {
public:
    new_year_2019(engine& host, new_year_2019_scripting_object& module);

    new_year_2019_scripting_object& get_new_year_2019_manager() const { return m_module; }
    /// The location is offered by this build unless its class "new_year_2019" is switched off.
    bool is_new_year_2019_available_by_version() const;
    /// The hooks of the module's clickers, for the timed handlers of things that are not field objects.
    timed_handler clickers_handler() const;

    // The clickers' pictures on the field, at their zone's origin plus their point.

    /// One that is shown already stays as it is.
    bool show_clicker(std::string_view zone_name, double x, double y, std::string_view type);
    /// False when it is not shown.
    bool hide_clicker(std::string_view zone_name, double x, double y, std::string_view type);
    /// Where it stands; 0 and 0 while it is not shown.
    vector2 get_clicker_coord(std::string_view zone_name, double x, double y, std::string_view type) const;
    /// Marks a shown one as highlighted; one that is not shown is left alone.
    void highlight_and_activate_clicker(std::string_view zone_name, double x, double y, std::string_view type);
    /// The player has cleared the area of this unlock: the module hears of it, then "country_unlock_droped" goes out
    /// with the unlock's type id.
    void clear_zone(std::string_view unlock_name);
    /// Whether the clickers' configuration of some room has a zone that the unlock clears.
    bool has_zone(std::string_view unlock_name) const;
    /// The player taps a shown clicker: the module hears where it stands on the screen. False when none stands there.
    bool tap_clicker(std::string_view zone_name, double x, double y);
    /// The pictures shown now, in the order in which they were shown. A full state drops them all, before it is read.
    const std::vector<clicker_picture>& get_shown_clickers() const { return m_clickers; }

    /// Switches the clickers' generation off for this run.
    bool is_skip_clickers_generating = false;

private:
    const clicker_picture* find_picture(std::string_view zone_name, double x, double y) const;
    clicker_picture* find_picture(std::string_view zone_name, double x, double y)
    {
        return const_cast<clicker_picture*>(std::as_const(*this).find_picture(zone_name, x, y));
    }

    void watch_first_workroom(bool announce);

    new_year_2019_scripting_object& m_module;
    bool m_first_workroom_on_field = false;
    std::vector<clicker_picture> m_clickers;
    lifetime m_life;
};

/// Null, with a log line, when the current game has no seasonal location.
new_year_2019* get_new_year_2019();

/// An area of the field was cleared; the value is its unlock's type id.
constexpr event_name country_unlock_droped{"country_provider_id", "country_unlock_droped"};

/// Fired when the first workroom of the location comes onto the field.
constexpr event_name new_year_first_fabric_event{"new_year_2019_provider", "new_year_first_fabric_event"};

void register_engine_new_year_2019(engine& host, new_year_2019_scripting_object& module);

} // namespace city
