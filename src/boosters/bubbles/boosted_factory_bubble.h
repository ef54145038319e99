#pragma once

#include "core/bubble_stack.h"
#include "engine/scene/bubble.h"
#include "ui_common/workshop_bubble.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace city {
struct object_info;
}

namespace city::boosters {

/// Over a factory that a booster can speed up: what it is doing, and the buttons of that state. Under a booster it
/// shines, and its timer runs as fast as the work does. The layout is named after the module.
class boosted_factory_bubble : public bubble {
public:
    void set_content() final;
    void on_timer(millis tick) final;
    void on_destroy() final;
    bool need_draw_default_back() const final { return false; }
    bool need_move_default_pos() const final { return true; }

protected:
    /// Shows the section below those that are there, and makes room for it.
    widget insert(std::string_view section_tag);
    void insert_production_button();

private:
    virtual void show_product_in_work(const object_info& contract) = 0;
    virtual void show_ready_product(const object_info& contract) = 0;
    virtual void show_standby(const game_object& factory) = 0;

    /// False when the factory lacks the contract that its state calls for.
    bool show_state(const game_object& factory);
    void insert_timer_and_force();
    void insert_upgrade_button(const game_object& factory);
    void show_boosted_look(double acceleration);

    void update_on_timer(std::int64_t step_counter);
    void update_force_price();

    void force();
    void take() const;

    std::optional<bubble_stack> m_sections;
    widget m_timer;
    widget m_sun;
    double m_process_end = 0; ///< The seconds of work that were left when the bubble opened.
    /// What the factory's force command takes, as it was when the label last showed it.
    force_price_label m_force_price;

    // A step is one second of work.
    double m_step_acceleration = 1;
    std::optional<double> m_next_step_tick;
    std::int64_t m_step_counter = 0;
};

} // namespace city::boosters
