#pragma once

#include "engine/quests/quest.h"

#include <optional>
#include <string_view>

namespace city {

/// A quest that names one of these as its "reward_window" shows it when it is completed.
constexpr std::string_view competition_place_reward_dlg_name = "competition_place_reward_dlg";
constexpr std::string_view competition_progress_reward_dlg_name = "competition_progress_reward_dlg";

/// Carries out the player's choice in a reward window. Both take the reward, if it is still waiting.
class competition_reward_controller {
public:
    explicit competition_reward_controller(const vorn_quest& quest) : m_quest(&quest) {}

    void on_share_button_pressed() const;
    void on_skip_button_pressed() const;

private:
    const vorn_quest* m_quest;
};

struct competition_reward_dlg_params {
    const vorn_quest* m_quest = nullptr;
    std::optional<competition_reward_controller> m_controller;
};

/// Completes the quest when it is ready, and does nothing otherwise.
void take_quest_reward(const vorn_quest& quest);
/// Posts the request that the quest names; false when there is none.
bool share_quest(const vorn_quest& quest);

void register_competition_reward_windows();

} // namespace city
