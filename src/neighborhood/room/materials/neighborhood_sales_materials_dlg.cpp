/*
 * Sells clan material packs for gold and shows a small bubble with the stored counts of those
 * materials. The shop first builds one entry per configured pack, then lays the running sale over
 * them; each cell keeps a copy of the sale terms it was drawn with. A tap goes through
 * prepare_buy_material, which tests the command with a dry run and may ask for confirmation before
 * one of the two buy methods schedules it. From then on m_is_buy_item blocks further purchases
 * until an error arrives or the reward flight ends. The timer and game events keep the sale state
 * current, and the bubble opens the shop through its buy button.
 */
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/create_state.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/sales.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/quests/quests_events.h"
#include "neighborhood/room/materials/neighborhood_orders_materials_bubble_dlg.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

constexpr int theme_flags_value = 2;
// Minimum distance between two looks at the sale's clock, so that on_timer does not query it on
// each call.
constexpr millis sale_check_step = 250;
// Number of material places that update_bubble fills; further materials are ignored.
constexpr int bubble_materials = 3;
constexpr vector2 off_field{-100, -100};

std::string price_text(amount price)
{
    return replace_fields(tr("*CityNeighborhoodMaterialBuyFor", "{tb_icon}  {price_value}"), {{"price_value", price}});
}

/// What a pack costs outside a sale: the gold of its create rolls.
amount regular_price(const object_info& pack)
{
    // A pack with no gold in its create rolls costs 0, and if several items are gold the last one
    // wins. The sign is kept as configured, which is why the code using the result takes its
    // absolute value.
    amount gold = 0;
    for (const vorn_drop_roll_info& roll : pack.get_drop_action_rolls("create"))
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == "gold")
                gold = item.min_quantity;
    return gold;
}

/// What the packs of a sale's set cost together outside the sale.
amount set_regular_price(const name_map<sale_buy_info>& set)
{
    amount price = 0;
    // Packs without object info add nothing. Two packs whose gold is -30 and 50 give 30 + 50 = 80,
    // since the absolute values are summed.
    for (const auto& [pack, terms] : set)
        if (const object_info* info = find_info(pack))
            price = bounded_sum(price, std::abs(regular_price(*info)));
    return price;
}

} // namespace

// The material packs.

void neighborhood_sales_materials_dlg_module::on_init_dialog()
{
    if (!init())
        close();
}

bool neighborhood_sales_materials_dlg_module::init()
{
    host().set_theme_flags(theme_flags_value);
    load_content(neighborhood_sales_materials_dlg);
    host().center_dialog();
    // The label and the manager must be in place before the two init calls below: init_sales
    // writes the remaining time into the label, and both use the manager without testing it.
    m_time_label = child("timer_date_time_label");
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager) {
        errlog("can't get neighborhood_manager");
        return false;
    }
    balance_widget(child("balance_widget_priority")).set_composition(balance_composition::gold).layout_controls();
    init_sales_materials();
    init_sales();
    child("window_caption").set_caption(tr("*CityNeighborhoodSalesMaterialsDlgCaption", "Buying materials!"));
    const std::string about = tr("neighborhood_materials_buy_info", "");
    child("description_label_groupbuy")
        .set_caption(about.empty()
                ? tr("*CityNeighborhoodSalesMaterialsAboutCell", "Buy materials to improve departments")
                : about);
    const list_widget list(child("materials_spinboard"));
    // The count is read from m_cells on each request, so the list follows the vector. The tag
    // cell_{index} given to a new cell is how on_buy_item_success later finds the cell from which
    // the reward flies.
    list.set_delegate({
        .get_cell_count = [this] { return static_cast<int>(m_cells.size()); },
        .create_cell =
            [this](const widget& spinboard, int index, const rectangle& rect) {
                const widget cell = spinboard.create_child("neighborhood_sales_materials_cell", rect);
                cell.set_rect(rect).set_tag(fmt::format("cell_{}", index));
                fill_cell(index, cell);
                return cell;
            },
    });
    pager_widget(child("spinboard_pager")).bind(list);
    return true;
}

