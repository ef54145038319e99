#pragma once

#include "engine/ui/dialog.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class cross_promo_manager;
struct cross_promo_offer;
} // namespace city

namespace city::announcements {

constexpr std::string_view cross_promo_dialog_name = "cross_promo_dialog";

/// An offer's description for the player: the gendered choices made, then the engine's markup.
std::string offer_text(std::string_view description);

/// The game's own offers that are not completed: a countdown each, an accept button and, once accepted, the way to the
/// other application.
class cross_promo_dialog final : public dialog {
private:
    static constexpr millis refresh_interval = 1000;

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void end_dialog() override;

    void update_dialog();
    widget create_cell(const widget& table, int index, const rectangle& rect);
    void update_cell(const widget& cell, const cross_promo_offer& offer);
    void update_cells();
    void on_button_created_action(const cross_promo_offer& offer, const widget& cell);
    void on_button_accepted_action(const cross_promo_offer& offer) const;
    void refresh();

    std::vector<const cross_promo_offer*> m_offers;
    std::map<int, widget> m_timers; ///< By position in `m_offers`.
    std::optional<millis> m_next_refresh;
};

} // namespace city::announcements
