#pragma once

#include "engine/spaceport/chain_objects.h"
#include "engine/ui/dialog.h"
#include "spaceport/chain_descriptor.h"
#include "spaceport/launch_result.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::spaceport {

/// What a launch of the chain brought, taken from the rewards that the engine hands over.
struct launch_rewards {
    bool mission_success = false;
    amount launch_coins = 0;             ///< The launch's own, without a mission's coins.
    std::string reward_type = "unlocks"; ///< "coins", an item, or "unlocks" for a mission without a reward.
    amount reward_amount = 0;
    std::vector<std::string> unlocks; ///< Prototypes, then buildings.
    std::vector<std::string> unlocked_missions;
    std::string completed_mission; ///< The last one visited.
};
/// Fires the chain's event for each accomplished mission.
launch_rewards process_rewards(const chain_descriptor& chain, const chain_config& config, const item_amounts& rewards);

/// The end of a launch: its coins and, when it accomplished a mission, the mission's reward or unlock. Its button
/// posts the mission to the wall when sharing is available, flies the rewards into the storage and starts the rocket.
class mission_complete_dlg final : public dialog, public mission_complete_params {
public:
    explicit mission_complete_dlg(const chain_descriptor* chain) : m_chain(*chain) {}

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override;
    void on_show_play_sound() override;

    void fill_launch_reward(const widget& place);
    void full_mission_reward();
    void add_flight(std::string texture, const widget& from);
    void on_share_btn_pressed();
    std::string text(std::string_view key, std::string_view fallback) const;
    std::string log_prefix() const { return "[" + std::string(m_chain.mission_complete_dlg) + "]"; }

    const chain_descriptor& m_chain;
    launch_rewards m_result;
    flying_rewards m_fly;
    launch_result_ending m_ending{*this};
    launch_result_ending::flight_start m_fly_start;
};

} // namespace city::spaceport
