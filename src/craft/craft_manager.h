#pragma once

#include "core/lua_mechanics_manager.h"
#include "craft/craft_facades.h"
#include "craft/shed/craft_button.h"
#include "engine/model/game_object.h"
#include "engine/model/kept_record.h"
#include "engine/notifications.h"
#include "ui_common/quests/craft_navigation.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city::craft {

/// The craft hub: the one entry to the factories, the shed, the order board and the cargo airplanes. It answers the
/// engine's mechanics hooks for them all and takes the player to the right building (craft_manager_navigation.cpp).
class craft_manager final : public mechanics_manager, public craft_navigation {
public:
    craft_manager();

    // The factory and shop tags are their superclass names too.
    static constexpr std::string_view get_craft_factory_quest_tag() { return "craft_factory_base"; }
    static constexpr std::string_view get_craft_shop_quest_tag() { return "craft_shop_base"; }
    static constexpr std::string_view get_craft_object_quest_tag() { return "super_craft_tag"; }
    static constexpr std::string_view get_airport_terminal_quest_tag() { return "small_airport_terminal"; }
    static constexpr std::string_view get_craft_warehouse_quest_tag() { return "craft_materials_shed_base"; }
    static constexpr std::string_view get_airport_plane_quest_tag() { return "airport_plane"; }

    // Mechanics hooks.

    void parse_game_state(const state_node& state) override;
    void parse_server_response(const state_node& state) override;
    void on_timer(millis tick) override;
    void reset_data() override;
    std::optional<std::string> get_orders_json() const override;
    std::optional<std::string> get_airplane_orders_json() const override;
    bool is_mechanics_available() const override { return is_available_by_version(); }
    bool is_mechanics_ui_visible() const override;
    bool fill_button(const widget& button) override { return button && m_button.fill(button); }
    void set_button_active(bool is_active) override { m_button.set_active(is_active); }
    craft_manager& get_object_controller(object_id /*id*/) { return *this; }

    // The order board and the airplanes. Each is handed over when its part of the game is registered, and null before.

    void set_board_orders_manager(std::unique_ptr<board_orders_facade> board) { m_board = std::move(board); }
    void set_airplane_orders_manager(std::unique_ptr<airplane_orders_facade> airplanes)
    {
        m_airplanes = std::move(airplanes);
    }
    board_orders_facade* get_board_orders_manager() const { return m_board.get(); }
    airplane_orders_facade* get_airplane_orders_manager() const { return m_airplanes.get(); }

    void factories_existing_state_checker();
    void on_update_board_on_field();
    bool is_available_by_version() const { return m_available_by_version; }
    bool is_available_on_location() const;
    bool orders_board_is_available_by_level() const;
    bool is_craft_orders_board_available() const;
    bool is_tutorial_order(int index) const;
    bool check_produce_material_requires(object_type_id material_type_id) const;
    bool check_produce_material_requires_for_order(const board_order& order) const;
    std::optional<required_factory_info> get_required_info_for_order(const board_order& order) const;

    // Where a material comes from; null when it comes from nowhere.

    static const object_info* get_required_factory_object_info(object_type_id material_type_id);
    static const object_info* get_required_factory_stage_object_info(object_type_id material_type_id);

    // The shed.

    static game_object* get_warehouse_object();
    static amount get_craft_materials_count();
    /// The free room; the shed is full at 0 or less.
    amount get_shed_capacity();
    storage_fill get_shed_fill() { return {get_craft_materials_count(), get_shed_capacity()}; }

    // Slot tests. An absent object is full, and has no slot in any state.

    static bool is_produce_factory_all_slot_full(const game_object* object);
    static bool is_produce_factory_has_ready_slot(const game_object* object);
    static bool is_produce_factory_has_state(const game_object* object, queue_contract_state state);

    // Navigation.

    void goto_produce_factory(const object_info* material_info) const;
    void goto_produce_factory_by_type_id(object_type_id type_id) const;
    void goto_produce_factory_by_type_name(std::string_view type_name) override;
    void goto_produce_factory_by_contract_name(std::string_view contract_type_name) override;
    void goto_any_materials_factory(std::string_view object_action = {}) override;
    void goto_craft_object_by_quest_tag(std::string_view quest_tag) override;
    void goto_craft_orders_object() override;
    void goto_craft_warehouse_object() override;
    void goto_craft_airport_plane_object() override;

    // The tutorial.

    bool start_craft_tutorial() override;
    /// The quest at which the tutorial was last entered; 0 before that.
    int get_active_tutorial() const { return *m_active_tutorial_quest; }
    bool need_hand_tutorial_animation() const;
    static constexpr std::string_view get_tutorial_craft_material() { return "craft_iron"; }

private:
    std::vector<craft_sub_manager*> managers() const;
    void on_notification_received(const notification& event);
    void on_field_changed();

    bool m_available_by_version;
    std::unique_ptr<board_orders_facade> m_board;
    std::unique_ptr<airplane_orders_facade> m_airplanes;
    craft_button m_button{*this};
    std::string m_shed_capacity_resource_name;
    amount m_cashed_shed_capacity = -1;
    kept_record<int> m_active_tutorial_quest{"craft tutorial entry", 0};
    lifetime m_listening;
};

} // namespace city::craft
