/*
 * Draws the bubble for one slot of the active board order and offers to add stored items to it or
 * buy the missing ones. find_slot copies the slot from the manager's board into active_slot, and
 * the drawing methods read that copy, so it has to succeed before fill runs. A failed lookup
 * closes the bubble on opening but leaves it unchanged on later refreshes. A button press ends in
 * applay_item, whose answer calls the board's callback first and then update_order_bubble, which
 * looks the slot up again and redraws it.
 */
#include "events/new_year_2019/board/board_order_bubble_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/new_year_2019/board_orders_config.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "events/new_year_2019/board/new_year_2019_commands.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_sounds.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::new_year {
namespace {

// Height change for a full slot, which shows no button; negative, so the bubble gets shorter.
constexpr double phone_offset = -33;
constexpr double tablet_offset = -43;

} // namespace

double board_order_bubble_dlg::full_offset()
{
    return framework().device().is_phone ? phone_offset : tablet_offset;
}

bool board_order_bubble_dlg::find_slot()
{
    new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        return false;
    const ny_2019_room_board_orders& board = manager->get_room_board_orders();
    room_board_orders orders = board.get_data();
    const std::optional<std::size_t> number = board.get_active_order_num();
    // Order numbers count from 1, so order 3 is element 2. A number without an element gives null
    // and the lookup fails.
    room_board_order* order = number ? element_at(orders, static_cast<std::int64_t>(*number) - 1) : nullptr;
    const board_slot* found = order ? order->slot(pair, slot) : nullptr;
    if (!found)
        return false;
    // found points into *order, so the slot is copied out before the order is moved away. Both
    // belong to the local orders, and the members change only when the whole lookup has succeeded.
    active_slot = *found;
    active_order = std::move(*order);
    return true;
}

void board_order_bubble_dlg::on_init_dialog()
{
    load_content(board_order_bubble_dlg_name);
    if (!find_slot())
        return close();
    fill();
    // Without pair_idx neither tail is shown.
    if (pair_idx) {
        child(*pair_idx == 1 ? "bubble_tail_top" : "bubble_tail_low").show();
    }
}

void board_order_bubble_dlg::follow_board()
{
    // Only the player or the board closes the bubble: a slot that cannot be found leaves it as it stands.
    if (!find_slot())
        return;
    // fill passes true to update_order_bubble, which then skips the resizing, so fit_to_slot is
    // called here.
    fill();
    fit_to_slot();
}

void board_order_bubble_dlg::fill()
{
    for (const auto& [type_name, quantity] : active_slot->r.value_or(item_amounts())) {
        if (const object_info* reward = framework().object_factory().get_surrogate_object_info_by_type_name(type_name))
            child("reward_texture").set_image_name(reward->shop_image_path);
        child("reward_quantity").set_caption(fmt::format("+{}", quantity));
    }
    if (const object_info* item = find_info(active_slot->it)) {
        child("item_name").set_caption(item->description);
        ui_utils::set_picture(child("item_texture"), item->image_path);
        update_order_bubble(true);
    }
}

void board_order_bubble_dlg::fit_to_slot()
{
    const bool full = active_slot && active_slot->is_full();
    const double offset = full ? full_offset() : 0;
    // Only the difference from the last shown state is applied, so repeated calls do not add up.
    // On a phone, filling the slot gives -33 - 0 = -33, a second call gives -33 + 33 = 0, and a
    // slot that is no longer full gives 0 + 33 = 33.
    const double change = offset - (std::exchange(m_shown_full, full) ? full_offset() : 0);
    for (const std::string_view tag : {"item_name", "item_bg", "bubble_tail_top"})
        child(tag).move_by({0, change});
    const widget back = child("back");
    back.set_height(back.rect().height + change);
    rectangle own = host().rect();
    own.height += change;
    if (bubble_rect) {
        own.x = bubble_rect->x;
        // The tail keeps pointing at the slot: on top for the first pair, below for the others.
        own.y = pair_idx == 1 ? bubble_rect->y - offset : bubble_rect->y;
    }
    host().set_rect(own);
}