void neighborhood_sales_materials_dlg_module::init_sales_materials()
{
    m_cells.clear();
    const std::vector<std::string>* materials = m_manager->get_neighborhood_materials();
    const auto* packs_by_room = m_manager->get_neighborhood_materials_packs();
    // Packs are configured per room, keyed by the room id as text. If the room has no entry, or
    // the material names are missing, the shop opens with an empty list.
    const auto* packs = packs_by_room
        ? find_in(*packs_by_room, std::to_string(neighborhood_manager::get_neighborhood_room_id()))
        : nullptr;
    if (!materials || !packs)
        return;
    // Cells follow the configured order, and unknown packs are dropped, so a cell's index may
    // differ from the pack's position in the configuration.
    for (const std::string& pack : *packs) {
        const object_info* info = find_info(pack);
        if (!info)
            continue;
        material_pack_cell_info cell{.pack = pack, .icon_name = info->image_path, .gold = regular_price(*info)};
        for (const vorn_drop_roll_info& roll : info->get_drop_action_rolls("create"))
            for (const vorn_reward_item& item : roll.items) {
                // Of all that a pack creates, only an item that is a clan material sets the
                // quantity and caption; the last match wins. A pack without a match is still
                // listed, with quantity 0 and no caption.
                if (contains(*materials, item.type_name)) {
                    cell.quantity = item.min_quantity;
                    cell.material = item.type_name;
                    const object_info* material = find_info(item.type_name);
                    cell.caption = material ? material->description : "";
                }
            }
        m_cells.push_back(std::move(cell));
    }
}

void neighborhood_sales_materials_dlg_module::init_sales()
{
    const shop_sale* sale = m_manager->get_active_neighborhood_materials_sale();
    if (!sale)
        return;
    // A sale counts as over only when its time has run out and it is not started either; on_timer
    // applies the same pair of conditions before it removes the sale prices.
    if (sale->get_remaning_time() <= 0 && !sale->is_started()) {
        m_sale_items.clear();
        child("timer_image").hide();
        return;
    }
    m_sale_started = true;
    m_sale_items.clear();
    const sale_info& info = sale->get_sale_info();
    for (int index = 0; index < info.get_buy_objects_set_count(); ++index) {
        const name_map<sale_buy_info>& set = *info.get_buy_objects_set(index);
        const amount regular = set_regular_price(set);
        // Each pack of a set receives the price of the whole set, because the purchase takes the
        // set and not the single pack. A set of packs worth 30 and 50 gives both entries a regular
        // price of 80. A pack present in two sets keeps the later one.
        for (const auto& [pack, terms] : set)
            m_sale_items[pack] = {terms.discount, info.get_buy_objects_set_price(index), regular, index};
    }
    child("timer_image").show();
    m_time_label.set_time(sale->get_remaning_time());
}

void neighborhood_sales_materials_dlg_module::update_dialog()
{
    const bool was_started = m_sale_started;
    init_sales();
    // init_sales already refreshes the time label, so the cells are rebuilt only when the flag has
    // changed and not on every state event.
    if (m_sale_started != was_started)
        list_widget(child("materials_spinboard")).update_content();
}

