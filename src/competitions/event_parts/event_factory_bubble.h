#pragma once

#include "engine/model/game_object.h"
#include "engine/scene/bubble.h"
#include "support/throttle.h"
#include "ui_common/conveyor/conveyor_line.h"

namespace city {
class bubble_stack;
}

namespace city::event_parts {

/// What sets one event factory's bubble apart from the others.
struct event_factory_bubble_style {
    std::string_view layout;
    std::string_view log_name; ///< What its log lines begin with, in brackets.
};

/// Over an event factory: the product at work with its countdown and a force button, the finished product with a
/// take button, or the idle hint; then the ways to the production and upgrade pages of its building window. It is
/// filled once, when it opens; only the countdown changes afterwards.
class event_factory_bubble final : public bubble {
public:
    explicit event_factory_bubble(event_factory_bubble_style style) : m_style(style) {}

private:
    void set_content() override;
    void on_timer(millis tick) override;

    /// False when the contract to show, or its product, is not known.
    bool fill_state(const game_object& object, bubble_stack& stack, bool can_put);
    bool fill_working(const game_object& object, bubble_stack& stack);
    bool fill_ready(const game_object& object, bubble_stack& stack);
    void fill_buttons(const game_object& object, bubble_stack& stack, bool can_put);
    std::optional<conveyor::contract_product> find_shown(const game_object& object, queue_contract_state state) const;

    event_factory_bubble_style m_style;
    second_countdown m_countdown;
};

} // namespace city::event_parts
