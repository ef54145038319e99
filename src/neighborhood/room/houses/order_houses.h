#pragma once

#include "engine/neighborhood/clans_buildsite.h"
#include "engine/scene/bubble.h"
#include "ui_common/field_reward_flight.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::neighborhood {

/// The administration's order house, whose orders earn clan experience; its order cells are drawn on it.
class neighborhood_administration_orders_house final : public vorn_clans_buildsite_administration {
public:
    static constexpr std::string_view name = "neighborhood_administration_orders_house";

    bool is_need_reload_status_texture() override { return true; }
    bool is_need_transform_render_for_status() override { return true; }
    std::string get_metro_style_script() override;
    std::string get_status_image_path_impl(int subobject) override;
    vorn_action get_default_action(vorn_action_params* params) override;
    bool available_for_pick() override { return false; }
    void clone(game_object& /*dst*/) override {}
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    /// Switches off every cell drawing; the order slots switch on one of each cell's four.
    void set_default_drawing_table() override;
};

/// The port's order house, whose orders earn clan materials; its finished contracts are picked on the field.
class neighborhood_port_orders_house final : public vorn_clans_buildsite_base {
public:
    static constexpr std::string_view name = "neighborhood_port_orders_house";

    bool is_need_reload_status_texture() override { return true; }
    bool is_need_transform_render_for_status() override { return true; }
    std::string get_metro_style_script() override;
    std::string get_status_image_path_impl(int subobject) override;
    vorn_action get_default_action(vorn_action_params* params) override;
    bool available_for_pick() override { return true; }
    void clone(game_object& /*dst*/) override {}
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    using scriptable_game_object::get_action_succes_callback2;
    callback get_action_succes_callback2(vorn_action action, const vorn_command& command, game_object& object) override;
    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override;

    /// The tooltips and the flight of a picked contract's product.
    void action_pick_succes_callback(object_type_id contract_id);

private:
    field_reward_flight m_flight;
};

/// The bubble of an order house: its name, and buttons to the orders tab and the upgrades tab of its window.
class order_house_bubble final : public bubble {
public:
    struct descriptor {
        std::string_view layout;
        /// The port's orders button shows only while the order slots know the house.
        bool needs_slots = false;
    };

    explicit order_house_bubble(descriptor look) : m_look(look) {}

    void set_content() override;

private:
    void push_widget(const widget& top) { m_top_widgets.push_back(top); }
    void vertical_size_correction(const widget& target, bool insert);
    void open_tab(std::string_view page) const;

    descriptor m_look;
    std::vector<widget> m_top_widgets;
};

constexpr std::string_view neighborhood_administration_orders_house_bubble =
    "neighborhood_administration_orders_house_bubble";
constexpr std::string_view neighborhood_port_orders_house_bubble = "neighborhood_port_orders_house_bubble";

} // namespace city::neighborhood
