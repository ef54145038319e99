/*
 * Drives the sales window for two kinds of offer, a starter pack and an individual offer. Opening
 * it loads the layout, takes the manager's record, fills the contents of that kind and then the
 * shared stars, price and buy button. Later code tells the kinds apart by the sale type or by
 * which record pointer is set, so nothing past the reading step may run when that step failed. The
 * timer drives the countdown and, until the store's local price is known, polls and requests it. A
 * purchase sets a flag that blocks a second one and holds off expiry; its callbacks first inform
 * the individual offer's manager, then the window if it still exists. The items noted while
 * filling are what flies out after success.
 */
#include "offers/dialogs/offer_sale_dlg.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/offers/payments.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "offers/individual_offer_scripting_manager.h"
#include "offers/starter_pack_scripting_manager.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::offers {
namespace {

constexpr rgba gold_count_colour = rgba::from_shares(0.059, 0.353, 0.165);
constexpr rgba default_count_colour = rgba::from_shares(0.396, 0.196, 0.035);

/// Shop departments whose items have nothing to explain.
constexpr std::array<std::string_view, 2> unexplained_departments = {"act_of_expanding", "buildmaterials_certificate"};

// Tries the real type first, then its surrogate. The result is null when the factory knows
// neither, so callers check it.
const object_info* find_info(std::string_view type_name)
{
    const object_info_provider& factory = framework().object_factory();
    const object_info* info = factory.get_object_info_by_type_name(type_name);
    return info ? info : factory.get_surrogate_object_info_by_type_name(type_name);
}

/// A server text, or the key itself when the server has none.
std::string server_text(std::string_view key)
{
    const std::string text = get_client_string(key);
    return text.empty() ? std::string(key) : text;
}

/// The first picture of the info that is neither empty nor "_v1"; without one the widget keeps its own.
void set_texture(const widget& target, const object_info& info)
{
    // The order is the preference. With "_v1" as shop image and "house" as image path, the first
    // is logged as wrong and "house" is set.
    for (const std::string* candidate : {&info.shop_image_path, &info.image_path, &info.icon_name}) {
        if (!candidate->empty() && *candidate != "_v1") {
            target.set_texture_name(*candidate);
            return;
        }
        errlog("[ offer_sale_dlg:set_texture ] wrong picture \"{}\" of {}", *candidate, info.type_name);
    }
}

void rotate(const widget& target, double angle)
{
    // Decorations may be absent from a layout, so a missing widget is skipped.
    if (!target)
        return;
    const rectangle place = target.rect();
    // The anchor goes to the middle so that the widget turns in place: a 40 by 20 widget turns
    // about 20, 10.
    target.set_anchor({place.width / 2, place.height / 2}).set_rotation(angle);
}

} // namespace

std::string offer_sale_dlg::round_float(double price)
{
    // Works in whole cents so that the remainder test is exact: 2.5 becomes 250 and prints as 2.5,
    // while 4.999 becomes 500 and prints as 5.
    const auto cents = to_whole(std::floor(100 * price + 0.5));
    if (cents % 100 == 0)
        return to_text(cents / 100);
    return to_text(static_cast<double>(cents) / 100);
}

std::string offer_sale_dlg::count_sign(std::string_view type_name)
{
    constexpr std::array<std::string_view, 5> counters = {"gold", "coins", "exp", "auto", "population"};
    return contains(counters, type_name) ? "+" : "x";
}

void offer_sale_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    if (m_sale == offer_sale::individual_offer)
        host().set_bevel_type(lumo_bevel_type_none);
    // The order matters: the layout must exist before widgets are sought, and the record pointers
    // must be set before any fill step reads them. Either failure closes the window before it has
    // reported itself as shown.
    if (!load_content(m_sale == offer_sale::starter_pack ? starter_pack_dlg_name : individual_offer_dlg_name) ||
        !read_offer())
        return close();
    if (m_sale == offer_sale::starter_pack)
        fill_starter_pack();
    else
        fill_individual_offer();
    // Filling can end the window, for example for a pack without items, and then there is nothing
    // more to fill.
    if (!is_alive())
        return;
    fill_common();
    if (m_sale == offer_sale::individual_offer) {
        // Set together with the report to the manager, so that the end of the window withdraws a
        // report only if one was made.
        m_is_opened = true;
        m_individual_manager->set_showing_dialog(true, host());
    }
}