void neighborhood_sales_materials_dlg_module::fill_cell(int index, const widget& cell)
{
    material_pack_cell_info* found = element_at(m_cells, index);
    if (!found)
        return;
    material_pack_cell_info& pack = *found;
    cell.child("material_texture").set_texture_name(pack.icon_name).set_tag(fmt::format("material_texture_{}", index));
    cell.child("material_description").set_caption(pack.caption);
    cell.child("materials_quantity").set_caption(fmt::format("x{}", pack.quantity));
    const sale_entry* sale = find_in(m_sale_items, pack.pack);
    // The terms are copied into the pack rather than pointed to, since m_sale_items is cleared and
    // refilled while the dialog is open. The purchase then uses the price that this cell displays.
    pack.sale_item = sale ? std::optional(*sale) : std::nullopt;
    const int number = index + 1;
    const widget buy = cell.child("material_buy_button");
    const widget background = cell.child("cell_item_bg");
    if (sale) {
        cell.child("discount_container").show();
        cell.child("material_price_label").hide();
        cell.child("material_old_price_label").set_caption(price_text(sale->regular_price));
        cell.child("material_discount_price_label").set_caption(price_text(std::abs(sale->cost_buy_real)));
        // The discount is a fraction, and rounding keeps binary error out of the label: 0.29 * 100
        // comes out slightly below 29, which a plain cast would turn into 28, while lround gives
        // 29.
        cell.child("discount_label")
            .set_caption(replace_fields(tr("*CityNeighborhoodMaterialDiscountLabel", "-{discount_value}%"),
                {{"discount_value", static_cast<amount>(std::lround(sale->discount * 100))}}));
    } else {
        cell.child("discount_container").hide();
        cell.child("material_price_label").set_caption(price_text(std::abs(pack.gold)));
    }
    const bool is_sale = sale != nullptr;
    // Button and background behave alike. Both pass the number counted from 1 and the sale state
    // at the time of drawing, so a cell has to be filled again for its taps to switch between sale
    // and ordinary purchase.
    buy.set_action([this, number, is_sale] { prepare_buy_material(number, is_sale); });
    background.set_action([this, number, is_sale] { prepare_buy_material(number, is_sale); });
}

void neighborhood_sales_materials_dlg_module::prepare_buy_material(int idx, bool is_sale)
{
    // Numbers start at 1, so 0 and negative values are rejected before the subtraction; element_at
    // answers for those past the end.
    const material_pack_cell_info* pack = idx >= 1 ? element_at(m_cells, idx - 1) : nullptr;
    if (!pack)
        return;
    if (m_is_buy_item)
        return vrblog(
            "neighborhood", "[neighborhood_sales_materials_dlg] a purchase is under way: {} waits", pack->pack);
    // The terms that the cell shows, as it was built.
    const sale_entry* sale = pack->sale_item ? &*pack->sale_item : nullptr;
    const amount price = is_sale && sale ? std::abs(sale->cost_buy_real) : std::abs(pack->gold);
    // The purchase's rules decide: short gold leads to the shop, a full clan storage to its message. Without the sale
    // there is nothing to ask, and the purchase says so itself.
    if (const std::optional<vorn_command> command = purchase_command(*pack, is_sale)) {
        // The dry run checks the same command that would be scheduled, so a refusal shows up
        // before the player is asked to confirm. Two refusals have their own dialogs and any other
        // is only logged.
        const rule_verdict verdict = framework().cmd_processor().dry_run(*command);
        if (verdict.is_refused_as(refusal_kind::money_short)) {
            framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
            return;
        }
        if (verdict.is_refused_as(refusal_kind::limit_reached))
            return neighborhood_utils::show_not_enough_space_for_sale();
        if (!verdict)
            return errlog("can't buy item {}: {}", pack->pack, verdict.reason);
    }
    // Only the number and the sale flag are captured. The confirmation may come much later, so the
    // buy methods find the pack again and repeat the check for a purchase under way.
    auto purchase = guard([this, idx, is_sale] { is_sale ? buy_material_sale(idx) : buy_material(idx); });
    if (framework().settings_controller().gold_warning_enabled)
        framework().dialogs().show_buy_for_tarvbucks_dialog(
            {.product = pack->caption, .price = price, .ok_callback = purchase});
    else
        purchase();
}

