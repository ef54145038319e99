/*
 * Lets the player pick a material in stock, set a quantity and a price, and publish the offer. The
 * stock reading in m_drawn_stock is copied to m_shown_stock and filtered into m_materials, from
 * which the list cells are filled. m_chosen holds the current choice; the quantity and price steps
 * change it and redraw labels and button pictures to match. Held buttons only mark a controller,
 * and on_timer turns the mark into steps. Publishing tries the rules first, then schedules the
 * command, whose completion clears the choice and closes the window.
 */
#include "marketplace/dialogs/city_marketplace_publish_owner_offer_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/marketplace/marketplace_config.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/edit.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/list.h"
#include "marketplace/city_marketplace_util.h"
#include "marketplace/commands/marketplace_own_slot_cmds.h"
#include "marketplace/marketplace_scripting_common.h"

namespace city::marketplace {
namespace {

// Milliseconds that must pass between two steps of a held button; the slow period applies on
// slow_platform.
constexpr millis repeat_period = 100;
constexpr millis slow_repeat_period = 300;
constexpr std::string_view slow_platform = "wstore";
// The kind tells on_timer which value a controller steps, since one controller serves both plus
// buttons and another both minus buttons.
constexpr std::string_view quantity_kind = "quantity_material";
constexpr std::string_view price_kind = "quantity_gold";

// Each tag names a touch area, and with "_image" added it names the picture that set_look swaps.
// Renaming a widget means renaming both.
constexpr std::string_view inc_quantity_tag = "inc_quantity_material_touch_widget";
constexpr std::string_view dec_quantity_tag = "dec_quantity_material_touch_widget";
constexpr std::string_view inc_price_tag = "inc_quantity_gold_touch_widget";
constexpr std::string_view dec_price_tag = "dec_quantity_gold_touch_widget";

/// Where the title sits: x and width, on phones and on tablets.
constexpr rectangle phone_title{250, 0, 460, 0};
// Only x and width are read from these rectangles; the title keeps the y of its layout.
constexpr rectangle tablet_title{210, 0, 420, 0};
// Taken off on both sides, so the caption on a phone starts at 270 and is 420 wide, inside a bevel
// that starts at 250 and is 460 wide.
constexpr double title_inset = 20;

std::string quantity_text(amount quantity)
{
    return fmt::format("x{}", quantity);
}

} // namespace

void city_marketplace_publish_owner_offer_dlg::on_init_dialog()
{
    bind_delegate("offers_spinboard_delegate",
        {
            .get_cell_count = [this] { return (material_count() + 1) / 2; },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_cell(list, index, rect); },
        });
    load_content(publish_offer_dlg_name);
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    m_repeat_period = framework().device().platform_name == slow_platform ? slow_repeat_period : repeat_period;
    // Both controllers need the period before the first press; release() puts the same value back
    // after each hold.
    m_sum_button.period = m_minus_button.period = m_repeat_period;

    connect_hold_buttons();
    set_look(inc_price_tag, false);
    set_look(dec_price_tag, false);

    child("chose_label_material").set_caption(tr("*CityMarketplaceOfferPublishDlgChoseMaterial", "Chose material"));
    child("label_cost_offer_title").set_caption(tr("*CityMarketplaceOfferPublishDlgCostLabel", "Cost:"));
    child("search_btn").set_action([this] { open_search(); });
    child("find_tool_close_button_btn").set_action([this] { close_search(); });
    child("reset_search_set_btn").set_action([this] { reset_search(); });
    // Inactive until a quantity reaches the minimum. A tap before that explains the minimum
    // instead of publishing.
    child("publish_offer_btn").set_active(false).set_action([this] { publish(); }).set_unactive_action([this] {
        show_min_quantity_message();
    });
    grayscale_widget(child("grayscaled_publish_btn")).set_enabled(false);
    child("quantity_material_btn_panel").hide();
    child("label_empty_by_search_materials")
        .set_caption(tr("*CityMarketplaceOfferPublishDlgMsgNotFound", "Search no results"));
    child("label_reset_search_set_btn")
        .set_caption(tr("*CityMarketplaceOfferPublishDlgResetSetFound", "Reset search options"));

