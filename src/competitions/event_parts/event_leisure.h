#pragma once

#include "engine/scene/bubble.h"
#include "engine/scene/scriptable_game_object.h"
#include "support/throttle.h"
#include "ui_common/field_reward_flight.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::event_parts {

/// What sets one event's leisure building apart from the others.
struct event_leisure_style {
    std::string_view bubble;
    std::string_view drop_status = "factories_competition_leisure_drop_status";
    std::string_view tax_status = "status_tax";
};

/// An event's leisure building, which turns dirty after its collection period and is cleaned for the rewards of its
/// clean drop. While that drop can be had, a tap opens its own bubble with a clean button; otherwise a tap cleans it at
/// once and the usual bubble serves.
class event_leisure : public vorn_building_base {
public:
    explicit event_leisure(event_leisure_style style) : m_style(style) {}

    bool is_need_reload_status_texture() override { return true; }
    vorn_action get_auto_action() override;
    /// While the drop can be had, a tap on a building to be cleaned opens its bubble.
    vorn_action get_default_action(vorn_action_params* params) override;
    bool can_clean(vorn_object_state state) override;
    std::optional<object_next_state> get_object_next_state(vorn_object_state state) override;
    std::string get_status_image_path_impl(int subobject) override;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    void set_rewards_after_roll(const item_amounts& rewards) override { m_rewards_after_roll = rewards; }
    callback get_clean_action_succes_callback() override;

protected:
    /// Whether the clean drop can be had now.
    virtual bool is_drop_available();
    /// The rewards of the clean that has succeeded, over the building and into the storage.
    virtual void action_clean_callback();

private:
    event_leisure_style m_style;
    item_amounts m_rewards_after_roll;
    field_reward_flight m_flight;
};

/// The bubble of a leisure building whose drop can be had: its name, the countdown while it rests, the clean button
/// with the drop hint, and the upgrade button of a type that has a next stage.
class event_leisure_bubble final : public bubble {
public:
    /// With `countdown_needs_rest_period`, a waiting building counts down only when its type has a rest period.
    explicit event_leisure_bubble(std::string_view layout, bool countdown_needs_rest_period = false)
        : m_layout(layout), m_countdown_needs_rest_period(countdown_needs_rest_period)
    {
    }

private:
    void set_content() override;
    void on_timer(millis tick) override;

    std::string_view m_layout;
    bool m_countdown_needs_rest_period;
    second_countdown m_countdown;
    bool m_counts_down = false;
};

} // namespace city::event_parts
