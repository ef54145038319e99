/*
 * Draws a factory's contract slots as one row, where the cell number is also the slot number. The
 * first update builds the row, whose delegate makes the cells through create_cell; later updates
 * go over the existing cells with init_cell. init_cell also keeps the map of free cells, from
 * which the preview picks the place for a dragged recipe.
 */
#include "craft/production/produce_dlg_factory.h"

#include "craft/production/contract_cell.h"
#include "craft/production/production_utils.h"
#include "engine/quests/tutorial.h"
#include "support/containers.h"

namespace city::craft {

produce_dlg_factory::produce_dlg_factory(production_stage& stage, const game_object& factory)
    : produce_dlg_base(stage, factory, std::make_unique<factory_info_bubble>(stage.dialog, factory.info()))
{
}

void produce_dlg_factory::update_active_contract(std::optional<int> idx)
{
    if (idx)
        return init_cell(*idx, m_active_contract_spinboard.cell(*idx));

    // On the first draw update_content has the delegate create and fill the cells, so the loop
    // below is not needed.
    if (!m_active_contract_spinboard) {
        build_row();
        m_active_contract_spinboard.update_content();
        return;
    }
    // Cell by cell, so that one which runs a forced bar out goes on with it.
    for (int cell = 0; cell < m_active_contract_spinboard.cell_count(); ++cell)
        init_cell(cell, m_active_contract_spinboard.cell(cell));
}

/// The row grows from the layout's size to both sides.
void produce_dlg_factory::build_row()
{
    // The number is copied into the delegate, so the row keeps this many cells until it is removed
    // and built again.
    const int count = count_of(active_contracts());
    const list_widget row(m_stage.dialog.child("active_contract_spinboard"));
    // Back to the layout's area first; otherwise a row widened by an earlier build would grow from
    // its widened size.
    row.set_rect(m_stage.dialog.child("active_contract_spinboard_init_area").rect());

    const double growth = extra_row_width(row, count);
    // With a growth of 40 the row becomes 40 wider and moves 20 to the left, so its centre stays
    // in place.
    row.set_width(row.rect().width + growth).move_by({-growth / 2, 0});
    row.set_delegate({[count] { return count; }, std::bind_front(&produce_dlg_factory::create_cell, this)})
        .set_visible_count(count);
    m_active_contract_spinboard = row;
}

widget produce_dlg_factory::create_cell(const widget& row, int idx, const rectangle& rect)
{
    const widget cell = contract_cell::create(row, rect, idx);
    init_cell(idx, cell);
    m_stage.available_tap_area_vector.add(cell);
    return cell;
}

void produce_dlg_factory::init_cell(int idx, const widget& cell)
{
    const craft_slot* slot = find_slot(idx);
    if (!slot || !cell)
        return;
    update_active_contract_slot(cell, *slot, idx);
    if (slot->contract())
        m_preview_widgets.erase(idx);
    else
        m_preview_widgets[idx] = cell;
}

void produce_dlg_factory::timer_update() const
{
    for (int idx = 0; idx < m_active_contract_spinboard.cell_count(); ++idx)
        contract_cell::refresh(m_active_contract_spinboard.cell(idx), find_slot(idx));
}

int produce_dlg_factory::extra_row_cells() const
{
    // A row shorter than the layout counts as having no extra cells, not a negative number.
    return std::max(
        m_active_contract_spinboard.cell_count() - craft_dialog_cfg::init_active_contract_spinboard_cell_quantity, 0);
}

void produce_dlg_factory::remove_build_widget()
{
    produce_dlg_base::remove_build_widget();
    // The member is emptied before the list is cleared, so the next full update finds no row and
    // builds a new one.
    std::exchange(m_active_contract_spinboard, {}).set_delegate({}).update_content();
}

void produce_dlg_factory::show_preview_widget(const contract_slot* item, drag_tools::drop_target idx) const
{
    if (is_tutorial_mode())
        return;
    // Clears the last preview, so that a drag from cell to cell leaves the picture in one place
    // only.
    hide_preview_widget();
    if (!item || m_preview_widgets.empty())
        return;

    const std::optional<int> wanted = idx ? idx : get_first_free_active_contract_slot_idx();
    const widget* cell = wanted ? find_in(m_preview_widgets, *wanted) : nullptr;
    // A wanted cell that is not free has no entry, and the free cell with the lowest number is
    // used instead. With 1 and 3 free and the drag over 2, the picture shows in cell 1.
    contract_cell::show_preview(cell ? *cell : m_preview_widgets.begin()->second, &item->texture);
}

void produce_dlg_factory::hide_preview_widget() const
{
    for (const auto& [idx, cell] : m_preview_widgets)
        contract_cell::show_preview(cell, nullptr);
}

} // namespace city::craft
