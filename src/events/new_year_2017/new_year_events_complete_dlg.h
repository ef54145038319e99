#pragma once

#include "engine/new_year_2017/events_complete.h"
#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"

namespace city {
class engine;
struct object_info;
} // namespace city

namespace city::new_year_2017 {

/// The end of the New Year events: the final reward, a share button, and the reward's flight into the storage, which
/// the window waits for before it closes.
class new_year_events_complete_dlg final : public dialog, public new_year_events_complete_params {
private:
    void on_init_dialog() override;
    bool on_end_dialog() override { return !m_flight.fly(rewards()); }

    flying_rewards rewards() const;
    void close_window() const;
    void on_share_pressed();

    const object_info* m_reward = nullptr;
    reward_flight m_flight{*this, {.close_window = true, .disable_dialog = true}};
};

void register_new_year_events_complete(engine& host);

} // namespace city::new_year_2017
