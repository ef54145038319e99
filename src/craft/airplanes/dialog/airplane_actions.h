#pragma once

#include "craft/airplanes/craft_airplane_order.h"
#include "craft/airplanes/dialog/airplane_bubble_holder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::craft {

class airplane_animations;
class airplane_cell;
class craft_airplanes_dlg;

/// What the player can do in the airplanes dialog. Slots count from 0.
class airplane_actions {
public:
    airplane_actions(craft_airplanes_dlg& dialog, airplane_animations& animations, airplane_bubble_holder& bubbles)
        : m_dialog(dialog), m_animations(animations), m_bubbles(bubbles)
    {
    }

    void show_product_bubble(const std::string& airplane_idx, int slot_index, const airplane_slot& slot);
    void show_level_bubble(const std::string& airplane_idx, int airplane_stage);
    /// The plane is now of that stage: a level bubble open over it shows it.
    void follow_stage(const std::string& airplane_idx, int airplane_stage);
    void show_way_time_bubble(
        const std::string& airplane_idx, double flight_time_coeff, std::optional<std::int64_t> way_time);

    void on_force_button_pressed(const std::string& airplane_idx);
    void on_get_order_rewards_pressed(const std::string& airplane_idx);
    static void on_build_any_factory_pressed();
    static void on_info_button_pressed();

private:
    struct put_products_data {
        std::string airplane_idx;
        std::string item_name;
        /// The other planes with a slot that the storage could fill with this product before the load.
        std::vector<std::string> full_planes;
    };

    bool is_cell_available_for_clicks(
        std::string_view caller_name, std::string_view airplane_idx, bool is_bubble_called = true) const;
    const airplane_cell* find_cell(std::string_view caller_name, std::string_view airplane_idx) const;
    rectangle bg_rect() const;
    void open_level_bubble(std::string_view caller_name, const std::string& airplane_idx, int airplane_stage);
    callback rebuild_on_error() const;

    // The bubbles' buttons.
    /// A slot as its bubble showed it, with the units that its apply button offered to load.
    struct shown_slot {
        airplane_slot slot;
        amount quantity = 0;
    };

    void on_put_products_in_slot_pressed(const std::string& airplane_idx, int slot_index, const shown_slot& shown);
    void on_goto_produce_factory_pressed(std::string_view type_name) const;
    void on_build_button_pressed(std::string_view airplane_idx);

    void force(const std::string& airplane_idx);
    put_products_data prepare_put_products_data(const std::string& airplane_idx, const std::string& slot_item) const;
    void on_put_products_in_slot_successed(const put_products_data& put, bool is_last_delivery);

    craft_airplanes_dlg& m_dialog;
    airplane_animations& m_animations;
    airplane_bubble_holder& m_bubbles;
};

} // namespace city::craft
