#pragma once

#include "engine/announcements/cross_promo.h"
#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"

#include <optional>
#include <string_view>

namespace city::announcements {

constexpr std::string_view cross_promo_rewards_dlg_name = "cross_promo_rewards_dlg";

struct cross_promo_rewards_params {
    std::optional<city::cross_promo_controller> cross_promo_controller;
};

/// The result of one offer: for one of the game's own its rewards, which are taken and fly into the storage when the
/// window ends; for another application's a report that it is complete, with the way back to it.
class cross_promo_rewards_dlg final : public dialog, public cross_promo_rewards_params {
private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void end_dialog() override;

    void create_reward_dialog_elements(const cross_promo_offer& offer);
    void create_complete_dialog_elements(const cross_promo_offer& offer);
    void fill_cell(std::string_view tag, const cross_promo_reward& reward);
    void on_accept_button_action();

    const cross_promo_offer* offer() const;

    flying_rewards m_rewards;
    reward_flight m_flight{*this, {.close_window = false}};
};

} // namespace city::announcements
