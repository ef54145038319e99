#pragma once

#include "craft/production/produce_dlg_base.h"
#include "engine/ui/list.h"

#include <map>
#include <optional>

namespace city::craft {

/// A factory shows its contract slots side by side, a cell for each.
class produce_dlg_factory final : public produce_dlg_base {
public:
    produce_dlg_factory(production_stage& stage, const game_object& factory);

private:
    void update_active_contract(std::optional<int> idx) override;
    void timer_update() const override;
    int extra_row_cells() const override;
    void remove_build_widget() override;
    void show_preview_widget(const contract_slot* item, drag_tools::drop_target idx) const override;
    void hide_preview_widget() const override;

    void build_row();
    widget create_cell(const widget& row, int idx, const rectangle& rect);
    void init_cell(int idx, const widget& cell);

    list_widget m_active_contract_spinboard;
    std::map<int, widget> m_preview_widgets; ///< The free cells, by slot.
};

} // namespace city::craft