    // Nothing is chosen yet, so this shows the initial cost of m_chosen.
    update_cost_label();
    edit_widget(child("search_editor")).set_text_changed_callback([this](const std::string& text) {
        on_search_changed(text);
    });
    host().set_caption(tr("*CityMarketplaceOfferPublishDlgTitle", "Sale material"));

    // Without a configuration the limits keep their initial values and the publish button gets no
    // captions here.
    if (const marketplace_config* config = get_marketplace_config()) {
        m_min_quantity = config->min_quantity;
        m_max_quantity = config->max_quantity;
        m_publish_cost = config->publish_cost;
        child("label_publish_offer_btn_title")
            .set_caption(tr("*CityMarketplaceOfferPublishDlgPublishBtnTitle", "Publish for"));
        child("label_publish_offer_btn_value")
            .set_label_data({ui_utils::get_texture_name("price_coin_icon")},
                replace_fields(tr("*CityMarketplaceOfferPublishDlgPublishBtn", "{coins_icon} {value}"),
                    {{"value", framework().formats().format_digit_grouping(m_publish_cost)}}));
    }

    // Has to follow the configuration block, because the list leaves out stock below
    // m_min_quantity.
    build_material_list();
    if (m_materials.empty())
        show_empty_notice();
    else
        update_list();
}

void city_marketplace_publish_owner_offer_dlg::on_post_init_dialog()
{
    child("info_button").show().set_action([] { show_marketplace_info_dlg(); });
    // The layout's y is kept for both the bevel and the caption; only the horizontal place depends
    // on the device.
    const rectangle place = framework().device().is_tablet ? tablet_title : phone_title;
    const widget bevel = child("dialog_title_bevel");
    bevel.set_position({place.x, bevel.rect().y}).set_width(place.width);
    const widget caption = child("dialog_title_caption");
    caption.set_position({place.x + title_inset, caption.rect().y}).set_width(place.width - 2 * title_inset);
    caption.set_text_adjust_font_size(true);
}

void city_marketplace_publish_owner_offer_dlg::connect_hold_buttons()
{
    // The inner actions keep a reference to the controller, which is a member of the window and so
    // outlives this call. They keep the kind as a view, which holds because the kinds are
    // constants; a temporary string passed here would dangle.
    const auto connect = [this](std::string_view tag, hold_controller& controller, std::string_view kind) {
        touch_area_widget(child(tag))
            .set_press_action([this, &controller, kind] { press(controller, kind); })
            .set_release_action([this, &controller] { release(controller); });
        child(tag).show();
    };
    // The two plus buttons share m_sum_button and the two minus buttons share m_minus_button. If
    // both buttons of a pair are held, the one pressed last decides the kind.
    connect(inc_quantity_tag, m_sum_button, quantity_kind);
    connect(inc_price_tag, m_sum_button, price_kind);
    connect(dec_quantity_tag, m_minus_button, quantity_kind);
    connect(dec_price_tag, m_minus_button, price_kind);
}

void city_marketplace_publish_owner_offer_dlg::press(hold_controller& controller, std::string_view kind)
{
    // During a tutorial only the plus buttons work.
    if (&controller == &m_minus_button && is_tutorial_mode())
        return;
    // A press changes no amount by itself: the step is taken by a later on_timer call that finds
    // the controller still pressed.
    controller.kind = std::string(kind);
    controller.pressed = true;
}

void city_marketplace_publish_owner_offer_dlg::release(hold_controller& controller) const
{
    // Everything but the period goes back to its default, so the kind and the pressed mark are
    // gone and on_timer skips this controller.
    controller = {.period = m_repeat_period};
}

void city_marketplace_publish_owner_offer_dlg::on_timer(millis tick)
{
    for (hold_controller* controller : {&m_sum_button, &m_minus_button}) {
        // The gap must be longer than the period, not equal to it. With a period of 100 and a last
        // step at 1000, tick 1100 is skipped and tick 1101 steps.
        if (!controller->pressed || controller->kind.empty() || tick - controller->last_tick <= controller->period)
            continue;
        // Counted from this tick, not from when the step was due, so a late timer call gives one
        // step and no burst to catch up.
        controller->last_tick = tick;
        if (controller == &m_sum_button)
            step_sum(controller->kind);
        else
            step_minus(controller->kind);
    }
}