// Sets the pointers of one kind and leaves those of the other null; the price, product and
// countdown methods choose by that. The data pointers refer to the managers' own records, not to
// copies, so later changes there show up here.
bool offer_sale_dlg::read_offer()
{
    constexpr std::string_view init_log = "[ offer_sale_dlg:on_init_dialog ] ";
    if (m_sale == offer_sale::starter_pack) {
        m_starter_manager = get_starter_pack_manager();
        m_starter_pack = m_starter_manager ? m_starter_manager->get_starter_pack() : nullptr;
        if (!m_starter_pack) {
            errlog("{}no starter pack manager or no starter pack", init_log);
            return false;
        }
        m_starter_data = &m_starter_manager->get_starter_pack_data();
        vrblog("general", "{}end_time {} xml_time {}", init_log, m_starter_data->end_time, m_starter_data->xml_time);
        return true;
    }
    m_individual_manager = get_individual_offer_manager();
    m_individual_offer = m_individual_manager ? m_individual_manager->get_individual_offer() : nullptr;
    if (!m_individual_offer) {
        errlog("{}no individual offer manager or no individual offer", init_log);
        return false;
    }
    m_individual_data = &m_individual_manager->get_individual_offer_data();
    vrblog("general", "{}end_time {} xml_time {}", init_log, m_individual_data->end_time, m_individual_data->xml_time);
    return true;
}

void offer_sale_dlg::fill_starter_pack()
{
    constexpr std::string_view init_log = "[ offer_sale_dlg:fill_starter_pack ] ";
    if (!m_starter_pack->title_key.empty())
        child("ribbon_lbl").set_caption(server_text(m_starter_pack->title_key));
    // Runs before the items are read because a pack whose time is up ends the window here.
    update_timer();
    if (!is_alive())
        return;
    const std::vector<pack_item>& items = m_starter_pack->get_pack_items();
    if (items.empty()) {
        errlog("{}the pack has no items", init_log);
        return close();
    }

    // The first item takes the large picture and the rest go to numbered cells from 1: a pack of
    // four fills cells 1 to 3.
    const pack_item& main_item = items.front();
    if (const object_info* info = find_info(main_item.type_name)) {
        // The name and its start widget are pushed as a pair. The flight matches the two lists by
        // index, so a push to one without the other would send later items off from the wrong
        // place.
        m_type_names.push_back(main_item.type_name);
        m_fly_from.push_back(child("building_img"));
        set_texture(child("building_img"), *info);
        const widget info_button = child("info_btn");
        if (info->is_material || info->is_pseudo || contains(unexplained_departments, info->shop_department))
            info_button.hide();
        else
            info_button.set_action([this, info] { show_object_info(*info); });
        child("building_count_lbl").set_caption("x" + framework().formats().format_digit_grouping(main_item.count));
    } else {
        errlog("{}no object info for {}", init_log, main_item.type_name);
    }
    for (int index = 1; index < count_of(items); ++index)
        fill_cell_item(items[index].type_name, items[index].count, index);

    // There are two panels: the first two entries are explained, further ones are ignored, and a
    // panel without an entry is hidden.
    const std::vector<std::string>& explained = m_starter_pack->get_items_for_gui();
    if (explained.empty()) {
        errlog("{}no items to explain", init_log);
        find_child("info_container_1").hide();
        find_child("info_container_2").hide();
    } else {
        fill_cell_info(explained.front(), 1);
        if (explained.size() > 1)
            fill_cell_info(explained[1], 2);
        else
            find_child("info_container_2").hide();
    }

    // Needs both the label and a discount; a discount of 30 reads "-30%". Otherwise the label
    // stays as the layout has it.
    if (const widget deal = find_child("deal_lbl"); deal && m_starter_pack->discount) {
        deal.set_caption("-" + to_text(*m_starter_pack->discount) + "%");
        rotate(deal, star_angle);
    }
}

