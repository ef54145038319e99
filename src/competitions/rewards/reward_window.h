#pragma once

#include "competitions/rewards/reward_cell.h"
#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_reward_windows.h"
#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace city::competitions {

bool can_share();
/// The texture of the quest's person, at full length and pleased, without the tablet suffix.
std::string congratulating_person(const vorn_quest& quest);
/// The picture that the configuration gives to the key, or else the key itself, for this device.
std::string configured_icon(const competition_config* config, const std::string& key);

/// A congratulation with one button, to take the rewards and tell friends. Whichever way the player leaves, the rewards
/// that the storage shows fly there first.
class reward_window : public dialog {
protected:
    reward_window();

    /// Every item of the quest that has an object info, each with the picture that `image_of` gives.
    void add_rewards(const vorn_quest& quest, std::string (*image_of)(const object_info&));
    /// The cells of `m_rewards`, up to that many.
    list_delegate reward_cells(std::string layout, int most_cells);
    void show_share_caption() const;
    /// The widget of the first tag that the layout has; it must have the last.
    widget first_child(std::initializer_list<std::string> tags) const;

    std::vector<shown_reward> m_rewards;

private:
    virtual void on_get_reward() = 0;
    virtual flying_reward take_off(const shown_reward& reward) const { return {reward.info->type_name, reward.cell}; }

    bool on_end_dialog() final { return !m_flight.fly(stored_rewards()); }
    void on_button_get_reward_and_tell_to_friends_action();
    flying_rewards stored_rewards() const;

    reward_flight m_flight{*this, {.close_window = true, .disable_dialog = true}};
};

/// One that the engine opens for a reward quest: its controller carries out the player's choice.
class quest_reward_window : public reward_window, public competition_reward_dlg_params {
    void on_get_reward() final;
};

} // namespace city::competitions
