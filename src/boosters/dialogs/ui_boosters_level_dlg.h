#pragma once

#include "boosters/boosters_dlg_params.h"
#include "engine/boosters/booster_config.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace city::boosters {

class boosters_manager;

/// Sells the acceleration levels of one booster item: the next one from the list, or the maximum at once.
class ui_boosters_level_dlg final : public dialog, public boosters_level_dlg_params {
    static constexpr millis countdown_period = 300;

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    /// Both raise an error when there is nothing to sell.
    void read_item();
    void read_levels();
    void read_event_time();

    // A level is known by its position in the item's whole list, which is how the command reads it.
    const booster_level& level_at(int position) const;
    double acceleration() const;
    std::string level_description(int position) const;
    std::string product_name(int position) const;

    void fill_buy_max_button();
    void fill_row(int index, const widget& cell);
    /// Asks the purchase's rules of every level, once a redraw: a level is offered where they take it, or would once
    /// the player has the money, which a tap then sends him to the shop for.
    void review_levels();
    bool is_offered(int position) const;
    void update_dialog();
    void show_maximum_reached() const;

    void confirm_buy_max(int position);
    void buy(int position);
    void send_purchase(int position);

    void update_countdown();
    bool has_event_ended(millis tick) const;

    const boosters_manager* m_manager = nullptr;
    const object_info* m_info = nullptr;
    const booster_item* m_item = nullptr;
    const booster_config* m_config = nullptr; ///< The type may have none.
    std::vector<int> m_plain_levels;
    std::optional<int> m_force_level;
    std::vector<bool> m_offered; ///< By position, as the rules last answered.
    double m_maximum = 0;

    std::optional<std::int64_t> m_event_time; ///< Seconds left when the window opened.
    std::optional<millis> m_first_tick;
    tick_throttle m_countdown_updates{countdown_period};
    bool m_is_running = false;
};

} // namespace city::boosters