std::optional<vorn_command> neighborhood_sales_materials_dlg_module::purchase_command(
    const material_pack_cell_info& pack, bool is_sale) const
{
    // An ordinary purchase creates the pack at its own price, with the off-field position as its
    // place.
    if (!is_sale)
        return vorn_create_command(pack.pack, off_field, false, game().room_id, std::abs(pack.gold));
    const shop_sale* sale = m_manager->get_active_neighborhood_materials_sale();
    if (!sale || !pack.sale_item)
        return std::nullopt;
    // The sale id comes from the sale active now and the set index from the cell's copy, so the
    // two have to belong to the same sale. An empty result means that either of them is absent.
    return vorn_buy_sales_command(sale->get_sale_info().id, {pack.sale_item->sale_index}, {}, game().room_id);
}

void neighborhood_sales_materials_dlg_module::buy_material_sale(int idx)
{
    const material_pack_cell_info* pack = idx >= 1 ? element_at(m_cells, idx - 1) : nullptr;
    if (!pack)
        return;
    if (m_is_buy_item)
        return vrblog(
            "neighborhood", "[neighborhood_sales_materials_dlg] a purchase is under way: {} waits", pack->pack);
    const shop_sale* sale = m_manager->get_active_neighborhood_materials_sale();
    if (!sale)
        return errlog("active_sale is empty");
    if (!pack->sale_item)
        return errlog("item.sale_item is nil");
    // The dereference relies on the two checks above: with an active sale and the pack's own
    // terms, purchase_command returns a command.
    vorn_command command = *purchase_command(*pack, true);
    command.append_complete_callback(guard([this, idx] {
        // The gold shown in the dialog is refreshed before the success handling starts its flight.
        balance_widget(child("balance_widget_priority")).update_bucks(game().gold);
        on_buy_item_success(idx);
    }));
    command.append_error_callback(guard([this, idx] { on_buy_item_error(idx); }));
    m_is_buy_item = true;
    framework().cmd_processor().schedule(std::move(command));
}

void neighborhood_sales_materials_dlg_module::buy_material(int idx)
{
    if (idx < 1 || idx > static_cast<int>(m_cells.size()))
        return errlog("[neighborhood_sales_materials_dlg:buy_material] wrong index {}", idx);
    if (m_is_buy_item)
        return;
    const material_pack_cell_info& pack = m_cells[idx - 1];
    // Without a sale purchase_command has no empty result, so it can be dereferenced directly.
    vorn_command command = *purchase_command(pack, false);
    create_state().set_source(pack.pack);
    command.append_complete_callback(guard([this, idx] { on_buy_item_success(idx); }));
    command.append_error_callback(guard([this, idx] { on_buy_item_error(idx); }));
    framework().cmd_processor().schedule(std::move(command));
    m_is_buy_item = true;
}

void neighborhood_sales_materials_dlg_module::on_buy_item_success(int idx)
{
    framework().sound().play_sample("menu_action");
    const material_pack_cell_info* pack = element_at(m_cells, idx - 1);
    // The number counts from 1 and the tag from 0: purchase 3 looks for cell_2. If that cell does
    // not exist there is nothing to fly from, and the purchase is ended here so that the shop does
    // not stay blocked.
    const widget cell = child("materials_spinboard").find_child(fmt::format("cell_{}", idx - 1));
    if (!pack || !cell)
        return end_purchase();
    // A flight still on its way ends the purchase itself.
    if (m_flight.is_running())
        return;
    // The callback is set before the flight begins, and it is what reopens the shop: m_is_buy_item
    // stays true for the whole animation.
    m_flight.params.callback = guard([this] { end_purchase(); });
    m_flight.fly({{pack->material, cell}});
}

void neighborhood_sales_materials_dlg_module::on_buy_item_error(int idx)
{
    const material_pack_cell_info* pack = element_at(m_cells, idx - 1);
    errlog("can't buy item {}", pack ? pack->pack : "");
    // A failed purchase has no flight, so the block is lifted at once and the player can try
    // again.
    end_purchase();
}