// An item without a cell in the layout, or without object info, is neither drawn nor added to the
// flight. It is still part of the pack, as this concerns the display alone.
void offer_sale_dlg::fill_cell_item(const std::string& type_name, amount count, int cell)
{
    const widget place = find_child(fmt::format("cell_{}", cell));
    if (!place)
        return;
    const object_info* info = find_info(type_name);
    if (!info)
        return errlog("[ offer_sale_dlg:fill_cell_item ] no object info for {}", type_name);
    m_type_names.push_back(type_name);
    m_fly_from.push_back(place.child("reward_img"));
    set_texture(place.child("reward_img"), *info);
    // A count of 5 reads "+5" for gold, in the gold colour, and "x5" for an ordinary item in the
    // default one.
    place.child("count_lbl")
        .set_caption(count_sign(type_name) + framework().formats().format_digit_grouping(count))
        .set_color(type_name == "gold" ? gold_count_colour : default_count_colour);
}

void offer_sale_dlg::fill_cell_info(const std::string& type_name, int panel)
{
    const widget place = find_child(fmt::format("info_container_{}", panel));
    if (!place)
        return;
    // Without info the panel stays visible with the layout's own contents.
    const object_info* info = find_info(type_name);
    if (!info)
        return errlog("[ offer_sale_dlg:fill_cell_info ] no object info for {}", type_name);
    set_texture(place.child("info_img"), *info);
    place.child("info_lbl").set_caption(info->facet<offer_item_info>().starter_pack_description);
}

void offer_sale_dlg::fill_individual_offer()
{
    constexpr std::string_view init_log = "[ offer_sale_dlg:fill_individual_offer ] ";
    const name_map<std::string>& texts = m_individual_data->translations;
    // The stored value is itself a key for a server text. If it is missing or empty, the layout's
    // caption stays.
    if (const auto title = texts.find("title"); title != texts.end() && !title->second.empty())
        child("ribbon_lbl").set_caption(server_text(title->second));
    if (const auto description = texts.find("description"); description != texts.end() && !description->second.empty())
        child("info_lbl").set_caption(server_text(description->second));
    update_timer();
    if (!is_alive())
        return;

    const object_info_provider& factory = framework().object_factory();
    if (const object_info* building = factory.get_object_info_by_type_id(m_individual_data->item_id)) {
        child("building_info_btn").set_action([this, building] { show_object_info(*building); });
        child("building_lbl").set_caption(building->description);
        set_texture(child("building_img"), *building);
        m_type_names.push_back(building->type_name);
        m_fly_from.push_back(child("building_img"));
    } else {
        errlog("{}no object info for the building {}", init_log, m_individual_data->item_id);
    }

    // The certificates are optional: without them the window still opens and sells, and the gap is
    // logged.
    if (const std::optional<offer_certificates> certificates =
            m_individual_manager->get_certificates(m_individual_offer, &factory)) {
        child("certificate_lbl").set_caption(certificates->info->description);
        set_texture(child("certificate_img"), *certificates->info);
        m_type_names.push_back(certificates->info->type_name);
        m_fly_from.push_back(child("certificate_img"));
    } else {
        errlog("{}no certificates", init_log);
    }

    const amount bucks = m_individual_manager->get_bucks_count();
    const object_info* gold = find_info("gold");
    // Leaves just the gold part unfilled; the caller goes on to the price and the buy button.
    if (!gold)
        return errlog("{}no object info for gold", init_log);
    std::string name = gold->description;
    // Asks for the text directly instead of through server_text, which would return the key
    // itself. An empty answer thus keeps gold's ordinary description.
    if (!m_individual_offer->gold_description.empty())
        if (std::string text = get_client_string(m_individual_offer->gold_description); !text.empty())
            name = std::move(text);
    child("bucks_lbl").set_caption(name);
    if (!m_individual_offer->gold_image.empty())
        child("bucks_img").set_texture_name(m_individual_offer->gold_image);
    else
        set_texture(child("bucks_img"), *gold);
    child("bucks_count").set_caption(to_text(bucks));
}

void offer_sale_dlg::fill_common()
{
    // Stars 1, 4 and 6 lean by 13 and stars 2, 3 and 5 by -13.
    for (int star = 1; star <= 6; ++star)
        rotate(find_child(fmt::format("star_alpha_{}", star)),
            star == 1 || star == 4 || star == 6 ? star_angle : -star_angle);
    fill_local_price();
    child("share_button").set_action([this] { on_buy_button_action(); });
}

