#pragma once

#include "engine/announcements/cross_promo.h"

#include <string_view>

namespace city::headless {

/// Each report is a line of the transcript: "cross_promo_accept ID", "cross_promo_done ID",
/// "cross_promo_controller post_init ID" and "cross_promo_controller accept ID".
class traced_cross_promo final : public cross_promo_link {
public:
    /// The scenario step "cross_promo_complete_offer" with `id`: the other application reports the offer done.
    static void add_scenario_steps(engine& host);

    void on_offer_accepted(std::string_view offer_id) override;
    void on_offer_done(std::string_view offer_id) override;
    void on_result_window_shown(std::string_view offer_id) override;
    void on_result_accepted(std::string_view offer_id) override;
};

} // namespace city::headless