void neighborhood_sales_materials_dlg_module::on_timer(millis tick)
{
    // After a check at tick 1000 the next one needs a tick above 1250; 1250 itself is still
    // skipped.
    if (tick <= m_next_check)
        return;
    m_next_check = tick + sale_check_step;
    const shop_sale* sale = m_manager ? m_manager->get_active_neighborhood_materials_sale() : nullptr;
    if (!sale || !m_sale_started)
        return;
    if (sale->get_remaning_time() > 0) {
        m_time_label.set_time(sale->get_remaning_time());
        return;
    }
    // From here the sale's time is up. Outside the clan room the dialog closes; inside it, a sale
    // that still reports itself as started is left alone until a later check.
    if (!m_manager->is_in_neighborhood_room())
        return close();
    if (sale->is_started())
        return;
    // The entries go before the list is updated, because fill_cell reads them to choose between
    // sale and ordinary price. In the opposite order the cells would be redrawn with the ended
    // sale's terms.
    m_sale_items.clear();
    list_widget(child("materials_spinboard")).update_content();
    m_sale_started = false;
    child("timer_image").hide();
}

void neighborhood_sales_materials_dlg_module::notify_callback(const notification& event)
{
    if (event.is(city::events::country_game_state_changed))
        update_dialog();
    else if (event.is(events::on_neighborhood_changed) && m_manager && !m_manager->has_own_neighborhood())
        close();
}

// The materials bubble.

void neighborhood_orders_materials_bubble_dlg_module::on_init_dialog()
{
    load_content(neighborhood_orders_materials_bubble_dlg);
}

void neighborhood_orders_materials_bubble_dlg_module::on_post_init_dialog()
{
    // Both the button's action and the first fill depend on the manager, so this runs as a
    // separate step after the layout has been loaded.
    if (!neighborhood_manager)
        return;
    child("buy_button").set_action([] {
        if (!create_dialog(neighborhood_sales_materials_dlg).do_modal())
            errlog("failed to create neighborhood_sales_materials_dlg");
    });
    update_bubble();
}

void neighborhood_orders_materials_bubble_dlg_module::update_bubble() const
{
    if (!neighborhood_manager)
        return;
    const std::vector<std::string>* materials = neighborhood_manager->get_neighborhood_materials();
    if (!materials)
        return;
    const auto counts = neighborhood_manager->get_neighborhood_materials_in_barn();
    for (int n = 0; n < bubble_materials && n < static_cast<int>(materials->size()); ++n) {
        const object_info* info = find_info((*materials)[n]);
        if (!info)
            continue;
        const widget place = child(fmt::format("materials_widget_{}", n));
        place.child("materials_image")
            .set_texture_name(ui_utils::get_texture_name(info->facet<clan_material_images>().orders_quests_image_name));
        // Counts are matched to materials by index, so both lists must have the same order. A
        // material past the end of the counts shows "0".
        const auto* count = element_at(counts, n);
        place.child("label_count").set_caption(count ? to_text(count->quantity) : "0");
    }
}

bool neighborhood_orders_materials_bubble_dlg_module::is_touch_inside(vector2 point) const
{
    const rectangle area = host().screen_rect();
    // The borders count as inside: with a width of 200, x = 200 is accepted and 201 is not.
    return !(point.x > area.width || point.y > area.height || point.x < 0 || point.y < 0);
}

void neighborhood_orders_materials_bubble_dlg_module::handle_touch(const touch_event& touch)
{
    if (touch.action != touch_action_release)
        return;
    const rectangle area = host().screen_rect();
    // The screen position is made relative to the bubble, as is_touch_inside expects. For a bubble
    // at (100, 50) sized 200 by 80, a release at (320, 60) becomes (220, 10) and dismisses it,
    // while (150, 90) becomes (50, 40) and keeps it.
    const vector2 point{touch.get_point(0).x - area.x, touch.get_point(0).y - area.y};
    if (!is_touch_inside(point))
        host().delay_destroy_dialog();
}

void neighborhood_orders_materials_bubble_dlg_module::notify_callback(const notification& event)
{
    // The counts follow the barn, also when a refusal takes a purchase back.
    if (event.is(quests_events::new_quest_complete) || event.is(city::events::country_state_changed))
        update_bubble();
}

} // namespace city::neighborhood
