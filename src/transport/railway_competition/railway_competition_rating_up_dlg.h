#pragma once

#include "competitions/competition_data.h"
#include "competitions/competition_dlg_params.h"
#include "engine/ui/dialog.h"
#include "transport/railway_competition/race_layout.h"

#include <optional>
#include <string_view>

namespace city::transport {

/// A rise in the railway top: the player's train drives in while its counter counts up, and the place badges of the
/// player and of the player just passed flip to their new places.
class railway_competition_rating_up_dlg final : public dialog, public competitions::rating_up_dlg_params {
public:
    static constexpr std::string_view name = "railway_competition_rating_up_dlg";

private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    widget place_widget(const widget& container, int place, amount rating) const;
    void flip_place(const widget& container, int old_place, int new_place, amount rating) const;
    void set_up_drive(const competitions::top_list_row& own);
    void show_counter(const widget& container, amount count) const;

    amount m_min_points_for_reward = 0;
    double m_number_width = 0;
    std::optional<competitions::top_list_row> m_friend;

    widget m_container;
    double m_drive_clock = 0;
    tick_step m_step;
    bool m_driving = false;
    double m_x = 0;
    double m_finish_x = 0;
    double m_speed = 0;
    double m_counter_speed = 0;
    double m_passengers = 0;
    double m_final_passengers = 0;
};

} // namespace city::transport