// The end is the record's time plus its duration: 1000 plus 600 at server time 1500 leaves 100
// seconds. The value goes negative afterwards. One data pointer must be set, which a successful
// read_offer ensures.
std::int64_t offer_sale_dlg::seconds_left() const
{
    const std::int64_t now = game().get_server_time_sec();
    if (m_starter_data)
        return m_starter_data->xml_time + m_starter_data->end_time - now;
    return m_individual_data->xml_time + m_individual_data->end_time - now;
}

// At zero the starter pack's window ends, while the individual offer's stays open and swaps the
// countdown for the last chance picture. A running purchase postpones either change; the next
// update after a failed purchase makes it.
void offer_sale_dlg::update_timer()
{
    if (!is_alive() || m_is_timer_expired)
        return;
    const std::int64_t left = seconds_left();
    if (m_sale == offer_sale::starter_pack) {
        if (left > 0) {
            child("timer_lbl").set_time(static_cast<double>(left));
            return;
        }
        vrblog("general", "[ offer_sale_dlg:update_timer ] the starter pack's time has run out");
        // A running purchase keeps the window until it has ended.
        if (!dont_close_by_back_button)
            host().delay_destroy_dialog();
        return;
    }
    if (left <= 0 && !dont_close_by_back_button) {
        find_child("timer_bg").hide();
        find_child("last_chance_bg").show();
        // Latches the expiry: later updates return at the top, and the end of the window uses the
        // flag to reset the manager.
        m_is_timer_expired = true;
        return;
    }
    // During a purchase the time can pass below zero; the label then keeps its last value instead
    // of showing a negative one.
    if (left >= 0)
        child("timer_lbl").set_time(static_cast<double>(left));
}

const std::string& offer_sale_dlg::product_id() const
{
    return m_starter_pack ? m_starter_pack->product_id : m_individual_offer->product_id;
}

double offer_sale_dlg::configured_price() const
{
    return m_starter_pack ? m_starter_pack->price : m_individual_offer->price;
}

// The price state moves from none to configured to local, or straight to local. The first call
// without a store price writes the configured one, 4.99 giving "Buy for 4.99$" with the default
// text. Later calls change nothing until the store has a price, and the local price is final. With
// no product or no label the state stays none, which also keeps the timer from polling.
void offer_sale_dlg::fill_local_price()
{
    if (m_price_state == price_label_state::local || product_id().empty())
        return;
    const iap_mgr* store = find_iap_mgr();
    const product_info* info = store ? store->get_product_info(product_id()) : nullptr;
    const std::string local_price = info ? info->local_price : "";
    if (m_price_state == price_label_state::configured && local_price.empty())
        return;
    const widget label = find_child("buy_lbl");
    if (!label)
        return;
    const std::string text = tr("*CityBuyForButtonText", "Buy for") + " ";
    if (!local_price.empty()) {
        label.set_caption(text + local_price);
        m_price_state = price_label_state::local;
    } else {
        label.set_caption(text + round_float(configured_price()) + "$");
        m_price_state = price_label_state::configured;
    }
}

// Asks the store to load the product; the answer is not awaited here but picked up by a later
// fill_local_price.
void offer_sale_dlg::request_product_info() const
{
    if (m_price_state != price_label_state::configured || product_id().empty())
        return vrblog("general", "[ offer_sale_dlg:request_product_info ] nothing to ask the store");
    if (iap_mgr* store = find_iap_mgr())
        store->request_products_info({product_id()});
}

void offer_sale_dlg::on_timer(millis tick)
{
    // The first tick sets the schedule. The halves spread the jobs out: from tick 10000 the
    // countdown is due after 10300, the price check after 10100 and the store request after 12500.
    if (!m_timer_tick) {
        m_timer_tick = tick + timer_period;
        m_update_tick = tick + update_period / 2;
        m_request_tick = tick + request_period / 2;
    }
    if (tick > *m_timer_tick) {
        m_timer_tick = tick + timer_period;
        update_timer();
    }
    // The update above may have ended the window. In the other states polling is pointless: the
    // local price is already shown, or there was no product or label to work with.
    if (!is_alive() || m_price_state != price_label_state::configured)
        return;
    if (tick > m_update_tick) {
        m_update_tick = tick + update_period;
        fill_local_price();
    }
    // Checks the state again because the fill just above may have found the local price, which
    // makes the request needless.
    if (tick > m_request_tick && m_price_state == price_label_state::configured) {
        m_request_tick = tick + request_period;
        request_product_info();
    }
}

