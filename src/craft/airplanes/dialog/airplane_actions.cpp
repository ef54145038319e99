/*
 * Handles what the player presses in the airplanes dialog, both on the planes' cells and inside
 * the bubbles opened from them. A press on a plane first passes `is_cell_available_for_clicks`,
 * which turns down animated planes and brings the cell up to date. It then opens a bubble or sends
 * a command through the manager or its model. A bubble carries callbacks with the values it was
 * opened with, so its button comes back here later and has to check them against the model.
 * Success goes on to the animations, and an error rebuilds the dialog.
 */
#include "craft/airplanes/dialog/airplane_actions.h"

#include "core/ui_dialogs.h"
#include "craft/airplanes/airplane_fleet.h"
#include "craft/airplanes/craft_airplane_orders_manager.h"
#include "craft/airplanes/dialog/craft_airplanes_bubbles.h"
#include "craft/airplanes/dialog/craft_airplanes_dlg.h"
#include "craft/airplanes/dialog/craft_airplanes_dlg_config.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"
#include "ui_common/mechanics_info.h"

namespace city::craft {
namespace {

using craft_airplanes_dlg_config::log_prefix;
using bubble_type = airplane_bubble_holder::bubble_type;

constexpr std::string_view info_images_tag = "craft_airplanes";

vector2 get_level_bubble_offset()
{
    return framework().device().is_phone ? vector2(19, 28) : vector2(28, 38);
}

// With `can_be_filled` false this asks for a slot of the item that cannot be filled, which is not
// the opposite of the true case: an order with one slot of each kind answers yes to both, and an
// order without the item answers no to both.
bool has_slot_for(const airplane_order& order, std::string_view item_name, bool can_be_filled)
{
    return std::ranges::any_of(order.slots, [&](const airplane_slot& slot) {
        return slot.item_name == item_name && is_airplane_slot_can_be_filled(slot) == can_be_filled;
    });
}

} // namespace

// `is_bubble_called` is true for a tap on the cell and false for a button inside a bubble. The
// animation test comes first, so that an animated cell is not redrawn under its animation.
// `show_current` stands first in its condition, so the cell is refreshed for both kinds of press,
// though only a tap is refused because of it.
bool airplane_actions::is_cell_available_for_clicks(
    std::string_view caller_name, std::string_view airplane_idx, bool is_bubble_called) const
{
    if (m_animations.is_animated(airplane_idx)) {
        vrblog("general", "{} {} animation's in process, skip", log_prefix, caller_name);
        return false;
    }
    // A tap on the cell was aimed at what the cell showed: when that is no longer so, the cell shows what is, and the
    // next tap acts on what is shown. A bubble's buttons act on what the bubble showed, which they check themselves.
    if (m_dialog.show_current(std::string(airplane_idx)) && is_bubble_called) {
        vrblog("general", "{} {} the plane's order has changed, redrawn", log_prefix, caller_name);
        m_bubbles.close_bubble();
        return false;
    }
    // Busy bubbles turn down a tap, which would open another one, but not the button of a bubble.
    return !is_bubble_called || !m_bubbles.is_busy();
}

// Null is an expected answer, logged here; the callers that place a bubble then go on with an
// empty widget instead of giving up.
const airplane_cell* airplane_actions::find_cell(std::string_view caller_name, std::string_view airplane_idx) const
{
    const airplane_cell* cell = m_dialog.find_cell(airplane_idx);
    if (!cell)
        warnlog("{} {} can't get cell data by idx \"{}\"", log_prefix, caller_name, airplane_idx);
    return cell;
}

rectangle airplane_actions::bg_rect() const
{
    const widget bevel = m_dialog.find_child("bevel");
    return m_bubbles.rect_in_dialog(bevel ? bevel : m_dialog.view());
}

callback airplane_actions::rebuild_on_error() const
{
    return m_dialog.guard([this] { m_dialog.update_dialog(); });
}

void airplane_actions::show_product_bubble(const std::string& airplane_idx, int slot_index, const airplane_slot& slot)
{
    constexpr std::string_view caller_name = "[show_product_bubble]";
    if (!is_cell_available_for_clicks(caller_name, airplane_idx))
        return;
    const airplane_cell* cell = find_cell(caller_name, airplane_idx);
    // The slot's place is measured only after the availability check, which may have redrawn the
    // cell.
    const rectangle place = m_bubbles.rect_in_dialog(cell ? cell->ground.slot(slot_index) : widget());

    const std::string type_name = slot.item_name.value_or("");
    // Taken once and used twice, for the quantity that the bubble shows and for the one that its
    // button later compares, so the two cannot differ.
    const amount apply_quantity = get_quantity_for_put_command(slot);
    // The first two values of `slot_rect` are not a corner but the middle of the slot's edge at `y
    // + height`: a slot at (100, 40) sized 60 by 80 gives (130, 120, 60, 80). The apply callback
    // copies `slot` and the index, although both come in as references, because it runs after this
    // function has returned.
    const craft_airplanes_product_bubble_params params{.type_name = type_name,
        .cur_quantity = slot.current_quantity.value_or(0),
        .req_quantity = slot.required_quantity.value_or(0),
        .apply_quantity = apply_quantity,
        .fill_rewards = slot.fill_rewards.value_or(item_amounts()),
        .slot_rect = {place.x + place.width / 2, place.y + place.height, place.width, place.height},
        .bg_rect = bg_rect(),
        .apply_cb = m_dialog.guard([=, this] {
            on_put_products_in_slot_pressed(airplane_idx, slot_index, {slot, apply_quantity});
        }),
        .goto_cb = m_dialog.guard([=, this] { on_goto_produce_factory_pressed(type_name); })};
    m_bubbles.open(bubble_type::product, create_dialog(craft_airplanes_product_bubble::name, params), airplane_idx);
}

void airplane_actions::show_level_bubble(const std::string& airplane_idx, int airplane_stage)
{
    constexpr std::string_view caller_name = "[show_level_bubble]";
    if (is_cell_available_for_clicks(caller_name, airplane_idx))
        open_level_bubble(caller_name, airplane_idx, airplane_stage);
}

// Reacts to a change of stage and not to a tap, so it does nothing unless this plane's level
// bubble is open, and it reopens the bubble without the availability check.
void airplane_actions::follow_stage(const std::string& airplane_idx, int airplane_stage)
{
    if (!m_bubbles.is_open(bubble_type::level, airplane_idx))
        return;
    // The bubble marks the stages against the one the plane had: it opens again on the one it has, where it still may.
    m_bubbles.close_bubble();
    // At the last stage there is nothing left to upgrade to, so the bubble just stays closed.
    if (airplane_stage < craft_airplanes_dlg_config::last_stage)
        open_level_bubble("[follow_stage]", airplane_idx, airplane_stage);
}

void airplane_actions::open_level_bubble(
    std::string_view caller_name, const std::string& airplane_idx, int airplane_stage)
{
    const airplane_cell* cell = find_cell(caller_name, airplane_idx);
    const widget badge = cell ? cell->view.child("level_bg") : widget();

    // Without a cell or its badge the bubble points at the place of the press instead.
    const craft_airplanes_level_bubble_params params{.airplane_idx = airplane_idx,
        .current_airplane_stage = airplane_stage,
        .level_point =
            badge ? vector2(m_bubbles.rect_in_dialog(badge)) + get_level_bubble_offset() : m_bubbles.press_point(),
        .upgrade_cb = m_dialog.guard([=, this] { on_build_button_pressed(airplane_idx); })};
    m_bubbles.open(bubble_type::level, create_dialog(craft_airplanes_level_bubble::name, params), airplane_idx);
}

void airplane_actions::show_way_time_bubble(
    const std::string& airplane_idx, double flight_time_coeff, std::optional<std::int64_t> way_time)
{
    constexpr std::string_view caller_name = "[show_way_time_bubble]";
    if (!is_cell_available_for_clicks(caller_name, airplane_idx))
        return;
    const airplane_cell* cell = find_cell(caller_name, airplane_idx);

    // A coefficient of 1 or more shortens nothing, and one of 0.01 or less is not taken as a real
    // one; both show a bonus of 0. A coefficient of 0.8 lies between them and goes through
    // `flight_time_reduction`.
    constexpr double least_coeff = 0.01;
    const bool has_bonus = flight_time_coeff > least_coeff && flight_time_coeff < 1;
    const craft_airplanes_way_time_bubble_params params{
        .bonus = has_bonus ? flight_time_reduction(flight_time_coeff) : 0,
        .way_time = way_time,
        .bg_rect = bg_rect(),
        .cell_rect = m_bubbles.rect_in_dialog(cell ? cell->view.child("cell_bg") : widget()),
        .press_point = m_bubbles.press_point()};
    m_bubbles.open(bubble_type::time, create_dialog(craft_airplanes_way_time_bubble::name, params), airplane_idx);
}

void airplane_actions::on_force_button_pressed(const std::string& airplane_idx)
{
    if (!is_cell_available_for_clicks("[on_force_button_pressed]", airplane_idx))
        return;
    // Passed on twice, as the price at this moment and as a function that reads it again, since
    // the cost can change before the player agrees. It captures just the index and not `this`, so
    // it is handed over without the dialog's guard.
    const auto price_now = [airplane_idx] { return airplanes_manager().data().get_force_order_cost(airplane_idx); };
    ui_utils::show_buy_at_shown_price(price_now(), price_now, m_dialog.guard([=, this] { force(airplane_idx); }),
        rebuild_on_error(), tr("*CityCraftAirplanesForceOrder", "force airplane"));
}

// Runs from the purchase's callback and not from a tap, so it goes straight to the model without
// the availability check.
void airplane_actions::force(const std::string& airplane_idx)
{
    airplanes_manager().data().force_order(airplane_idx,
        m_dialog.guard([=, this] { m_animations.on_force_order_successed(airplane_idx); }), rebuild_on_error());
}

void airplane_actions::on_get_order_rewards_pressed(const std::string& airplane_idx)
{
    if (!is_cell_available_for_clicks("[on_get_order_rewards_pressed]", airplane_idx))
        return;
    // The model drops the order at once, but its rewards must stay in the slots until the answer lets them fly.
    m_animations.hold(airplane_idx);
    // Goes through the manager, not the model, so that the next order gets requested. The manager
    // runs this completion before it makes that request, so the animation is told of the success
    // first.
    airplanes_manager().get_order_rewards(airplane_idx,
        m_dialog.guard([=, this] { m_animations.on_get_order_rewards_successed(airplane_idx); }), rebuild_on_error());
}

void airplane_actions::on_put_products_in_slot_pressed(
    const std::string& airplane_idx, int slot_index, const shown_slot& shown)
{
    // False, because the press comes from the bubble itself: a changed order must not end here, as
    // the comparison below deals with it.
    if (!is_cell_available_for_clicks("[on_put_products_in_slot_pressed]", airplane_idx, false))
        return;
    m_bubbles.close_bubble();
    // The bubble loads what it showed. A new order, units loaded elsewhere or a change in the storage may have come
    // while it was open: the slot then asks for another product or quantity, which the cell shows.
    const std::optional<airplane_order> order = airplanes_manager().data().get_airplane_data(airplane_idx);
    // Nothing is sent unless the slot and the loadable quantity both equal what was shown. If the
    // bubble offered 5 units and the storage now allows 3, the press only refreshes the cell, and
    // the player can open the bubble again.
    const airplane_slot* slot = order ? order->get_slot(slot_index) : nullptr;
    if (!slot || *slot != shown.slot || get_quantity_for_put_command(*slot) != shown.quantity) {
        // Only this cell: a rebuild would stop the other planes' animations and lose what they show.
        m_dialog.update_cell_save(airplane_idx);
        return;
    }
    // `prepare_put_products_data` runs here, while the callback is being built, and must do so
    // before the put: it notes which other planes could be filled while the products are still in
    // the storage. The callback's remaining argument, `is_last_delivery`, comes from the manager.
    const auto on_put = m_dialog.guard(std::bind_front(&airplane_actions::on_put_products_in_slot_successed, this,
        prepare_put_products_data(airplane_idx, slot->item_name.value_or(""))));
    // The hold has to come before the put, because the manager can call the error callback before
    // it returns, and a hold set after that would stay. Both outcomes release it: the success
    // handler in its first step, the error callback just before the rebuild.
    m_dialog.hold_at_airport(airplane_idx, true);
    airplanes_manager().put_products_in_slot(airplane_idx, slot_index, on_put, m_dialog.guard([=, this] {
        m_dialog.hold_at_airport(airplane_idx, false);
        m_dialog.update_dialog();
    }));
    // The slot shows the load at once, ahead of its answer.
    m_dialog.show_current(airplane_idx);
}

airplane_actions::put_products_data airplane_actions::prepare_put_products_data(
    const std::string& airplane_idx, const std::string& slot_item) const
{
    put_products_data put{airplane_idx, slot_item};
    // Looks at the orders that the cells show, not at the model's, since the aim is to find the
    // looks that may go stale. The loaded plane is left out, as its own cell is refreshed
    // separately, and so are planes already sent.
    for (const auto& [other_idx, cell] : m_dialog.cells()) {
        if (other_idx != airplane_idx && !cell.order.is_sent() && has_slot_for(cell.order, slot_item, true))
            put.full_planes.push_back(other_idx);
    }
    return put;
}

void airplane_actions::on_put_products_in_slot_successed(const put_products_data& put, bool is_last_delivery)
{
    constexpr std::string_view caller_name = "[on_put_products_in_slot_successed]";
    // Released before the departure is tried, so that the plane is no longer held at the airport
    // when it is to leave.
    m_dialog.hold_at_airport(put.airplane_idx, false);
    m_animations.try_animate_departure(put.airplane_idx, is_last_delivery);
    if (put.full_planes.empty())
        vrblog("general", "{} {} full planes list is empty - no need to update other slots", log_prefix, caller_name);

    // The other planes' slots lose their ready look when the storage can no longer fill them.
    for (const std::string& other_idx : put.full_planes) {
        // The answer may come after the cells have changed, so each is looked up again by its
        // index, and a missing one is logged without stopping the rest. A cell is redrawn only if
        // it now has a slot of the item that cannot be filled.
        const airplane_cell* cell = m_dialog.find_cell(other_idx);
        if (!cell)
            errlog("{} {} can't find cell data by idx \"{}\"", log_prefix, caller_name, other_idx);
        else if (has_slot_for(cell->order, put.item_name, false))
            m_dialog.update_cell(other_idx, false);
    }
}

void airplane_actions::on_goto_produce_factory_pressed(std::string_view type_name) const
{
    craft_manager& hub = craft_utils::get_craft_manager();
    // A tutorial that starts takes the place of the jump to the factory, and the dialog stays
    // open.
    if (hub.start_craft_tutorial())
        return;
    // The dialog is closed last: `type_name` is a view of a string that the bubble's callback
    // holds, so it is used up before anything is torn down.
    hub.goto_produce_factory_by_type_name(type_name);
    m_dialog.close();
}

void airplane_actions::on_build_button_pressed(std::string_view airplane_idx)
{
    if (!is_cell_available_for_clicks("[on_build_button_pressed]", airplane_idx, false))
        return;
    // The plane is looked up at the press and not when the bubble opened. If none is found on the
    // field, nothing happens and the bubble stays open.
    if (const game_object* plane = get_valid_airplane_on_field_by_quest_tag(airplane_idx)) {
        m_bubbles.close_bubble();
        show_metro_style_dialog(*plane, metro_style_materials_only);
    }
}

void airplane_actions::on_build_any_factory_pressed()
{
    craft_utils::get_craft_manager().goto_any_materials_factory();
}

void airplane_actions::on_info_button_pressed()
{
    const mechanics_info_options options{.default_title = "Airport",
        .default_captions = {"Make goods in factories and stores", "Send them by planes to other cities",
            "Get building materials and experience!"}};
    // A false result means that the images under the tag could not be used; the press then has no
    // effect but the log entry.
    if (!show_mechanics_info(info_images_tag, options)) {
        errlog("{} [on_info_button_pressed] error: invalid mechanics info images by tag \"{}\"", log_prefix,
            info_images_tag);
    }
}

} // namespace city::craft