void city_marketplace_publish_owner_offer_dlg::step_sum(std::string_view kind)
{
    // The price may not exceed the quantity times the material's cost_buy_real: 3 units at 5 each
    // allow at most 15.
    const amount most = bounded_product(m_chosen.quantity, m_chosen.cost_buy_real);
    // The quantity is held by two limits, the units in stock and the configured maximum, whichever
    // comes first. With nothing chosen this branch is not taken.
    if (kind == quantity_kind && m_chosen.item && m_chosen.quantity < m_chosen.item->quantity &&
        m_chosen.quantity < m_max_quantity)
        inc_quantity();
    else if (kind == price_kind && m_chosen.cost < most)
        inc_cost();
}

void city_marketplace_publish_owner_offer_dlg::step_minus(std::string_view kind)
{
    // The price needs no check here, as dec_cost() itself stops at 1.
    if (kind == quantity_kind && m_chosen.quantity > 0)
        dec_quantity();
    else if (kind == price_kind)
        dec_cost();
}

std::vector<city_marketplace_publish_owner_offer_dlg::material_entry>
city_marketplace_publish_owner_offer_dlg::stock_on_hand()
{
    // One entry per type name, without an id; build_material_list() fills the id in its own
    // copies.
    std::vector<material_entry> stock;
    for (const auto& [type_name, quantity] : game().barn())
        stock.push_back({type_name, quantity});
    for (const received_gift& gift : game().get_received_gifts()) {
        // A gift of a type already listed is added to that entry: 5 in the barn and a gift of 3
        // give one entry of 8. Gifts of a type not in the barn get an entry of their own, which
        // later gifts of that type then join.
        auto listed = std::ranges::find(stock, gift.type_name, &material_entry::type_name);
        if (listed != stock.end())
            listed->quantity = bounded_sum(listed->quantity, gift.quantity);
        else
            stock.push_back({gift.type_name, gift.quantity});
    }
    return stock;
}

void city_marketplace_publish_owner_offer_dlg::build_material_list(bool from_storage)
{
    // The list counts the storage as it stands at this moment, with the commands sent before it: a refusal of one of
    // them takes it back beneath this reading, and the reading plays again as of then, without it.
    if (from_storage)
        framework().cmd_processor().land_outside(
            "the sale window's list", guard([this] { m_drawn_stock.write() = stock_on_hand(); }));
    // Remembers which reading the list was built from, so that notify_callback() can tell when a
    // replayed reading differs from what is on screen.
    m_shown_stock = *m_drawn_stock;
    m_materials.clear();
    // The entry is a copy on purpose: the id set below goes into m_materials alone, and
    // m_shown_stock stays as it was read for the comparison in notify_callback().
    for (material_entry entry : m_shown_stock) {
        const object_info* info = find_info(entry.type_name);
        // The minimum applies to the whole stock of a material: with a minimum of 5, a material
        // with 4 units is not listed, since it could not be published.
        if (entry.quantity < m_min_quantity || !info || !is_marketplace_material(*info))
            continue;
        // The search looks in the description, the text shown as the material's name, not in the
        // type name. An empty mask lets everything through.
        if (!m_search_mask.empty() && !find_substring(info->description, m_search_mask))
            continue;
        entry.id = info->type_id;
        m_materials.push_back(std::move(entry));
    }
}

widget city_marketplace_publish_owner_offer_dlg::create_cell(const widget& list, int index, const rectangle& rect)
{
    const widget cell = list.create_child("city_marketplace_publish_owner_offer_cell", rect);
    cell.set_tag(fmt::format("cell_{}", index));
    // Cells count from 0 and positions from 1: cell 2 holds positions 5 and 6. With five
    // materials, fill_place() leaves the place for position 6 blank.
    fill_place(cell.child("hight_slot"), 2 * index + 1);
    fill_place(cell.child("low_slot"), 2 * index + 2);
    return cell;
}

