#pragma once

#include "engine/commands/command_processor.h"
#include "engine/notifications.h"
#include "support/geometry.h"
#include "support/lifetime.h"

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
    virtual void handle_clicker_on_click(std::string_view zone_name, double x, double y, int type, vector2 pos) = 0;
    virtual void handle_clicker_on_zone_cleared(std::string_view zone_name) = 0;
    virtual bool is_new_year_room(int room_id) const = 0;
    virtual bool is_active() const = 0;

    // The hooks of the timed handler of the location's clickers.

    /// 0 when nothing is due.
    virtual millis clickers_get_process_end() = 0;
    virtual void clickers_process_end_update(millis delta) = 0;
    virtual void clickers_run_tick_command(millis time_to_process_tick) = 0;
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

private:
    void watch_first_workroom(bool announce);

    new_year_2019_scripting_object& m_module;
    bool m_first_workroom_on_field = false;
    lifetime m_life;
};

/// Null, with a log line, when the current game has no seasonal location.
new_year_2019* get_new_year_2019();

/// Fired when the first workroom of the location comes onto the field.
constexpr event_name new_year_first_fabric_event{"new_year_2019_provider", "new_year_first_fabric_event"};

void register_engine_new_year_2019(engine& host, new_year_2019_scripting_object& module);

} // namespace city
