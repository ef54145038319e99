#pragma once

#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city::competitions::research {

constexpr std::string_view clover_dlg_name = "clover_dlg";

struct clover_dlg_params {
    /// Called after a completed purchase, before the window closes.
    callback update_clover;
};

/// Sells the clover of luck of the running research competition for tarvbucks.
class clover_dlg final : public dialog, public clover_dlg_params {
    static constexpr millis check_period = 300;

    void on_init_dialog() override;
    void on_timer(millis tick) override;

    void on_buy_tap();
    void buy_clover();
    void refresh_button() const;
    std::int64_t get_competition_remaining_time() const;

    bool m_is_buy_in_process = false;
    std::string m_active_mechanic;
    vorn_quest_id m_competition_quest = 0; ///< 0 until read.
    amount m_price = 0;
    tick_counter m_checks{check_period};
};

} // namespace city::competitions::research