void city_marketplace_publish_owner_offer_dlg::fill_place(const widget& place, int position)
{
    if (position > material_count())
        return;
    const material_entry& entry = m_materials[static_cast<std::size_t>(position - 1)];
    const object_info* info = find_info(entry.type_name);
    const widget slot = place.create_child(
        "city_marketplace_publish_owner_offer_slot", rectangle{0, 0, place.rect().width, place.rect().height});
    // choose() and update_quantity_labels() find a drawn slot by this tag, so the number must be
    // the material's position in the present m_materials.
    slot.set_tag(fmt::format("orders_slot_{}", position));
    // Every picture of this window has its tablet form.
    slot.child("material_image").set_texture_name(ui_utils::get_texture_name(info ? info->shop_image_path : ""));
    slot.child("label_material_name").set_caption(info ? info->description : "");
    // Compared by type name, not by position, because a search can move the material in the list
    // after it was chosen.
    const bool is_chosen = m_chosen.item && m_chosen.item->type_name == entry.type_name;
    // The label takes the position into its tag, which sets it apart from the window's own
    // label_material_quantity showing the chosen amount. A slot drawn again for the chosen
    // material shows what is left: 12 in stock with 5 chosen gives x7.
    slot.child("label_material_quantity")
        .set_tag(fmt::format("label_material_quantity_{}", position))
        .set_caption(quantity_text(entry.quantity - (is_chosen ? m_chosen.quantity : 0)));
    slot.child("label_chose_offer_button").set_caption(tr("*CityMarketplaceOfferPublishDlgChose", "Chose"));
    slot.child("label_choosen").set_caption(tr("*CityMarketplaceOfferPublishDlgChosen", "Chosen"));
    slot.child("chose_offer_button").set_action([this, position] { choose(position); });
    slot.child("chose_offer_button_big").set_action([this, position] { choose(position); });
    mark_chosen(slot, is_chosen);
}

void city_marketplace_publish_owner_offer_dlg::mark_chosen(const widget& slot, bool chosen) const
{
    slot.child("label_choosen_bg").set_visible(chosen);
    slot.child("chose_offer_button").set_visible(!chosen);
    slot.child("chose_material")
        .set_color_type(chosen ? lumo_substrate_color_type::blue : lumo_substrate_color_type::gray);
}

void city_marketplace_publish_owner_offer_dlg::update_list() const
{
    list_widget(child("offers_spinboard")).update_content();
}

void city_marketplace_publish_owner_offer_dlg::choose(int position)
{
    // The earlier choice is undone first, while m_chosen still names it: its slot shows the full
    // stock again and loses the mark. A slot that is not found is passed over; fill_place() gives
    // it the right look when it is drawn. Choosing the same material again also passes here, which
    // fits its quantity going back to 0.
    if (m_chosen.item) {
        for (int other = 1; other <= material_count(); ++other) {
            const material_entry& entry = m_materials[static_cast<std::size_t>(other - 1)];
            const widget slot = find_child(fmt::format("orders_slot_{}", other));
            if (entry.id != m_chosen.item->id || !slot)
                continue;
            slot.child(fmt::format("label_material_quantity_{}", other)).set_caption(quantity_text(entry.quantity));
            mark_chosen(slot, false);
        }
    }
    // Throws if the position lies outside the list; positions come from the slots, which are
    // filled from the same list.
    const material_entry& entry = m_materials.at(static_cast<std::size_t>(position - 1));
    if (const object_info* info = find_info(entry.type_name)) {
        // Every choice starts at quantity 0 and cost 0. The entry is copied, so the choice
        // survives a rebuilt list and follow_stock() can change its quantity separately.
        m_chosen = {position, entry, 0, 0, info->cost_buy_real};
        child("label_material_quantity").set_caption(quantity_text(0));
        update_cost_label();
        if (const widget slot = find_child(fmt::format("orders_slot_{}", position)))
            mark_chosen(slot, true);
        child("quantity_material_btn_panel").show();
        grayscale_widget(child("grayscaled_cost")).set_enabled(true);
        child("chose_material_image").set_texture_name(ui_utils::get_texture_name(info->shop_image_path));
        child("chose_label_material_name").set_caption(info->description);
        child("chose_label_material").hide();
        // At quantity 0 only the quantity can go up; the price buttons turn green once there is a
        // price to move.
        set_look(dec_quantity_tag, false);
        set_look(inc_quantity_tag, true);
        set_look(inc_price_tag, false);
        set_look(dec_price_tag, false);
    }
    // The quantity is 0 again, so a button left active by the earlier choice must not stay so.
    set_publish_active(false);
}

