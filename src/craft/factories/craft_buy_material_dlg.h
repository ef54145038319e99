#pragma once

#include "craft/factories/craft_buy_material_dlg_params.h"
#include "engine/ui/dialog.h"

namespace city::craft {

/// Offers the materials that an action lacks for tarvbucks. The opener supplies the list, the price and the action.
class craft_buy_material_dlg final : public dialog, public craft_buy_material_dlg_params {
private:
    dialog_init_arg get_dialog_init_arg() override { return {.use_anchor_point = false}; }
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;

    void fill_material_list();
    widget create_cell(const widget& list, int index, const rectangle& rect) const;
    void fit_to_width() const;
    void show_price() const;
    void confirm();
    void run_action();

    bool m_is_waiting_for_opener = false;
    rectangle m_layout_cell; ///< The list as the layout has it, one cell wide.
    double m_layout_width = 0;
};

} // namespace city::craft
