#pragma once

#include "competitions/competition_data.h"
#include "engine/ui/dialog.h"
#include "military/competition/military_competition_util.h"
#include "military/competition/military_raiting_up_dlg_params.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::military {

/// After an order that gained places: the player's points count up, and the own plate flies over the one just passed.
class military_raiting_up_dlg final : public dialog, public military_raiting_up_dlg_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    void fill_plate(const widget& plate, const competitions::top_list_row& row);
    void set_levels_to_dlg(std::string_view own_place, std::string_view other_place) const;
    void show_levels_in_dlg(bool shown) const;
    void show_own_points(amount points) const;
    void run_points(amount new_points);

    void start_fly_animation() const;
    animator own_plate_flight() const;
    animator other_plate_descent() const;

    widget m_own_plate;
    widget m_other_plate;
    military_competition_util::rank_chevrons m_chevrons;
    int m_place = 0;
    std::string m_other_uid;
    std::optional<amount> m_new_points; ///< While the count runs.
    std::optional<millis> m_start_tick;
};

} // namespace city::military
