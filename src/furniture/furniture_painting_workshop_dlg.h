#pragma once

#include "engine/scene/page.h"
#include "engine/ui/dialog.h"
#include "engine/ui/progress.h"
#include "furniture/furniture_scripting_common.h"
#include "support/throttle.h"

namespace city::furniture {

/// The painting workshop's window, inside its building window: the items of both workshops, the set, and one button
/// that prepares the set, speeds up its sale or sells it. It follows the workshop's engine state, and reads the
/// object, the storage and the configuration anew at each refresh.
class furniture_painting_workshop_dlg final : public page {
private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_page() override;
    void on_timer(millis tick) override;
    void on_destroy() override;

    void on_init_dialog();
    void on_post_init_dialog();
    void create_cells();
    void update_data();
    void read_state(const game_object& object);
    void fill_cells() const;
    void fill_cell(const widget& cell, int workshop) const;
    void fill_prepare_widget(const game_object& object);
    void fill_warning() const;
    void fill_ready(const object_info& contract);
    void fill_selling(const game_object& object);
    void fill_sold();
    void start_progress(const object_info& contract);
    void tick_step();
    void refresh_force_label() const;
    void refresh_if_state_changed();

    void put_contract();
    void on_force_button_pressed();
    void send_force_command();
    void pick_contract();

    widget action_button() const { return child("prepare_button"); }

    const object_info* m_target = nullptr;
    std::vector<const object_info*> m_items;
    furniture_painting_workshop_state m_state = not_all_items_build;
    std::optional<vorn_object_state> m_engine_state;
    second_countdown m_countdown;
    widget m_timer_label;
    widget m_force_label;
    progress_widget m_progress;
    std::vector<widget> m_cells;
};

} // namespace city::furniture
