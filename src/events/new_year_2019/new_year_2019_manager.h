#pragma once

#include "boosters/seasonal_location.h"
#include "engine/model/kept_record.h"
#include "engine/module.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "events/new_year_2019/board/ny_2019_room_board_orders.h"
#include "events/new_year_2019/new_year_2019_models.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class game_object;
}

namespace city::new_year {

/// The one manager of the seasonal location (room 115): the game's component `new_year_2019` hosts it. It feeds the
/// state, answers, ticks and notifications to the order board and the clickers, runs the arrival tutorials, answers the
/// location's ids, and ties the warehouse of the workshops to the workrooms. Reached through `new_year_2019_utils`.
class new_year_2019_manager final : public new_year_2019_scripting_object,
                                    public listener,
                                    public boosters::seasonal_location {
public:
    static constexpr std::string_view name = "new_year_2019_manager";

    /// Joins the engine's component, plugs itself in, and reads the version flags once.
    void on_init_script(engine& host);

    // The engine's entry points.

    void parse_game_state(const state_node& state) override;
    void parse_server_response(const state_node& state) override;
    void reset_data() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    std::string get_new_year_2019_json() const override;
    void show_chests_dlg() override;
    void show_board_order_dlg() override;
    amount get_shed_capacity() const override;
    void show_full_christmas_warehouse_tooltip() override;
    millis clickers_get_process_end() override;
    void clickers_process_end_update(millis delta) override;
    void clickers_run_tick_command(millis time_to_process_tick) override;

    bool need_show_chest_button() const override;
    void handle_clicker_on_click(
        std::string_view zone_name, double x, double y, std::string_view type, vector2 pos) override;
    void handle_clicker_on_zone_cleared(std::string_view zone_name) override;
    bool is_new_year_room(int room_id) const override;
    bool is_active() const override { return m_is_competitions_available_by_version; }

    // Queries.

    bool is_in_new_year_room() const;
    /// Read at every call.
    bool is_clickers_progress_disable() const;
    bool is_chests_disabled_by_version() const { return m_chests_disabled_by_version; }
    std::string get_new_year_board_name() const override;
    /// Null until their feature plugs them in.
    ny_2019_clickers* get_clickers_manager() const;
    ny_2019_chests_manager* get_ny_2019_chests_manager() const;
    ny_2019_room_board_orders& get_room_board_orders() { return m_board; }
    const ny_2019_room_board_orders& get_room_board_orders() const { return m_board; }

    // The configuration.

    int get_new_year_room_id() const;
    std::int64_t get_new_year_event_id() const;
    std::string_view get_clicker_quest_tag() const;
    std::int64_t get_start_tutorial_clicker_quest() const;
    std::int64_t get_clicker_quest_in_progress() const;
    std::int64_t get_tutorial_middle_clicker_quest() const;
    std::string_view get_show_clickers_place_tag() const;
    std::string_view get_show_clickers_buildsite_tag() const;
    std::span<const std::string_view> get_chest_rewards() const;
    std::int64_t get_chest_quest_id() const;
    std::span<const std::pair<std::string_view, std::string_view>> get_chest_replace_map() const;
    std::span<const std::string_view> get_boosters_set() const;
    std::string get_boosters_type() const;
    std::string get_first_factory_quest_tag() const override;
    std::string_view get_warehouse_quest_tag() const;
    std::string_view get_christmas_tree_quest_tag() const;
    std::string_view get_christmas_tree_bubble_icon() const;
    std::string_view get_competition_points_icon() const;
    std::string_view get_centre_item_top_icon() const;
    std::string_view get_santa_item_mine() const;
    std::string_view get_new_year_airballoon_capacity() const;
    std::span<const std::pair<std::string_view, std::string_view>> get_factorys_status_bubbles() const;
    std::span<const std::pair<std::string_view, std::string_view>> get_airbaloon_status_bubbles() const;
    /// Not configured: nothing.
    std::optional<std::string_view> get_new_year_airballoon_tag() const { return std::nullopt; }
    std::optional<std::string_view> get_airbaloon_lock_fast_move_object() const { return std::nullopt; }

    // The warehouse of the workshops.

    /// Whether a pick of the workroom's contract (`contract_idx` from 1) fits into the warehouse.
    bool check_enough_warehouse_capacity(const game_object* factory_object, int contract_idx = 1);
    void show_full_christmas_warehouse_capacity(callback move_callback);
    /// Empty without the warehouse.
    std::vector<store_item> get_christmas_warehouse_store_items() const;

    /// Armed by the first-enter quest inside the location; cleared when the enter-location tutorial starts.
    kept_record<bool> start_enter_location_tutorial{"the enter-location tutorial's arming", as_it_was{}, false};
    /// The mark as the quest's record has it: a completion that a refusal took back arms nothing.
    bool is_enter_location_tutorial_armed() const;
    /// The workroom last checked for the warehouse, for the full-warehouse tooltip.
    std::optional<object_id> last_pick_factory;

private:
    void on_arrival_notification(const notification& event);
    /// As the first-enter quest's record has it now.
    static bool is_first_enter_completed();
    void on_map_jump_ended();
    /// The clicker tutorial that an arrival starts: the middle one, else the one in progress while the tutorial's
    /// clicker holds rewards. `in_place_of` is a step that may run, which the start takes the place of.
    std::optional<vorn_quest_id> choose_clicker_tutorial(std::optional<vorn_quest_id> in_place_of) const;
    void complete_interrupted_clicker_tutorial() const;
    void register_clickers_handler() const;

    bool m_is_competitions_available_by_version = false;
    bool m_chests_disabled_by_version = false;
    bool m_initialized = false;
    ny_2019_room_board_orders m_board;
};

} // namespace city::new_year
