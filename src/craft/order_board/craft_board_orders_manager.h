#pragma once

#include "craft/craft_facades.h"
#include "craft/order_board/craft_board_orders_data.h"
#include "engine/quests/quest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace city {
class game_object;
}

namespace city::craft {

/// The one entry to the order board for the rest of the game; the craft hub owns it. Cells count from 0.
/// What a single order can do is in craft_board_order_checks.h.
class craft_orders_manager final : public board_orders_facade {
public:
    // The hub's hooks.

    void parse_game_state(const state_node& state) override { m_data.parse_data(state, false); }
    void parse_server_response(const state_node& state) override { m_data.parse_data(state, true); }
    void reset_data() override { m_data.reset_data(); }
    void on_timer(millis tick) override { m_data.on_timer(tick); }
    std::optional<std::string> get_orders_json() const override { return m_data.get_data_json(); }
    void factories_existing_state_checker() override { m_data.factories_existing_state_checker(); }
    void on_update_board_on_field() override;

    bool is_initialized() const override { return true; }
    bool is_available_on_location() const override { return m_data.is_available_on_location(); }
    bool orders_board_is_available_by_level() const override { return m_data.orders_board_is_available_by_level(); }
    bool does_factories_created() { return m_data.does_factories_created(); }

    // The configuration.

    millis get_orders_cooldown_time() const { return m_data.settings().cooldown_time; }
    amount get_skip_cooldown_price() const { return m_data.settings().skip_price; }
    int get_cells_count() const { return m_data.settings().cells_count; }
    const std::vector<int>& get_level_by_cells_config() const { return m_data.settings().level_by_cells_config; }
    int get_min_board_order_lvl() const { return m_data.settings().get_min_board_order_lvl(); }
    const std::string& get_order_name_template() const { return m_data.settings().order_name_template; }
    /// Empty when there is no such name.
    std::string get_order_name_by_id(std::optional<std::int64_t> id) const;

    // The cells.

    int get_orders_count_on_current_level() const { return m_data.get_orders_count_on_current_level(); }
    bool is_valid_order_index(int index) const { return m_data.is_valid_order_index(index); }
    const board_orders& get_orders() const { return m_data.get_orders(); }
    std::optional<board_order> get_order(std::int64_t index) const { return m_data.get_order(index); }
    void set_order(int index, board_order order) { m_data.set_order(index, std::move(order)); }
    bool is_tutorial_order(int index) const override;
    bool check_and_send_get_orders(bool full_update = false, callback on_complete = {}, callback on_error = {});
    std::optional<std::string_view> why_no_orders_asked() { return m_data.why_no_orders_asked(); }

    // What the player does. When new orders are asked for afterwards, a callback runs once more for that request.

    void complete_order(
        int index, const before_complete_callback& before_complete, callback on_success = {}, callback on_error = {});
    void cancel_order(int index, callback on_success = {}, callback on_error = {});
    void skip_cooldown_order(int index, callback on_success = {}, callback on_error = {});
    bool can_skip_cooldown(const board_order& order) { return m_data.can_skip_cooldown(order); }

    // Whether goods can be produced now.

    bool check_produce_material_requires(object_type_id material_type_id) const override;
    bool check_produce_material_requires_for_order(const board_order& order) const override;
    std::optional<required_factory_info> get_required_info_for_order(
        const board_order& order, const factory_lookup& get_factory_callback) const override;

    static bool is_competition_active(std::optional<vorn_quest_id> competition_id = {});

    // Navigation.

    static game_object* is_factory_exists_on_field(object_type_id type_id);
    static void show_on_field(object_type_id type_id);
    static void goto_shop(object_type_id type_id);

private:
    const order_item* find_unproducible_slot(const board_order& order) const;
    callback wrap_success(callback on_success, callback on_error);
    callback wrap_error(callback on_error);

    craft_board_orders_data m_data;
};

/// The hub's board; null when it has none.
craft_orders_manager* find_board_orders_manager();

} // namespace city::craft
