#pragma once

#include "ui_common/reward_flight.h"

namespace city::chain_quest {

/// Flies a claimed goal's rewards out of its cell, each kind to its own place on the HUD. The window stays open.
class goal_reward_flight {
public:
    explicit goal_reward_flight(const view_module& owner);

    /// Nothing starts while an earlier goal's rewards are in the air.
    void show_barn_update_animation(const widget& cell, const item_amounts& rewards);

private:
    reward_flight m_flight;
};

} // namespace city::chain_quest
