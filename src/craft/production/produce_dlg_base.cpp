/*
 * Runs the production dialog for one building and leaves the drawing of the contract cells to the
 * derived classes. A recipe that is dropped goes through start_contract, which checks the target,
 * the free slots and the materials, then puts the contract or opens the window that sells what is
 * missing. Slots are read from the game anew at each use. Commands are sent with guarded callbacks
 * and followed by take_own_change, so that follow_slots redraws only for changes that came from
 * elsewhere.
 */
#include "craft/production/produce_dlg_base.h"

#include "craft/craft_utils.h"
#include "craft/factories/craft_buy_material_dlg_params.h"
#include "craft/factories/craft_contract_utils.h"
#include "craft/factories/craft_objects_commands.h"
#include "craft/production/contract_cell.h"
#include "engine/craft/craft_info.h"
#include "engine/craft/craft_object_base.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/progress.h"
#include "support/containers.h"

namespace city::craft {
namespace {

// An unknown contract type gives an empty result, which callers read as nothing missing.
missing_materials get_missing_material(std::string_view contract_type)
{
    const object_info* recipe = find_info(contract_type);
    if (!recipe)
        return {};
    return find_missing_materials(check_drop_rolls_all_rewards(recipe->get_drop_action_rolls("put_craft")));
}

// Both callbacks are called without a test, so both must be set.
callback in_turn(callback first, callback second)
{
    return [first = std::move(first), second = std::move(second)] {
        first();
        second();
    };
}

} // namespace

produce_dlg_base::produce_dlg_base(
    production_stage& stage, const game_object& object, std::unique_ptr<base_info_bubble> info_bubble)
    : m_stage(stage), m_object(object.id()), m_building(object.info()), m_recipes(stage, m_building),
      m_craft_info_bubble(std::move(info_bubble)), m_craft_upgrade_bubble(stage.dialog, m_object)
{
    // Gives the first drawing a moment to price its labels at, before any timer step has come.
    m_stepped_at = game().get_server_time_msec();
}

void produce_dlg_base::step_timer()
{
    m_stepped_at = game().get_server_time_msec();
    timer_update();
}

void produce_dlg_base::init()
{
    set_headline();
    create_contract_slots();
    // Records what the call below is about to draw, so follow_slots stays quiet until the slots
    // really change.
    m_drawn = take_slots_picture();
    update_active_contract();
}

void produce_dlg_base::follow_slots()
{
    if (slots_picture now = take_slots_picture(); now != m_drawn) {
        m_drawn = std::move(now);
        update_active_contract();
    }
}

produce_dlg_base::slots_picture produce_dlg_base::take_slots_picture() const
{
    slots_picture picture;
    const game_object* object = current_object();
    if (!object)
        return picture;
    const millis now = game().get_server_time_msec();
    // Only a contract in work shows its end: the time of a free or a finished slot runs on unseen.
    for (const craft_slot& slot : slots_of(*object).get_craft_slots()) {
        // The end is stored rather than the time left, because the time left changes at every look
        // and would force a redraw each time. At 1000 with 500 left the end is 1500, and at 1200
        // with 300 left it is still 1500.
        const millis end = slot.state() == queue_contract_state::work ? now + slot.time_left() : 0;
        picture.first.emplace_back(slot.contract_id, slot.worker_id, end, slot.process_length);
    }
    picture.second = slots_of(*object).slots_count;
    return picture;
}

// Asking also tidies up: once the cell is another widget, the slot is no longer ready or the bar
// has finished, the entry is erased and later calls answer false until the next force.
bool produce_dlg_base::runs_forced_bar_out(int idx, const widget& cell)
{
    const auto kept = m_forced_cells.find(idx);
    if (kept == m_forced_cells.end())
        return false;
    const craft_slot* slot = find_slot(idx);
    // A force taken back leaves the slot at work, and the bar's end has redrawn the cell: it is drawn as it stands.
    if (kept->second == cell && slot && slot->state() == queue_contract_state::ready &&
        !progress_widget(cell.child("progress_widget")).is_animation_finished())
        return true;
    m_forced_cells.erase(kept);
    return false;
}

void produce_dlg_base::end()
{
    // The life ends before anything is taken down, so a guarded answer that comes during or after
    // the steps below no longer reaches the dialog.
    m_life.end();
    m_stage.available_tap_area_vector.clear();
    // The call is virtual and reaches the rows of the derived class, so end has to run while the
    // derived object still exists.
    remove_build_widget();
    hide_bubble();
    m_stage.tools.clear_apply_widgets();
    m_stage.tools.clear_open_contract_slots();
}

void produce_dlg_base::on_level_changed()
{
    const shown_bubbles shown = bubbles();
    // Only the recipes are removed here. The virtual remove_build_widget would also take down the
    // contract rows, which this method does not build again.
    m_recipes.remove();
    hide_bubble();
    create_contract_slots();
    set_headline();
    show_again(shown);
}

void produce_dlg_base::set_headline()
{
    m_stage.dialog.child("object_caption").set_caption(m_building.description);
}

void produce_dlg_base::remove_build_widget()
{
    m_recipes.remove();
}

void produce_dlg_base::create_contract_slots()
{
    // The callbacks hold a bare this and have no guard. The preview one is virtual, so it ends in
    // the factory's or the shop's own drawing.
    m_stage.tools.initialize(m_stage.dialog, m_recipes.create(), m_stage.config, m_stage.dialog.child("apply_widget"),
        {std::bind_front(&produce_dlg_base::start_contract, this),
            std::bind_front(&produce_dlg_base::show_preview_widget, this)});
}

void produce_dlg_base::show_slot_info_bubble(const contract_slot& slot) const
{
    m_craft_info_bubble->show_slot_info_bubble(slot, m_recipes.conveyor_contracts());
}

void produce_dlg_base::hide_bubble() const
{
    m_craft_info_bubble->hide();
    m_craft_upgrade_bubble.hide();
}

produce_dlg_base::shown_bubbles produce_dlg_base::bubbles() const
{
    return {m_craft_info_bubble->shown_slot(), m_craft_upgrade_bubble.is_showing()};
}

void produce_dlg_base::show_again(const shown_bubbles& shown)
{
    // A recipe that was held down may have no slot in the new set; its bubble then stays hidden.
    if (const contract_slot* held = shown.held_slot ? m_stage.tools.find_open_contract_slot(*shown.held_slot) : nullptr)
        show_slot_info_bubble(*held);
    if (shown.is_upgrade_open)
        open_upgrade_bubble();
}

game_object* produce_dlg_base::current_object() const
{
    // Found by id on each call, so no pointer to a removed building is kept. An object that is no
    // longer a craft object also counts as gone.
    game_object* object = find_object(m_object);
    return object && is_craft_object(*object) ? object : nullptr;
}

std::span<const craft_slot> produce_dlg_base::active_contracts() const
{
    const game_object* object = current_object();
    return object ? slots_of(*object).get_craft_slots() : std::span<const craft_slot>();
}

const craft_slot* produce_dlg_base::find_slot(int idx) const
{
    const std::span slots = active_contracts();
    return element_at(slots, idx);
}

std::optional<int> produce_dlg_base::get_first_free_active_contract_slot_idx() const
{
    const std::span slots = active_contracts();
    // Free means without a contract, so a slot with finished goods still counts as taken. With
    // slot 0 in work and slots 1 and 2 empty, the result is 1.
    const auto free = std::ranges::find(slots, nullptr, &craft_slot::contract);
    return free == slots.end() ? std::nullopt : std::optional(static_cast<int>(free - slots.begin()));
}

callback produce_dlg_base::redraw_later(std::optional<int> idx)
{
    return guard([this, idx] { update_active_contract(idx); });
}

void produce_dlg_base::update_active_contract_slot(const widget& cell, const craft_slot& slot, int idx)
{
    // Returns before any drag tool is touched, so a cell with a forced bar keeps both its look and
    // its registrations.
    if (runs_forced_bar_out(idx, cell))
        return;
    // Past every recipe of the building, so that those which a new level reveals do not take the cells' numbers.
    const int picture_idx = count_of(m_building.facet<craft_object_info>().craft_contracts) + 1 + idx;
    const widget apply_widget = cell.child(contract_cell::apply_widget_tag(cell));
    // The old picture goes first in every case: a slot that has become empty must not stay
    // registered as one, and a filled slot is added again below. In a building with 12 recipes,
    // slot 0 has the number 13 and slot 2 has 15.
    m_stage.tools.remove_open_contract_slot(picture_idx);
    contract_cell(*this, cell, idx).show(slot);

    const object_info* contract = slot.contract();
    // A cell is either a drop target or a picture, never both: a free one is offered for drops and
    // a filled one is withdrawn from them.
    if (!contract)
        return m_stage.tools.add_apply_widget(apply_widget, idx);
    m_stage.tools.remove_apply_widget(apply_widget);
    m_stage.tools.add_open_contract_slot({
        .idx = picture_idx,
        .contract_type = contract->type_name,
        .texture = contract->shop_image_path,
        .widget = cell.child("drag_widget"),
        .widget_parent = cell.child("drag_widget_parent"),
    });
}

bool produce_dlg_base::start_contract(const contract_slot& item, drag_tools::drop_target idx)
{
    // The drag that brought the offer up goes on beneath it.
    if (m_buy_material_dlg) {
        hide_preview_widget();
        return false;
    }
    // Until the server has answered, a cell that a put has just taken still looks free: the drop has been made.
    if (const craft_slot* target = idx ? find_slot(*idx) : nullptr; idx && (!target || target->contract()))
        return false;
    const std::optional<int> first_free = get_first_free_active_contract_slot_idx();
    // A target that passed the test above is itself free, so this refusal is met only by a drop
    // without a target.
    if (!first_free) {
        craft_utils::show_refusal_tooltip(get_tooltip_message());
        return false;
    }
    // Checked after the slots, so the purchase window opens only when there is a place for the
    // contract.
    if (const missing_materials missing = get_missing_material(item.contract_type); !missing.empty()) {
        show_craft_buy_material_dlg(item.contract_type, missing);
        hide_preview_widget();
        return false;
    }
    return try_put_contract(item.contract_type, idx.value_or(*first_free));
}

// Expects the index of a slot just found free. That also means that the building is still there,
// as current_object() is dereferenced without a test. The 0 passed to the command stands where the
// purchase window passes the price of missing materials; here nothing is missing.
bool produce_dlg_base::try_put_contract(const std::string& contract_type, int idx)
{
    if (!craft_contract_utils::tutorial_allows(find_info(contract_type), idx))
        return false;
    // Refused, the cell is drawn again as it stands, so that the dropped picture does not stay on it.
    craft_objects_commands::craft_put_contract(*current_object(), idx, contract_type, 0,
        {.complete_callback = in_turn(m_stage.on_contract_put, redraw_later(idx)),
            .error_callback = redraw_later(idx)});
    // Taken after the command, so that the picture already includes the contract just put.
    take_own_change();
    return true;
}

void produce_dlg_base::show_craft_buy_material_dlg(const std::string& contract_type, const missing_materials& missing)
{
    // The put carries the price of what is missing when it goes, and the command takes no other: the window binds it
    // to the price shown, and one that has fallen since is paid as it stands.
    const auto price_now = [contract_type] { return price_of(get_missing_material(contract_type)); };
    // The window can outlast the dialog, so life is tested before this is used at all. The free
    // slot is searched for again, since slots may have filled while the window was open; with none
    // left the offer gets its error callback and no command is sent.
    auto buy_and_put = [this, life = m_life.watch(), contract_type, price_now](const buy_material_callbacks& offer) {
        const std::optional<int> idx = life.expired() ? std::nullopt : get_first_free_active_contract_slot_idx();
        if (!idx)
            return offer.error_callback();
        craft_objects_commands::craft_put_contract(*current_object(), *idx, contract_type, price_now(),
            {in_turn(redraw_later(), offer.complete_callback), in_turn(redraw_later(), offer.error_callback)});
        take_own_change();
    };
    // This callback and price_now hold only the contract type, so they work without the dialog and
    // need no check of its life.
    const auto missing_now = [contract_type] { return get_missing_material(contract_type); };
    // The window is kept because start_contract turns drops away for as long as it is there.
    m_buy_material_dlg = show_dialog(craft_buy_material_dlg_name,
        craft_buy_material_dlg_params{missing, price_of(missing), buy_and_put, price_now, missing_now});
}

std::string produce_dlg_base::get_tooltip_message() const
{
    // One finished contract is enough for this hint, since collecting it frees a place, whereas a
    // line with all slots in work can only be waited for.
    if (std::ranges::count(active_contracts(), queue_contract_state::ready, &craft_slot::state) > 0)
        return tr("*CraftTakeReadyContract", "Collect finished goods");
    return tr("*CraftConveyorFull", "The production line is full");
}

} // namespace city::craft
