#pragma once

#include "engine/ui/dialog.h"
#include "furniture/furniture_scripting_common.h"
#include "ui_common/conveyor/assembly_page.h"

#include <vector>

namespace city::furniture {

/// The painting workshop's window, inside its building window: the items of both workshops, the set, and one button
/// that prepares the set, speeds up its sale or sells it. It follows the workshop's engine state, and reads the
/// object, the storage and the configuration anew at each refresh.
class furniture_painting_workshop_dlg final : public conveyor::assembly_page {
public:
    furniture_painting_workshop_dlg() : assembly_page("prepare_button") {}

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_page() override;
    void on_timer(millis tick) override;
    void on_destroy() override;

    void on_init_dialog();
    void on_post_init_dialog();
    void update_data() override;
    void read_state(const game_object& object);
    void fill_cells() const;
    void fill_cell(const widget& cell, int workshop) const;
    void fill_prepare_widget(const game_object& object);
    void fill_warning() const;
    void fill_ready(const object_info& contract);
    void fill_selling(const game_object& object);
    void fill_sold();
    void tick_step();
    void refresh_force_label() const;

    void put_contract();
    void on_force_button_pressed();
    void pick_contract();

    const object_info* m_target = nullptr;
    std::vector<const object_info*> m_items;
    furniture_painting_workshop_state m_state = not_all_items_build;
    widget m_timer_label;
    widget m_force_label;
};

} // namespace city::furniture
