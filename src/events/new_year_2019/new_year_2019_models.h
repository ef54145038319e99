#pragma once

#include "engine/plugged_interface.h"
#include "support/geometry.h"
#include "support/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
class state_node;
struct notification;
} // namespace city

/// The parts of the seasonal location that the manager drives and that their own features plug in
/// (`engine::plug_in`). Each is looked up at every use; a null one is not there yet, and its step is skipped.
namespace city::new_year {

/// The clickers that appear on the location's cleared zones.
class ny_2019_clickers : public plugged_interface<ny_2019_clickers, "ny_2019_clickers"> {
public:
    virtual ~ny_2019_clickers() = default;

    virtual void parse_game_state(const state_node& state, bool response) = 0;
    virtual void parse_mesages(const state_node& messages) = 0;
    virtual void reset_data() = 0;
    virtual void on_timer(millis tick) = 0;
    virtual void on_notification_received(const notification& event) = 0;

    /// A tutorial clicker with rewards left stands on the field.
    virtual bool tutorial_clicker_enable() const = 0;
    /// The clickers are configured for the current room.
    virtual bool has_clickers_config() const = 0;
    virtual void activate_tutorial_animation() = 0;

    virtual void handle_on_click(
        std::string_view zone_name, double x, double y, std::string_view type, vector2 pos) = 0;
    virtual void handle_clicker_on_zone_cleared(std::string_view zone_name) = 0;

    virtual millis get_process_end() = 0;
    /// Lowers the wait by delta, never below 1.
    virtual void process_end_update(millis delta) = 0;
    virtual void run_tick_command(millis time_to_process_tick) = 0;
};

/// The chests and keys of the location.
class ny_2019_chests_manager : public plugged_interface<ny_2019_chests_manager, "ny_2019_chests_manager"> {
public:
    virtual ~ny_2019_chests_manager() = default;

    virtual void update_button_position() = 0;
};

/// One kind of toy in the warehouse.
struct store_item {
    std::string name;
    amount quantity = 0;
};

/// The warehouse of the location's workshops.
class christmas_warehouse_capacity : public plugged_interface<christmas_warehouse_capacity, "christmas_warehouse_capacity"> {
public:
    virtual ~christmas_warehouse_capacity() = default;

    /// The room the warehouse has left for the board's toys.
    virtual amount get_shed_capacity(std::string_view board_name) const = 0;
    virtual void show_full_christmas_warehouse_capacity(callback move_callback) = 0;
    /// Focuses on the factory, when one is given, and back.
    virtual void show_full_christmas_warehouse_tooltip(const game_object* factory) = 0;
    /// The toys of which the storage holds any; empty without a warehouse on the field.
    virtual std::vector<store_item> get_store_items() const = 0;
};

} // namespace city::new_year
