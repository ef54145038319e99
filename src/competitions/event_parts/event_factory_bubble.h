#pragma once

#include "engine/model/game_object.h"
#include "engine/scene/bubble.h"
#include "support/throttle.h"
#include "ui_common/conveyor/contract_bubble.h"
#include "ui_common/conveyor/conveyor_line.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {
class bubble_stack;
}

namespace city::event_parts {

/// What sets one event factory's bubble apart from the others.
struct event_factory_bubble_style {
    std::string_view layout;
    std::string_view log_name; ///< What its log lines begin with, in brackets.
    /// Which of several contracts in one state it shows.
    conveyor::shown_entry entry = conveyor::shown_entry::last;
    bool has_force = true;
    /// Once the countdown has passed 0 its timer hides, in place of showing 0.
    bool hides_finished_timer = false;
    /// Once the countdown has passed 0 its timer goes on below 0, in place of showing 0.
    bool counts_below_zero = false;
    /// The take button is placed before the bubble grows for it, and so moves up with the sections above it.
    bool take_moves_with_growth = true;
};

/// Over an event factory: the product at work with its countdown and a force button, the finished product with a
/// take button, or the idle hint; then the ways to the production and upgrade pages of its building window. It is
/// filled once, when it opens; only the countdown changes afterwards. A factory with more to show derives from it.
class event_factory_bubble : public bubble {
public:
    explicit event_factory_bubble(event_factory_bubble_style style) : m_style(style) {}

protected:
    /// False leaves the layout as it was loaded.
    virtual bool is_ready_to_fill() const { return true; }
    /// Right after the caption, the first placed section.
    virtual void after_caption(bubble_stack& /*stack*/) {}
    /// What the countdown starts from.
    virtual millis work_left(const game_object& object) const { return object.time_left(); }
    /// The product's picture while it is made and once it is ready.
    virtual std::string product_picture(const object_info& product) const { return product.shop_image_path; }
    /// Once the state and the buttons are filled.
    virtual void after_filled(const game_object& /*object*/) {}

    second_countdown m_countdown;

private:
    void set_content() final;
    void on_timer(millis tick) final;

    /// False when the contract to show, or its product, is not known.
    bool fill_state(const game_object& object, bubble_stack& stack, bool can_put);
    bool fill_working(const game_object& object, bubble_stack& stack);
    bool fill_ready(const game_object& object, bubble_stack& stack);
    void fill_buttons(const game_object& object, bubble_stack& stack, bool can_put);
    std::optional<conveyor::contract_product> find_shown(const game_object& object, queue_contract_state state) const;

    event_factory_bubble_style m_style;
};

} // namespace city::event_parts
