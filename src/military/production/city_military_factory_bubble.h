#pragma once

#include "engine/model/game_object.h"
#include "engine/scene/bubble.h"
#include "support/throttle.h"

namespace city {
class bubble_stack;
}

namespace city::military {

/// Over a military factory or one of its lines: what is being made or is ready, and the way to the production window.
class city_military_factory_bubble final : public bubble {
    void set_content() override;
    void on_timer(millis tick) override;

    /// Each is false when the contract to show is not known.
    bool fill_state(const game_object& object, bubble_stack& stack);
    bool fill_working(const game_object& object, bubble_stack& stack);
    bool fill_ready(const game_object& object, bubble_stack& stack);

    void fill_production_button(const widget& button);
    void fill_upgrade_button(const game_object& object, const bubble_stack& stack);
    void update_on_timer() const;

    bool m_is_ready = false;
    second_countdown m_countdown;
};

} // namespace city::military