void city_marketplace_publish_owner_offer_dlg::inc_quantity()
{
    if (!m_chosen.item)
        return;
    amount& quantity = m_chosen.quantity;
    if (quantity == m_chosen.item->quantity || quantity == m_max_quantity)
        return;
    ++quantity;
    // The price grows by one unit's cost, which keeps a discount already set. At 5 a unit, 2 units
    // priced 7 become 3 units priced 12, still 3 below the limit of 15.
    m_chosen.cost = bounded_sum(m_chosen.cost, m_chosen.cost_buy_real);
    update_cost_label();
    set_look(dec_quantity_tag, true);
    // With a limit of 1 the price has no room to go down, so the minus button keeps its look.
    if (bounded_product(quantity, m_chosen.cost_buy_real) > 1)
        set_look(dec_price_tag, true);
    if (quantity >= m_min_quantity)
        set_publish_active(true);
    update_quantity_labels();
    if (quantity == m_chosen.item->quantity || quantity == m_max_quantity)
        set_look(inc_quantity_tag, false);
}

void city_marketplace_publish_owner_offer_dlg::dec_quantity()
{
    if (!m_chosen.item || m_chosen.quantity == 0)
        return;
    set_look(inc_quantity_tag, true);
    const amount quantity = --m_chosen.quantity;
    // The limit for the reduced quantity, as the quantity has just gone down by one.
    const amount most = bounded_product(quantity, m_chosen.cost_buy_real);
    amount& cost = m_chosen.cost;
    // At 5 a unit, going from 3 units to 2 makes the limit 10: a price of 15 is cut to 10, 8 stays
    // as it is, and 4, being no more than one unit's cost, becomes 1. At quantity 0 the price ends
    // at 0.
    if (cost > most)
        cost = most;
    else if (cost <= m_chosen.cost_buy_real)
        cost = quantity == 0 ? 0 : 1;
    update_cost_label();
    update_quantity_labels();
    if (quantity == 0)
        set_look(dec_quantity_tag, false);
    // Mirrors inc_quantity(), which makes the button active at the minimum.
    if (quantity < m_min_quantity)
        set_publish_active(false);
    // The looks are set from the price after its correction above, so both price buttons may turn
    // gray in one step, as at quantity 0.
    if (cost <= 1)
        set_look(dec_price_tag, false);
    if (cost >= most)
        set_look(inc_price_tag, false);
}

void city_marketplace_publish_owner_offer_dlg::inc_cost()
{
    const amount most = bounded_product(m_chosen.quantity, m_chosen.cost_buy_real);
    // Keeps the price within the limit even when the caller has not checked it; at quantity 0 the
    // limit is 0 and nothing happens.
    if (m_chosen.cost + 1 > most)
        return;
    ++m_chosen.cost;
    update_cost_label();
    set_look(dec_price_tag, true);
    if (m_chosen.cost >= most)
        set_look(inc_price_tag, false);
}

void city_marketplace_publish_owner_offer_dlg::dec_cost()
{
    // A price of 1 is the lowest for a chosen quantity, and the 0 of an empty choice stays 0.
    if (m_chosen.cost <= 1)
        return;
    set_look(inc_price_tag, true);
    --m_chosen.cost;
    update_cost_label();
    if (m_chosen.cost == 1)
        set_look(dec_price_tag, false);
}

void city_marketplace_publish_owner_offer_dlg::update_cost_label() const
{
    child("label_cost_offer")
        .set_label_data({ui_utils::get_texture_name("price_bucks_icon")},
            replace_fields(
                tr("*CityMarketplaceOfferPublishDlgCostValue", "{tb_icon}  {value}"), {{"value", m_chosen.cost}}));
}

// Needs a chosen material, as m_chosen.item is read without a check; inc_quantity() and
// dec_quantity() both return early without one.
void city_marketplace_publish_owner_offer_dlg::update_quantity_labels() const
{
    // A search may have moved the chosen material, or left it out, since it was chosen.
    const auto listed = std::ranges::find(m_materials, m_chosen.item->type_name, &material_entry::type_name);
    const int position = static_cast<int>(listed - m_materials.begin()) + 1;
    // When the search has left the material out, the position points past the end and is not used:
    // the empty widget skips the slot's label, and just the chosen amount below is updated.
    if (const widget slot =
            listed != m_materials.end() ? find_child(fmt::format("orders_slot_{}", position)) : widget())
        slot.child(fmt::format("label_material_quantity_{}", position))
            .set_caption(quantity_text(m_chosen.item->quantity - m_chosen.quantity));
    child("label_material_quantity").set_caption(quantity_text(m_chosen.quantity));
}

