#pragma once

#include "engine/ui/barn_animation.h"

#include <optional>
#include <string>
#include <vector>

namespace city {

class view_module;

/// A reward's picture, and where on the screen it takes off.
struct flying_reward {
    flying_reward(std::string type_name, const rectangle& from);
    /// A widget that is missing, such as a cell that was never built, gives no starting place.
    flying_reward(std::string type_name, const widget& from);

    std::string type_name;
    std::optional<rectangle> from;
};

using flying_rewards = std::vector<flying_reward>;

/// How a reward window ends: its pictures fly into the storage, and closing waits for that. The window owns one:
///
///     reward_flight m_flight{*this, {.disable_dialog = true}};
///
///     void on_ok_button() { m_flight.fly_or_close(rewards()); }
///     bool on_end_dialog() override { return !m_flight.fly(rewards()); }
///
/// Each request answers whether a flight runs, and a request during a flight starts no second one.
class reward_flight {
public:
    explicit reward_flight(const view_module& owner, barn_animator_params params = {});

    bool is_running() const { return m_animator.animation_started(); }

    /// Nothing flies unless every reward has a starting place.
    bool fly(const flying_rewards& rewards);
    /// Entry n takes off from the window's `award_widget_tag(n)`.
    bool fly_tagged(const std::vector<std::string>& type_names);

    /// With nothing to fly these end the window at once.
    bool fly_or_close(const flying_rewards& rewards);
    bool fly_tagged_or_close(const std::vector<std::string>& type_names);

    /// For a window that stays open: one more flight, whether or not others run. True when it started.
    bool fly_alongside(const flying_rewards& rewards);

    barn_animator_params params; ///< For the flights that start from now on.

private:
    bool close_unless(bool is_flying) const;

    const view_module& m_owner;
    city_barn_animation_impl m_animator;
};

/// The tag that a window gives the picture of its reward at that index, from 0.
std::string award_widget_tag(int index);

} // namespace city
