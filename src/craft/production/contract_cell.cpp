/*
 * Draws a production slot into its cell as free, in work or ready, and wires the buttons that suit
 * that state. show starts by hiding the parts of every look, so one widget can pass through all
 * the states. While a contract is in work, refresh keeps its time and price current, and the end
 * of the progress animation makes the owner update the cell. A ready cell's buttons lead to pick,
 * which sends the command and has the cell redrawn through the owner.
 */
#include "craft/production/contract_cell.h"

#include "core/city_utils.h"
#include "core/ui_utils.h"
#include "craft/craft_tutorial_quests.h"
#include "craft/factories/craft_objects_commands.h"
#include "craft/production/force_contract_logic.h"
#include "craft/production/produce_dlg_base.h"
#include "craft/production/production_utils.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"

namespace city::craft {
namespace {

/// The progress is below 0 while the contract waits for its worker.
void show_time(const widget& cell, const craft_slot& slot)
{
    // With a process length of 60000 and 45000 left, the progress stands at 15000; with 70000 left
    // it is -10000.
    cell.child("timer_label").show().set_time(to_seconds(slot.time_left()));
    progress_widget(cell.child("progress_widget"))
        .set_all_progress_time(slot.process_length)
        .set_current_progress_time(slot.process_length - slot.time_left());
}

} // namespace

widget contract_cell::create(const widget& parent, const rectangle& rect, int number)
{
    const widget cell = parent.create_child("craft_active_contract_cell", rect);
    cell.set_tag(fmt::format("active_contract_cell_{}", number));
    // Derived from the cell's own tag, so that tag has to be set first: number 3 gives
    // active_contract_cell_3_apply_widget.
    cell.child("apply_widget").set_tag(apply_widget_tag(cell));
    return cell;
}

void contract_cell::show_preview(const widget& cell, const std::string* texture)
{
    // The label and the picture exclude each other. Without a texture the picture is hidden but
    // keeps its last texture name.
    cell.child("empty_slot_label").set_visible(!texture);
    const widget preview = cell.child("preview_contract_texture").set_visible(texture != nullptr);
    if (texture)
        preview.set_texture_name(*texture);
}

void contract_cell::refresh(const widget& cell, const craft_slot* slot)
{
    // A free or ready slot has no running time, so its cell stays as show drew it.
    if (!slot || slot->state() != queue_contract_state::work)
        return;
    show_time(cell, *slot);
    update_force_button_label(*slot, cell);
}

void contract_cell::show(const craft_slot& slot) const
{
    hide_children(m_cell,
        {"empty_slot", "empty_slot_label", "full_slot", "status_bg", "timer_label", "status_label",
            "active_contract_button", "active_contract_button_label", "active_contract_force_button_label",
            "complete_progress", "preview_contract_texture", "all_slot_button"});
    if (!slot.contract())
        return show_children(m_cell, {"empty_slot", "empty_slot_label"});

    show_children(m_cell, {"full_slot", "status_bg", "active_contract_button"});
    for (const auto tag : {"contract_texture", "drag_widget_texture"})
        ui_utils::set_picture(m_cell.child(tag), get_produce_material_image_medium(*slot.contract()));
    // Any state of a filled slot other than work is drawn as ready.
    if (slot.state() == queue_contract_state::work)
        show_work(slot);
    else
        show_ready();
}

void contract_cell::show_work(const craft_slot& slot) const
{
    show_time(m_cell, slot);
    // The callback holds the owner and a copy of the index, not this handle, which may be gone
    // long before the contract finishes.
    progress_widget(m_cell.child("progress_widget"))
        .set_sectors_count(craft_dialog_cfg::progress_widget_sectors_count)
        .set_finish_callback(m_owner.guard([&owner = m_owner, idx = m_idx] {
            owner.update_active_contract(idx);
            if (is_tutorial_mode())
                city_utils::fire_event(tutorial_force_event);
        }))
        .start_animation();

    const auto force = force_contract_logic::choose(m_owner, m_cell, m_idx, *slot.contract());
    force->show_batton_label();
    // The action shares the choice made above, so a press carries out the same way of hurrying
    // that the label announces.
    m_cell.child("active_contract_button").set_action([force] { force->try_force(); });
}

void contract_cell::show_ready() const
{
    m_cell.child("complete_progress").show();
    m_cell.child("status_label").show().set_caption(tr("*CraftFactoryContractReady", "Ready"));
    m_cell.child("active_contract_button_label").show().set_caption(tr("*CraftFactoryContractTake", "Take"));
    // Copies the whole handle into each action, because the one that drew the cell need not live
    // until the press.
    for (const auto tag : {"active_contract_button", "all_slot_button"})
        m_cell.child(tag).show().set_action([*this] { pick(); });
}

void contract_cell::pick() const
{
    // The slot may have disappeared between the drawing and the press.
    if (!m_owner.find_slot(m_idx))
        return;
    const callback redraw = m_owner.redraw_later(m_idx);
    // Refused for a full shed, it can be tried again.
    if (!craft_objects_commands::craft_pick_contract(*m_owner.current_object(), m_idx, {redraw, redraw}))
        return;
    m_owner.take_own_change();
    // Reached once the command was accepted here: without actions, a second press cannot send the
    // same pick again before a redraw wires the buttons anew.
    for (const auto tag : {"active_contract_button", "all_slot_button"})
        m_cell.child(tag).set_action({});
}

} // namespace city::craft
