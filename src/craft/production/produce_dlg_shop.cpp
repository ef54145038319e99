/*
 * Shows a shop's contract slots as a queue: one large first cell for the contract that ends
 * soonest, then one or two rows for the rest, with a buy cell at the end while another slot can be
 * bought. Each update sorts the slot numbers into m_sort_active_contracts, builds the cells from
 * that order and centres them as a group. Positions in the queue count from 1 and are not slot
 * numbers; slot_at translates between them. A first cell that runs a forced bar out is carried
 * over from one update to the next.
 */
#include "craft/production/produce_dlg_shop.h"

#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "core/upgrade_plates.h"
#include "craft/factories/craft_contract_cmds.h"
#include "craft/factories/craft_objects_commands.h"
#include "craft/production/contract_cell.h"
#include "craft/production/production_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/craft/craft_info.h"
#include "engine/craft/craft_object_base.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "support/containers.h"

#include <numeric>

namespace city::craft {
namespace {

using ui_utils::get_texture_name;

// A null slot counts as not running, so results of slot_at can be passed in unchecked.
bool is_running(const craft_slot* slot)
{
    return slot && slot->state() == queue_contract_state::work;
}

/// Running contracts by their end, then the free places, then the finished goods.
std::pair<int, millis> queue_order(const craft_slot& slot)
{
    // The group is compared first and the end only within a group. Contracts in work that end at
    // 900 and 500, a free slot and a finished one come out as 500, 900, free, finished.
    return {is_running(&slot) ? 0 : slot.contract() ? 2 : 1, slot.process_end};
}

} // namespace

produce_dlg_shop::produce_dlg_shop(production_stage& stage, const game_object& shop)
    : produce_dlg_base(stage, shop, std::make_unique<shop_info_bubble>(stage.dialog, shop.info()))
{
}

void produce_dlg_shop::set_headline()
{
    produce_dlg_base::set_headline();
    const build_stage stage(building());
    for (const widget& star : upgrade_stars(m_stage.dialog, stage.stage_count))
        star.show().set_texture_name(get_texture_name("craft_star_upgrade_disable"));
    // Runs after the loop above, which gives all the stars the disabled look; in the other order
    // the active ones would be lost. At stage 2 of 3, three stars show and two of them are active.
    for (const widget& star : upgrade_stars(m_stage.dialog, stage.number))
        star.set_texture_name(get_texture_name(active_star_texture));
    set_level_up_button(stage.next);
}

void produce_dlg_shop::set_level_up_button(const object_info* next_stage)
{
    // Null stands for the last stage, and remove_build_widget passes it as well to hide the
    // button.
    const widget button = m_stage.dialog.child("level_up_button").set_visible(next_stage != nullptr);
    if (!next_stage)
        return;
    const int level = next_stage->level;
    // For a stage that needs level 7, a player at 7 sees the active icon and one at 6 the disabled
    // one. The button can be pressed in both cases and opens the bubble.
    const std::string image =
        get_texture_name(game().level >= level ? "craft_level_up_icon_active" : "craft_level_up_icon_disable");
    button.set_image_name(image).set_pressed_image(image).set_active(true);
    button.set_action(guard([this, button, level] { upgrade_bubble().action(button, level); }));
}

void produce_dlg_shop::open_upgrade_bubble()
{
    if (const object_info* next = build_stage(building()).next)
        upgrade_bubble().show_slot_info_bubble(m_stage.dialog.child("level_up_button"), next->level);
}

void produce_dlg_shop::remove_build_widget()
{
    produce_dlg_base::remove_build_widget();
    remove_active_contract_widget();
    for (const widget& star : upgrade_stars(m_stage.dialog, build_stage(building()).stage_count))
        star.hide();
    set_level_up_button(nullptr);
}

// The index is ignored, because a change in one slot can move others in the queue; everything is
// built anew. Sorting has to come before the cells, which read their slots from the sorted order,
// and the centring comes last, as it needs the finished widths.
void produce_dlg_shop::update_active_contract(std::optional<int> /*idx*/)
{
    // A first cell that runs a forced bar out stays in front with its contract until the bar has run out.
    const std::optional<int> forced =
        m_first_slot && runs_forced_bar_out(*m_first_slot, m_shop_active_contact_slot) ? m_first_slot : std::nullopt;
    remove_active_contract_widget(forced.has_value());
    sort_contracts(forced);
    build_first_cell(forced.has_value());
    build_rows();
    set_active_contract_position();
}

void produce_dlg_shop::remove_active_contract_widget(bool keeps_first_cell)
{
    if (!keeps_first_cell)
        m_shop_active_contact_slot.destroy();
    // Each list sits in a holder that build_row created for it, so the holder is destroyed and the
    // list goes with it.
    for (const widget& row : std::exchange(m_rows, {}))
        row.get_parent().destroy();
    // It may refer to a cell that was just destroyed; the build picks a new one.
    m_preview_widget = {};
}

void produce_dlg_shop::sort_contracts(std::optional<int> first)
{
    const std::span slots = active_contracts();
    m_sort_active_contracts.resize(slots.size());
    std::iota(m_sort_active_contracts.begin(), m_sort_active_contracts.end(), 0);
    // Slot numbers are sorted, not the slots themselves, and slots with equal keys keep their own
    // order.
    std::ranges::stable_sort(
        m_sort_active_contracts, {}, [slots](int idx) { return queue_order(*element_at(slots, idx)); });
    if (!first)
        return;
    // Moves the one slot to the front and leaves the order of the others alone: 2, 0, 1, 3 with 1
    // as first becomes 1, 2, 0, 3.
    if (const auto found = std::ranges::find(m_sort_active_contracts, *first); found != m_sort_active_contracts.end())
        std::rotate(m_sort_active_contracts.begin(), found, std::next(found));
}

// Position 1 is the head of the queue. A position past the last slot gives null, which
// init_queue_cell takes for the buy cell.
const craft_slot* produce_dlg_shop::slot_at(int position) const
{
    const int* idx = element_at(m_sort_active_contracts, position - 1);
    return idx ? find_slot(*idx) : nullptr;
}

bool produce_dlg_shop::sells_slots() const
{
    // Where the purchase's rule would take it; short of tarvbucks, the buy cell leads to the shop.
    const game_object* shop = current_object();
    if (!shop)
        return false;
    const rule_verdict verdict = framework().cmd_processor().dry_run(create_craft_buy_slot_cmd(*shop));
    return verdict.passes || verdict.is_refused_as(refusal_kind::money_short);
}

void produce_dlg_shop::build_first_cell(bool is_kept)
{
    const widget anchor = m_stage.dialog.find_child("shop_active_contact_slot");
    if (!anchor)
        return;
    if (is_kept) {
        // The last centring moved this cell, so it goes back to its anchor; otherwise each update
        // would shift it further. m_first_slot stays as it is.
        m_shop_active_contact_slot.set_rect(anchor.rect());
        return;
    }
    const widget cell = m_shop_active_contact_slot = contract_cell::create(m_stage.dialog, anchor.rect(), 0);
    m_stage.available_tap_area_vector.add(cell);

    m_first_slot.reset();
    if (const craft_slot* first = slot_at(1); is_running(first)) {
        // Set only for a contract in work, since update_active_contract uses it to ask whether
        // this cell still runs a forced bar.
        m_first_slot = m_sort_active_contracts.front();
        return update_active_contract_slot(cell, *first, *m_first_slot);
    }
    m_preview_widget = cell;
    // Registered without a slot number, so a drop here goes to whichever slot is the first free
    // one at that time.
    m_stage.tools.add_apply_widget(cell.child(contract_cell::apply_widget_tag(cell)));
}

void produce_dlg_shop::build_rows()
{
    constexpr int first = craft_dialog_cfg::strart_contract_idx_in_shop_order;
    constexpr int row_length = craft_dialog_cfg::max_cell_in_shop_active_contract_spinboard;

    // One slot is the first cell's; the buy cell takes its place in the count.
    const int count = std::max(count_of(m_sort_active_contracts) - (sells_slots() ? 0 : 1), 0);
    // With 4 slots there are 3 cells here, or 4 when a further slot is for sale, the last of them
    // being the buy cell.
    if (count <= row_length)
        return build_row(1, "shop_active_contact_slot_center", first, count);
    build_row(1, "shop_active_contact_slot_top", first, row_length);
    // The low row goes on where the top one stops. If a row held 5 cells, a count of 7 would give
    // 5 above and 2 below.
    build_row(2, "shop_active_contact_slot_low", first + row_length, count - row_length);
}

void produce_dlg_shop::build_row(int number, std::string_view anchor_tag, int first_position, int cell_count)
{
    const widget anchor = m_stage.dialog.find_child(anchor_tag);
    if (!anchor)
        return;
    const widget holder = m_stage.dialog.create_child("craft_shop_order_contract_spinboard", anchor.rect());
    const list_widget row(holder.child("shop_order_contract_spinboard"));
    m_rows.push_back(row);
    // The low row keeps its number when the top one has no place in the layout.
    row.set_tag(row.tag() + std::to_string(number));

    // The delegate keeps anchor_tag as a view, so its text must outlive the row; the callers pass
    // string literals.
    const auto init_cell = [this, anchor_tag, first_position](int index, const widget& cell) {
        cell.set_tag(fmt::format("order_contract_cell_{}", index));
        init_queue_cell(cell, anchor_tag, first_position + index);
        m_stage.available_tap_area_vector.add(cell);
    };
    const auto get_cell_count = [cell_count] { return cell_count; };
    row.set_width(row.rect().width + extra_row_width(row, cell_count));
    row.set_delegate(cells_from("craft_order_contract_cell", get_cell_count, init_cell))
        .set_visible_count(cell_count)
        .update_content();
}

void produce_dlg_shop::init_queue_cell(const widget& cell, std::string_view anchor_tag, int position)
{
    // Each position up to the number of slots has a slot, so a null here means the extra place at
    // the end.
    const craft_slot* slot = slot_at(position);
    if (!slot)
        return init_buy_cell(cell);

    // Both rows number their cells from 0, and no two drop targets may share a tag.
    const widget apply_widget =
        cell.child("apply_widget").set_tag(fmt::format("{}_{}", anchor_tag, contract_cell::apply_widget_tag(cell)));
    // A contract waiting in the queue shows only its picture and is no drop target.
    if (is_running(slot)) {
        cell.child("empty_slot").hide();
        cell.child("full_slot").show();
        for (const auto tag : {"contract_texture", "drag_widget"})
            ui_utils::set_picture(cell.child(tag), get_produce_material_image_small(*slot->contract()));
        return;
    }

    // Finished goods are taken on the map; here their place looks free.
    m_stage.tools.add_apply_widget(apply_widget);
    // Free places come before finished goods in the queue, so the preview goes to the foremost
    // free one, and only if the first cell has not claimed it.
    if (!slot->contract() && !m_preview_widget)
        m_preview_widget = cell;
}

/// Centres the first cell and the rows as one group.
void produce_dlg_shop::set_active_contract_position() const
{
    const rectangle dialog = m_stage.dialog.screen_rect();
    const double left = m_shop_active_contact_slot.rect().x;
    // The rows lie in holders of their own, so their right edges are measured on the screen and
    // then brought back to the dialog's coordinates, in which the first cell is placed.
    double right = 0;
    for (const widget& row : m_rows)
        right = std::max(right, row.screen_rect().x + row.rect().width - dialog.x);

    // In a dialog 1000 wide with a group from 100 to 700, the offset is (1000 - 600) / 2 - 100 =
    // 100, and the group then spans 200 to 800.
    const vector2 offset((dialog.width - (right - left)) / 2 - left, 0);
    m_shop_active_contact_slot.move_by(offset);
    for (const widget& row : m_rows)
        row.move_by(offset);
}

void produce_dlg_shop::init_buy_cell(const widget& cell)
{
    // This price is fixed in the button's action, so it is the one the player has seen when the
    // purchase is confirmed.
    const amount price = next_slot_price();
    cell.child("empty_slot_label").hide();
    cell.child("buy_slot_plus").show();
    cell.child("buy_slot_button_label").set_caption(gold_price_text(price));

    const widget button = cell.child("buy_slot_button").show();
    button.set_action([this, button, price] {
        // A slot bought meanwhile (an answer, a state) makes the next one dearer: the player agreed to the price shown.
        ui_utils::show_buy_at_shown_price(price, guard_or(amount{0}, [this] { return next_slot_price(); }),
            guard([this, button] { buy_slot(button); }), redraw_later(), tr("*CraftAdditionalSlot", "Additional slot"));
    });
}

amount produce_dlg_shop::next_slot_price() const
{
    // As the purchase prices it: by the slots that the shop has bought.
    const game_object* shop = current_object();
    const int bought = shop ? slots_of(*shop).slots_count : count_of(active_contracts());
    // Without a gold price for the next slot the result is 0.
    return find_gold_price(building().facet<craft_object_info>().get_buy_slot_rolls(bought)).value_or(0);
}

void produce_dlg_shop::buy_slot(const widget& button)
{
    // Prevents a second purchase while the first is being answered; the redraw after the answer
    // builds a new buy cell with its own action and price.
    button.set_action({});
    if (game_object* shop = current_object()) {
        craft_objects_commands::craft_buy_slot(*shop, {.complete_callback = redraw_later()});
        take_own_change();
    }
}

// Only the first cell shows the progress of a contract. The rows hold pictures, free places and
// the buy cell, so nothing there runs with the time.
void produce_dlg_shop::timer_update() const
{
    // A contract that the server has not confirmed yet has no cell.
    if (m_preview_widget != m_shop_active_contact_slot)
        contract_cell::refresh(m_shop_active_contact_slot, slot_at(1));
}

void produce_dlg_shop::show_preview_widget(const contract_slot* item, drag_tools::drop_target /*idx*/) const
{
    // With finished goods at the head of the queue the first cell is the preview cell even if no
    // slot is free, so the slots are asked before anything is drawn there.
    if (!is_active_contract_slots_full())
        contract_cell::show_preview(m_preview_widget, item ? &item->texture : nullptr);
}

void produce_dlg_shop::hide_preview_widget() const
{
    contract_cell::show_preview(m_preview_widget, nullptr);
}

} // namespace city::craft
