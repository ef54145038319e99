#pragma once

#include "competitions/competition_data.h"
#include "competitions/competition_dlg_params.h"
#include "engine/ui/dialog.h"

namespace city::competitions::contest {

/// Celebrates places won in the contest's top: the player's card counts its points up and flies over the card of the
/// player overtaken, and both end on their new places.
class factories_competition_rating_up_dlg final : public dialog, public rating_up_dlg_params {
private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    void run_points();
    void pulse_points_background();
    void start_fly_animation();
    void show_places(int user_place, int friend_place);
    void show_level_images(bool visible);
    const top_list_row* row(int position) const;

    competition_slot m_competition_data;
    int m_user_raiting_id = 0;
    int m_friend_raiting_id = 0;
    double m_prev_points = -1;
    double m_new_points = -1;
    millis m_start_tick = 0; ///< 0 armed, -1 finished.
    millis m_changing_time = 500;
    widget m_user_card;
    widget m_friend_card;
};

} // namespace city::competitions::contest
