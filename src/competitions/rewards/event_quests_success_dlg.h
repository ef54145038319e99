#pragma once

#include "competitions/competition_dlg_params.h"
#include "competitions/rewards/reward_window.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::competitions {

/// Shows the rewards of an event's quests that have just been taken on the player's behalf. It completes nothing.
/// The event's custom options may give it another caption, person and prize.
class event_quests_success_dlg final : public reward_window, public event_quests_success_dlg_params {
    void on_init_dialog() override;
    void on_get_reward() override;
    flying_reward take_off(const shown_reward& reward) const override;

    std::optional<std::string> custom_option(const std::string& name) const;
    void show_person() const;
    void show_prize() const;
    std::string prize_texture(std::string_view event_type) const;
    void show_rewards();

    const vorn_quest* m_event_quest = nullptr;
};

} // namespace city::competitions
