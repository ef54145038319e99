#pragma once

#include "engine/quests/event_controllers.h"
#include "engine/ui/dialog.h"

namespace city {

/// The goals of a build-in-time event, its countdown, and the building that reaching them all gives.
class build_in_time_dlg final : public dialog, public build_in_time_dlg_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;

    void fill_reward(const object_info& reward) const;
    void fill_row(int index, const widget& cell) const;
    void fill_row_button(const widget& button, const event_progress_item& item) const;

    void on_proceed_button_action() const;
    void on_close_button_action() override;
    void take_reward() const;
};

} // namespace city