void city_marketplace_publish_owner_offer_dlg::set_publish_active(bool active) const
{
    // The button's state and its gray look are separate settings and have to change together.
    child("publish_offer_btn").set_active(active);
    grayscale_widget(child("grayscaled_publish_btn")).set_enabled(active);
}

void city_marketplace_publish_owner_offer_dlg::set_look(std::string_view button, bool active) const
{
    // Changes the picture alone. A gray button still takes presses, so the limits are kept by the
    // step methods and not by the look.
    child(fmt::format("{}_image", button))
        .set_texture_name(ui_utils::get_texture_name(active ? "button_green_normal" : "button_gray_normal"));
}

void city_marketplace_publish_owner_offer_dlg::open_search() const
{
    child("find_tool").show();
    child("search_btn").hide();
    edit_widget(child("search_editor")).set_focus();
}

void city_marketplace_publish_owner_offer_dlg::notify_callback(const notification& event)
{
    // The two stocks are equal after each build of the list, so they differ only if the reading
    // was written again since then. Other state changes redraw nothing.
    if (event.is(events::country_state_changed) && *m_drawn_stock != m_shown_stock)
        follow_stock();
}

void city_marketplace_publish_owner_offer_dlg::follow_stock()
{
    if (m_chosen.item) {
        // A material no longer in the reading counts as 0 units; it stays chosen, with its
        // quantity brought down to 0.
        const auto held = std::ranges::find(*m_drawn_stock, m_chosen.item->type_name, &material_entry::type_name);
        const amount stock = held != m_drawn_stock->end() ? held->quantity : 0;
        m_chosen.item->quantity = stock;
        // Fewer units than were offered: the quantity steps down to what is held, as its minus button takes it.
        while (m_chosen.quantity > stock)
            dec_quantity();
        // Set after the loop, because each dec_quantity() turns the plus button green even where
        // the stock is now used up. It also turns green again when the stock has grown.
        set_look(inc_quantity_tag, m_chosen.quantity < stock && m_chosen.quantity < m_max_quantity);
    }
    // False shows the reading already in m_drawn_stock instead of taking a new one.
    show_found_materials(false);
}

void city_marketplace_publish_owner_offer_dlg::on_search_changed(const std::string& text)
{
    m_search_mask = text;
    show_found_materials();
}

void city_marketplace_publish_owner_offer_dlg::show_found_materials(bool from_storage)
{
    build_material_list(from_storage);
    const bool is_empty = m_materials.empty();
    const bool is_searching = !m_search_mask.empty();
    // An empty list has two messages: nothing to sell when there is no search text, and no
    // results, with the reset button, when there is.
    child("empty_materials").set_visible(is_empty && !is_searching);
    child("label_empty_by_search_materials").set_visible(is_empty && is_searching);
    child("reset_search_set_btn").set_visible(is_empty && is_searching);
    if (is_empty && !is_searching)
        show_empty_notice();
    update_list();
}

void city_marketplace_publish_owner_offer_dlg::reset_search()
{
    // Cleared before the list is built, since the build filters by it.
    m_search_mask.clear();
    build_material_list();
    child("search_editor").set_caption("");
    if (m_materials.empty()) {
        show_empty_notice();
    } else {
        child("empty_materials").hide();
        update_list();
    }
    child("label_empty_by_search_materials").hide();
    child("reset_search_set_btn").hide();
}

void city_marketplace_publish_owner_offer_dlg::close_search()
{
    child("find_tool").hide();
    child("search_btn").show();
    edit_widget(child("search_editor")).show_keyboard(false);
    // Closing the search also drops its text, so the whole list comes back rather than a filtered
    // one with no visible search field.
    m_search_mask.clear();
    build_material_list();
    child("empty_materials").set_visible(m_materials.empty());
    child("label_empty_by_search_materials").hide();
    child("reset_search_set_btn").hide();
    update_list();
    child("search_editor").set_caption("");
}