void board_order_bubble_dlg::update_order_bubble(bool process_init_dlg)
{
    if (!find_slot())
        return;
    const board_slot& data = *active_slot;
    if (!process_init_dlg)
        fit_to_slot();
    // An item of which nothing has been added yet is drawn half transparent.
    child("item_texture").set_alpha(data.qa == 0 ? 0.5 : 1.0);
    child("complete_icon").set_visible(data.is_full());
    child("item_quantity")
        .set_caption(replace_fields(
            tr("*CityMilitaryBaseProgressLabel", "{value1}/{value2}"), {{"value1", data.qa}, {"value2", data.iq}}));
    const widget add_button = child("add_button");
    const widget buy_button = child("buy_button");
    if (data.is_full()) {
        buy_button.hide();
        add_button.hide();
        return;
    }

    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    const std::vector<store_item> stored =
        manager ? manager->get_christmas_warehouse_store_items() : std::vector<store_item>();
    const store_item* held = find_first(stored, [&](const store_item& item) { return item.name == data.it; });
    const amount quantity = held ? held->quantity : 0;
    // With none of the item in the warehouse, the bubble offers to buy all that the slot still
    // lacks.
    if (quantity <= 0) {
        const city_board_orders_config* config = get_city_board_orders_config();
        const amount price =
            config && manager ? config->buy_price(manager->get_new_year_board_name(), data.it, data.iq - data.qa) : 0;
        add_button.hide();
        // The price is captured by value, so the confirmation asks for the same amount that the
        // label shows.
        buy_button.show().set_action([this, price] { buy(price); });
        child("buy_button_label")
            .set_caption(replace_fields(
                tr("*CityNewYear2019BoardOrdersFillSlot", "Fill for {tb_icon}{tb_value}"), {{"tb_value", price}}));
        return;
    }
    // Limited by both the stock and the need: with 5 held and 1 of 4 already added, the button
    // adds 3; with 2 held it adds 2.
    const amount to_add = std::min(quantity, data.iq - data.qa);
    buy_button.hide();
    add_button.show().set_action([this, to_add] { applay_item("add_button", false, to_add); });
    child("add_button_label").set_caption(tr("*CityNewYear2019BoardOrdersAddToy", "Add"));
    child("apply_counter_label").set_caption(to_text(to_add));
}

void board_order_bubble_dlg::buy(amount price)
{
    const object_info* item = find_info(active_slot->it);
    // Fixed before the question is asked, so the command sent on consent carries this quantity
    // even if the bubble is refreshed meanwhile.
    const amount missing = active_slot->iq - active_slot->qa;
    framework().dialogs().ask_to_spend_tarvbucks({
        .product = item ? item->description : "",
        .price = price,
        .ok_callback = guard([this, missing] { applay_item("buy_button", true, missing); }),
        .no_callback = guard([this] { close(); }),
    });
}

void board_order_bubble_dlg::applay_item(std::string_view button, bool buying, amount quantity)
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager || !active_slot)
        return;
    // Inactive until the answer arrives, so a second press does not send the same command again.
    child(button).set_active(false);

    // The board hears of the answer even when the bubble has gone.
    const auto answered = [this, update = m_update_board_order_cb, watcher = life().watch(),
                              button = std::string(button)](bool success) {
        if (update)
            update();
        // The answer may come after the dialog is destroyed, so the watcher is tested before
        // anything is reached through this. The update callback above is a captured copy and needs
        // no dialog.
        if (watcher.expired() || !host().attached())
            return warnlog("Warning! Invalid dialog");
        if (success)
            new_year_2019_sounds::play_sample("toy_attachment_v2");
        update_order_bubble(false);
        // Restored after a failure too, so the player can try again.
        child(button).set_active(true);
    };
    const std::string board_name = manager->get_new_year_board_name();
    const auto send_command = buying ? new_year2019_commands::send_room_board_buy_slot
                                     : new_year2019_commands::send_room_board_apply_item_to_slot;
    // pair and slot count from 1 here and from 0 in the command: pair 1, slot 2 is sent as 0 and
    // 1.
    send_command(
        board_name, pair - 1, slot - 1, active_slot->it, quantity, [answered] { answered(true); },
        [answered] { answered(false); });
}

} // namespace city::new_year