void offer_sale_dlg::on_buy_button_action()
{
    constexpr std::string_view buy_log = "[ offer_sale_dlg:on_buy_button_action ] ";
    // The flag that blocks the back button also marks a running purchase, so a second tap starts
    // nothing.
    if (dont_close_by_back_button)
        return vrblog("general", "{}a purchase is running", buy_log);
    // Asks the manager anew, since the pack may have gone after the window was filled.
    if (m_sale == offer_sale::starter_pack && !m_starter_manager->get_starter_pack())
        return vrblog("general", "{}the starter pack's item is no longer in the storage", buy_log);
    dont_close_by_back_button = true;
    if (m_sale == offer_sale::individual_offer) {
        // The bonus is what the offer gives beyond its base amount: 120 bucks with an amount of
        // 100 show a bonus of 20.
        m_individual_offer->set_bonus_display_amount(
            m_individual_manager->get_bucks_count() - m_individual_offer->amount);
        m_individual_manager->set_is_purchasing(true);
    }
    vorn_real_money_handler handler(
        [] { vrblog("general", "[ offer_sale_dlg ] the purchase has ended"); }, product_id());
    // The boxes are closed when this window may be gone; the individual offer's manager is told either way.
    const bool is_individual = m_sale == offer_sale::individual_offer;
    // The kind is captured by value and the manager fetched again, so that this part works without
    // the window. Members may be touched only after the owner check has passed.
    handler.message_box_success_close_callback = [is_individual, owner = life().watch(), this] {
        if (is_individual)
            if (individual_offer_scripting_manager* manager = get_individual_offer_manager()) {
                // The purchase is marked as over before the reset, and both come before the
                // window's own reaction, so the manager is informed even when the window is gone.
                manager->set_is_purchasing(false);
                manager->reset();
            }
        if (owner.expired())
            return vrblog("general", "[ offer_sale_dlg ] the purchase has succeeded after its window ended");
        on_purchase_success();
    };
    // Does not reset the manager, so the offer remains and can be tried again.
    handler.message_box_error_close_callback = [is_individual, owner = life().watch(), this] {
        if (is_individual)
            if (individual_offer_scripting_manager* manager = get_individual_offer_manager())
                manager->set_is_purchasing(false);
        if (owner.expired())
            return vrblog("general", "[ offer_sale_dlg ] the purchase has failed after its window ended");
        on_purchase_failure();
    };
    // Comes last, once both callbacks are in place.
    handler.invoke();
}

void offer_sale_dlg::on_purchase_success()
{
    // A flight that starts closes the window itself when it ends; if nothing flies, it is closed
    // here. The purchase flag stays set, so no second purchase can begin and expiry cannot cut the
    // flight short.
    if (!show_barn_update_animation())
        close();
}

void offer_sale_dlg::on_purchase_failure()
{
    vrblog("general", "[ offer_sale_dlg ] the purchase has failed");
    // Frees the buy button and lets the countdown act on an expiry it had held back.
    dont_close_by_back_button = false;
}

bool offer_sale_dlg::show_barn_update_animation()
{
    flying_rewards rewards;
    // Pairs names with start widgets by index and stops at the shorter list.
    for (std::size_t i = 0; i < m_type_names.size() && i < m_fly_from.size(); ++i)
        rewards.emplace_back(m_type_names[i], m_fly_from[i]);
    return m_flight.fly(rewards);
}

void offer_sale_dlg::show_object_info(const object_info& info) const
{
    framework().dialogs().show_object_info_msgbox(info.type_name);
}

void offer_sale_dlg::end_dialog()
{
    // A window that failed to open told the manager nothing, so it withdraws nothing.
    if (m_sale != offer_sale::individual_offer || !m_is_opened)
        return;
    // Whichever way the window ends: by the player, by the flight after a purchase or by its manager.
    if (individual_offer_scripting_manager* manager = get_individual_offer_manager()) {
        manager->set_showing_dialog(false);
        // An offer whose time ran out while it was on show is reset here, after the player has had
        // the last chance to buy. One closed earlier stays available.
        if (m_is_timer_expired)
            manager->reset();
    }
}

} // namespace city::offers