void city_marketplace_publish_owner_offer_dlg::show_empty_notice() const
{
    child("empty_materials").show();
    child("label_empty_materials")
        .set_caption(tr("*CityMarketplaceOfferPublishDlgEmpty", "You have not materials for sale"));
}

void city_marketplace_publish_owner_offer_dlg::publish()
{
    // The publication's rules decide. Short of coins, the shop says so; nothing chosen, a price that the rules do not
    // take or units gone from the storage send nothing.
    const object_type_id item_id = m_chosen.item ? m_chosen.item->id : 0;
    const object_info* info = m_chosen.item ? find_info(item_id) : nullptr;
    const std::optional<std::string> items = info
        ? get_items_for_marketplace_publish_cmd(info->type_name, m_chosen.quantity)
        : std::optional<std::string>("");
    // A trial with the same values as the real command below. If no item text could be made, the
    // trial gets an empty one, while the command's creation receives the optional itself.
    const rule_verdict verdict = framework().cmd_processor().dry_run(marketplace_publish_cmd(
        game().owner_id, item_id, m_chosen.cost, m_chosen.quantity, m_slot_index, items.value_or("")));
    // Checked before the general refusal, which ends without a message.
    if (verdict.is_refused_as(refusal_kind::money_short)) {
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_coins);
        return;
    }
    if (!verdict)
        return;
    try {
        vorn_scriptable_command command = create_marketplace_publish_cmd(
            game().owner_id, item_id, m_chosen.cost, m_chosen.quantity, m_slot_index, items);
        // The quests hear of the publication and the other windows are refreshed even if this one has been closed.
        const auto clear = guard([this] { on_published(); });
        // After clear() the window may be closed, so the rest of this callback uses no member of
        // it; anything added there should keep to that.
        schedule(std::move(command), [clear] {
            clear();
            if (auto* scripting = get_marketplace_scripting_object())
                scripting->marketplace_dialogs_update_content();
            quests_processor().fire_event("marketplace_dealer_quest:marketplace_publish", 1);
            quests_processor().fire_event("marketplace_my_offers:marketplace_publish", 1);
        });
    } catch (const error& refusal) {
        errlog("[city_marketplace_publish_owner_offer_dlg] {}", refusal.what());
    }
}

void city_marketplace_publish_owner_offer_dlg::on_published()
{
    clear_choice();
    close();
}

void city_marketplace_publish_owner_offer_dlg::clear_choice()
{
    child("quantity_material_btn_panel").hide();
    child("chose_material_image").set_texture_name("");
    child("chose_label_material_name").set_caption("");
    child("chose_label_material").show();
    for (const std::string_view button : std::array{inc_quantity_tag, dec_quantity_tag, inc_price_tag, dec_price_tag})
        set_look(button, false);
    child("label_material_quantity").set_caption("");
    // Reset before the cost label and the list are drawn again: the label reads the cost from
    // here, and fill_place() would otherwise still mark the old material as chosen.
    m_chosen = {};
    update_cost_label();
    grayscale_widget(child("grayscaled_cost")).set_enabled(false);
    grayscale_widget(child("grayscaled_publish_btn")).set_enabled(false);
    // Takes a new reading, so the list counts the storage as it stands after the publication.
    build_material_list();
    update_list();
}

void city_marketplace_publish_owner_offer_dlg::show_min_quantity_message() const
{
    // The three plural forms are joined one per line for format_plural(), which picks one by the
    // number. {value} is filled in afterwards, in the picked form, so each translation has to keep
    // that field.
    const std::string forms =
        tr("*CityMarketplaceOfferPublishDlgMinQuantityF1", "Minimum amount of material for sell - {value} единица") +
        "\n" +
        tr("*CityMarketplaceOfferPublishDlgMinQuantityF2", "Minimum amount of material for sell - {value} items") +
        "\n" +
        tr("*CityMarketplaceOfferPublishDlgMinQuantityF3", "Minimum amount of material for sell - {value} items") +
        "\n";
    const std::string form = framework().formats().format_plural(forms, m_min_quantity);
    framework().dialogs().show_message_box({
        .type = message_box_plain,
        .dlg_title = tr("*CityOfferExpiredString", "Atention"),
        .dlg_text = replace_fields(form, {{"value", m_min_quantity}}),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

} // namespace city::marketplace
