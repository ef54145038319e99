/*
 * Shows marketplace offers in a paged list, two rows of slots to a page, and lets the player buy
 * one or travel to its seller's city. m_current_freind_offers picks between two modes: the global
 * list, which can be regenerated after a cooldown, and the offers of the player whose field is
 * open. fill_slots copies the tables held by the marketplace scripting object and cuts a second
 * list down to needed materials; get_visible_offers picks between them by the filter switch.
 * update_dialog_content rereads the tables and redraws, while on_timer drives the refresh
 * countdown and the reload when an offer runs out. Slots go by positions counted from 1, purchases
 * by seller and offer id.
 */
#include "marketplace/dialogs/city_marketplace_global_offer_dlg.h"

#include "core/string_extensions.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/marketplace/marketplace_config.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/need_materials.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "marketplace/city_marketplace_slots.h"
#include "marketplace/city_marketplace_util.h"
#include "marketplace/commands/marketplace_list_cmds.h"
#include "marketplace/marketplace_scripting_common.h"

namespace city::marketplace {
namespace {

constexpr millis timer_period = 1000;
constexpr double sold_image_alpha = 0.5;
constexpr std::string_view owner_image = "material_image_owner_field";
constexpr std::string_view friend_image = "material_image_friend_field";

std::string unknown_player()
{
    return tr("*CityUnknownProfile", "Player");
}

void show_no_internet_message()
{
    framework().dialogs().show_message_box({
        .type = message_box_server_error,
        .dlg_title = tr("*CityServerRespondErrorTitle", "Error"),
        .dlg_text = tr("*MarketplaceNoInternet", "Internet connection is required."),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

// Gives the filtered offers the same shape as the stored table, so both lists can be read alike.
// "offers" is set even when nothing was kept; "generated_at" is carried over only if the source
// has it.
json_value list_of(const std::vector<json_value>& offers, json_view generated_at)
{
    json_value list = json_value::object();
    json_value array = json_value::array();
    for (const json_value& offer : offers)
        array.push(offer);
    list.set("offers", std::move(array));
    if (generated_at)
        list.set("generated_at", json_value(generated_at));
    return list;
}

} // namespace

// A cell is a column of two slots, and a page fills its top row before its bottom row. A last page
// with fewer offers than the width needs one cell per offer; from a full top row on, it needs the
// whole width. With a width of 4, 11 offers make one full page and a rest of 3, so 4 + 3 = 7
// cells; 13 offers leave 5, so 4 + 4 = 8.
int city_marketplace_global_offer_dlg::calculate_cells_count(int offer_count, int page_width)
{
    if (page_width <= 0)
        return 0;
    const int full_pages = offer_count / (2 * page_width);
    const int rest = offer_count - 2 * page_width * full_pages;
    return full_pages * page_width + (rest >= page_width ? page_width : rest);
}

// Position, from 1, of the offer in the cell's top slot; the bottom one lies page_width further
// on. With a width of 4, cell 5 is the second column of the second page: 1 * 2 * 4 + 1 + 1 = 10,
// with 14 below it. page_width must not be zero, as it divides here.
int city_marketplace_global_offer_dlg::calculate_top_slot_id_by_cell_id(int cell_index, int page_width)
{
    return cell_index / page_width * 2 * page_width + cell_index % page_width + 1;
}

void city_marketplace_global_offer_dlg::on_init_dialog()
{
    // The lambdas read the visible list and m_page_width at each call, so after a change of filter
    // or list a plain update_content is enough.
    bind_delegate("offers_spinboard_delegate",
        {
            .get_cell_count = [this] { return calculate_cells_count(visible_count(), m_page_width); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_cell(list, index, rect); },
        });
    load_content(global_offer_dlg_name);
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    if (m_current_freind_offers)
        host().set_caption(game().city_name.empty() ? unknown_player() : game().city_name);
    const marketplace_config* config = get_marketplace_config();
    // Without a configuration the cooldown is zero, which leaves the refresh open at once.
    m_refresh_cooldown = config ? config->generation_cooldown : 0;

    // This must come before generate_slot_lists, which reads "generated_at" from the list just
    // copied. Without it the cooldown would look finished and a new list would be requested at
    // each opening.
    fill_slots();
    if (m_current_freind_offers)
        request_slot_lists();
    else
        generate_slot_lists();

    if (!m_current_freind_offers)
        child("refresh_button").set_action([this] { generate_slot_lists(); });
    child("switch_button").show();
    child("timer_description").hide();
    child("timer_label").hide();
    // If a request has just gone out, the list was emptied and this gives 0, so the refresh button
    // is not hidden here.
    m_seconds_to_refresh = get_time_to_refresh();
    if (m_seconds_to_refresh > 0)
        child("refresh_button").hide();
}

void city_marketplace_global_offer_dlg::on_post_init_dialog()
{
    const list_widget list(child("offers_spinboard"));
    // At least 1, because the position arithmetic divides by it. It has to be set before
    // update_content, which asks for the cells.
    m_page_width = std::max(list.visible_count(), 1);
    list.update_content();
    pager_widget(child("spinboard_pager")).bind(list);

    balance_widget(child("balance_widget"))
        .set_composition(balance_composition::gold)
        .set_use_standart_size(false)
        .layout_controls();
    child("info_button").show().set_action([] { show_marketplace_info_dlg(); });
    switch_widget(child("switch_button")).set_delegate([this](switch_state state) {
        m_show_only_needed = state == switch_state::on;
        update_list();
        update_empty_labels();
    });
    // Offered when the filter leaves nothing to show. The flag, the list and the labels are
    // updated here too, so the result does not hang on set_state calling the switch's delegate.
    child("no_slots_button").set_action([this] {
        switch_widget(child("switch_button")).set_state(switch_state::off);
        m_show_only_needed = false;
        update_list();
        update_empty_labels();
    });
    // Zero when no live offer is listed, which turns the expiry check off.
    m_next_expiry_check = get_next_offer_expire_time_sec();
}

// Without the scripting object both lists stay as they were. Otherwise they are replaced together,
// so the filtered list does not outlive the one it was cut from.
void city_marketplace_global_offer_dlg::fill_slots()
{
    const auto* scripting = get_marketplace_scripting_object();
    if (!scripting)
        return;
    m_offer_list = m_current_freind_offers ? scripting->get_friend_marketplace_global_table_copy()
                                           : scripting->get_global_marketplace_table_copy();
    if (!m_offer_list || !(*m_offer_list)["offers"]) {
        // A missing table leaves both lists absent; a table without offers gives an empty filtered
        // list, so the two are present or absent together, as get_visible_offers expects.
        m_needed_list = m_offer_list ? std::optional<json_value>(json_value::object()) : std::nullopt;
        return;
    }
    const need_materials_by_rooms needs = get_need_materials_by_rooms();
    std::vector<json_value> needed;
    for (const json_view offer : (*m_offer_list)["offers"].elements()) {
        const object_type_id material = offer["item_id"].integer();
        // A material that the game does not know is left out of the filtered list, though it stays
        // in the full one.
        if (find_info(material) && is_needed_material(needs, material))
            needed.emplace_back(offer);
    }
    m_needed_list = list_of(needed, (*m_offer_list)["generated_at"]);
}

// One room that needs the material is enough. Only the type counts here, not how many units the
// room lacks or the offer holds.
bool city_marketplace_global_offer_dlg::is_needed_material(
    const need_materials_by_rooms& needs, object_type_id material)
{
    for (const auto& [room, materials] : needs.get_need_materials_by_rooms_map())
        if (materials.contains(material))
            return true;
    return false;
}

json_view city_marketplace_global_offer_dlg::get_visible_offers() const
{
    if (!m_offer_list || !m_needed_list)
        return {};
    return m_show_only_needed ? (*m_needed_list)["offers"] : (*m_offer_list)["offers"];
}

int city_marketplace_global_offer_dlg::visible_count() const
{
    return static_cast<int>(get_visible_offers().elements().size());
}

// Positions start at 1, as in the slot tags, while the array starts at 0. A position below 1 gives
// an empty view, and callers treat an empty view as "no offer here".
json_view city_marketplace_global_offer_dlg::offer_at(int position) const
{
    return position >= 1 ? get_visible_offers().at(position - 1) : json_view();
}

// Finds the offer again after the list may have changed. The position is the one in the visible
// list, so an offer that the filter hides, or that a newer list lacks, gives no result.
std::optional<int> city_marketplace_global_offer_dlg::position_of(
    std::string_view user_id, std::string_view offer_id) const
{
    int position = 0;
    for (const json_view offer : get_visible_offers().elements()) {
        ++position;
        if (offer["user_id"].text() == user_id && offer["offer_id"].as_number() == to_number(offer_id))
            return position;
    }
    return std::nullopt;
}

// At most one of the two labels shows: the first says that the filter hid everything, the second
// that there are no offers at all.
void city_marketplace_global_offer_dlg::update_empty_labels() const
{
    const bool is_empty = visible_count() == 0;
    child("no_slots_widget_with_filter").set_visible(is_empty && m_show_only_needed);
    child("no_slots_widget").set_visible(is_empty && !m_show_only_needed);
}

void city_marketplace_global_offer_dlg::update_list() const
{
    list_widget(child("offers_spinboard")).update_content();
}

widget city_marketplace_global_offer_dlg::create_cell(const widget& list, int index, const rectangle& rect)
{
    if (!get_visible_offers())
        return {};
    const widget cell = list.create_child("city_marketplace_global_slot", rect);
    const int top = calculate_top_slot_id_by_cell_id(index, m_page_width);
    layout_slot(cell.child("top_slot_widget"), top);
    layout_slot(cell.child("bottom_slot_widget"), top + m_page_width);
    return cell;
}

std::string_view city_marketplace_global_offer_dlg::material_image_tag() const
{
    return m_current_freind_offers ? friend_image : owner_image;
}

// Works on a cell just created: the branches turn parts on and do not turn off what an earlier
// offer showed. To change a slot, rebuild the list through update_list.
void city_marketplace_global_offer_dlg::layout_slot(const widget& slot, int position)
{
    // The tag is how on_buy_slot_button_pressed and show_reward_barn_update_animation find this
    // slot again, so its format must match theirs. It is set even for a slot that is then hidden.
    slot.set_tag(fmt::format("offers_widget_{}", position));
    const json_view offer = offer_at(position);
    if (!offer) {
        // The usual case is the bottom slot of a last page that is not full: with a width of 4 and
        // 11 offers, cell 6 has position 11 on top and an empty 15 below.
        slot.hide();
        return;
    }
    slot.show();
    show_material(slot, offer);

    const std::string price_text = replace_fields(tr("*MarketplaceBuyFor", "Buy for  {tb_icon} {price_value}"),
        {{"price_value", offer["cost_buy_real"].integer()}});
    const auto buy = [this, position] { buy_slot_button_pressed(position); };
    const auto go = [this, position] { goto_slot_button_pressed(position); };
    // An offer out of time is drawn just like a sold one and gets no buy action. In the global
    // list the slot still leads to the seller's city; on the seller's own field that would lead
    // nowhere new, so it gets no action.
    if (check_offer_is_bought(offer) || check_offer_is_expired(offer)) {
        slot.child("item_bg").set_color_type(lumo_substrate_color_type::blue);
        slot.child("selled_widget").show();
        slot.child(owner_image).set_alpha(sold_image_alpha);
        slot.child(friend_image).set_alpha(sold_image_alpha);
        if (!m_current_freind_offers) {
            slot.child("goto_button_long").show().set_action(go);
            slot.child("item_bg").set_action(go);
        }
    } else if (!m_current_freind_offers) {
        slot.child("item_bg").set_action(buy);
        slot.child("buy_button").show().set_action(buy);
        slot.child("goto_button").show().set_action(go);
        slot.child("slot_price_label").set_caption(price_text);
    } else {
        slot.child("item_bg").set_action(buy);
        slot.child("buy_button_long").show().set_action(buy);
        slot.child("slot_price_label_long").set_caption(price_text);
    }
}

// A material that the game does not know leaves the slot without picture, name or count, but
// layout_slot still sets up its buttons.
void city_marketplace_global_offer_dlg::show_material(const widget& slot, json_view offer) const
{
    const object_info* material = find_info(offer["item_id"].integer());
    if (!material)
        return;
    const std::string count = fmt::format("x{}", offer["quantity"].integer());
    if (m_current_freind_offers) {
        slot.child(friend_image).set_texture_name(material->shop_image_path).show();
        slot.child("material_label_friend_field").set_caption(material->description).show();
        slot.child("count_label_friend_field").set_caption(count).show();
        return;
    }
    slot.child(owner_image).set_texture_name(material->shop_image_path).show();
    slot.child("user_name_label").set_caption(get_person_name(offer)).show();
    slot.child("material_label_owner_field_bg").show();
    slot.child("material_label_owner_field").set_caption(material->description);
    slot.child("count_label_owner_field").set_caption(count).show();
}

// The setting decides whether the person's or the city's name is tried first; the other one stands
// in if the first is empty, and the general "Player" text comes last. The person's name is left
// empty when both its parts are, since a lone space would count as a name and stop the search.
std::string city_marketplace_global_offer_dlg::get_person_name(json_view offer) const
{
    const std::string first = offer["first_name"].text();
    const std::string last = offer["last_name"].text();
    const std::string person = first.empty() && last.empty() ? "" : first + " " + last;
    const std::string city_name = offer["city_name"].text();
    const bool person_first = framework().settings_controller().priority_friends_name;
    for (const std::string& name : person_first ? std::array{person, city_name} : std::array{city_name, person})
        if (!name.empty())
            return name;
    return unknown_player();
}

void city_marketplace_global_offer_dlg::update_dialog_content()
{
    // First, because the labels, the cells and the times below are all worked out from the lists
    // that it replaces.
    fill_slots();
    update_empty_labels();
    update_list();
    m_seconds_to_refresh = get_time_to_refresh();
    if (m_seconds_to_refresh > 0)
        child("refresh_button").hide();
    balance_widget(child("balance_widget")).update_bucks(game().gold);
    unlock_interface();
    const std::int64_t nearest = get_next_offer_expire_time_sec();
    // One second is added so that the reload falls after the offer's last second: with 30 seconds
    // left, it runs once 31 timer turns have been counted. The counter restarts below, as the two
    // values are measured from the same moment.
    m_next_expiry_check = nearest > 0 ? nearest + 1 : 0;
    m_seconds_since_update = 0;
}

// Seconds until a new global list may be requested, by server time. With a cooldown of 300, a list
// made at 1000 and a clock at 1100, 300 - 100 = 200 remain. It is zero for a seller's offers and
// for a list without a positive "generated_at".
std::int64_t city_marketplace_global_offer_dlg::get_time_to_refresh() const
{
    if (m_current_freind_offers || !m_offer_list)
        return 0;
    const std::int64_t generated_at = (*m_offer_list)["generated_at"].integer();
    if (generated_at <= 0)
        return 0;
    return std::max<std::int64_t>(m_refresh_cooldown - (game().get_server_time_sec() - generated_at), 0);
}

// Within the cooldown nothing is sent and the stored list stays; m_refresh_when_done then lets
// update_timer bring the button back at zero.
void city_marketplace_global_offer_dlg::generate_slot_lists()
{
    if (get_time_to_refresh() > 0) {
        update_empty_labels();
        m_refresh_when_done = true;
        return;
    }
    // Emptied but not absent: the old offers can no longer be bought during the request. The
    // missing "generated_at" also ends the cooldown, so a failed request can be repeated at once.
    m_offer_list = json_value::object();
    m_needed_list = json_value::object();
    // Success does not read the offers here; they appear when update_dialog_content copies the
    // table again. The callback just releases the window and returns to the first page.
    schedule(create_marketplace_generate_list_cmd(game().user_id), guard([this] {
        m_refresh_when_done = true;
        unlock_interface();
        list_widget(child("offers_spinboard")).set_active_page(0);
    }),
        guard([this] {
            m_refresh_when_done = true;
            show_network_error_message();
            unlock_interface();
            update_list();
            update_empty_labels();
        }));
    lock_interface();
}

void city_marketplace_global_offer_dlg::request_slot_lists()
{
    m_offer_list = json_value::object();
    m_needed_list = json_value::object();
    // Names the owner of the open field, not the player. This request has no cooldown, unlike the
    // generation of a global list.
    schedule(create_marketplace_request_list_cmd(game().owner_id), guard([this] {
        unlock_interface();
        list_widget(child("offers_spinboard")).set_active_page(0);
    }),
        guard([this] {
            show_network_error_message();
            unlock_interface();
            update_empty_labels();
        }));
    lock_interface();
}

// The seller's offers are those of the field that the window opened on: once the player leaves it, for his own
// city or another's, they are no longer his to buy from here. The player's own list goes with him.
void city_marketplace_global_offer_dlg::notify_callback(const notification& event)
{
    if (m_current_freind_offers && event.is(events::country_field_owner_changed))
        close();
}

void city_marketplace_global_offer_dlg::on_timer(millis tick)
{
    // The tick is in milliseconds, and the body runs at most once per timer_period. A long pause
    // therefore counts as a single turn.
    if (!view() || tick <= m_next_tick)
        return;
    m_next_tick = tick + timer_period;
    ++m_seconds_since_update;
    // Zero still passes once, so that update_timer can put the button back, and the step to -1
    // then ends the countdown. From 2 the turns show 2, then 1, then restore the button.
    if (m_seconds_to_refresh >= 0) {
        // After a long turn, as when the game comes back from the background, the countdown catches up with the clock.
        m_seconds_to_refresh = std::min(m_seconds_to_refresh, get_time_to_refresh());
        update_timer(m_seconds_to_refresh);
        --m_seconds_to_refresh;
    }
    check_expire_time_update();
}

void city_marketplace_global_offer_dlg::update_timer(std::int64_t seconds)
{
    if (m_current_freind_offers)
        return;
    if (seconds > 0) {
        child("timer_description").show();
        child("timer_label").show().set_caption(format_checked(tr("*CommonTimeFormatSeconds", "%ds"), {seconds}));
        child("refresh_button").hide();
    } else if (m_refresh_when_done) {
        child("timer_description").hide();
        child("timer_label").hide();
        child("refresh_button").show();
    }
}

// Once the nearest live offer has run out, the redraw shows it as gone. update_dialog_content sets
// a new check and restarts the counter, so the reload does not repeat at each turn.
void city_marketplace_global_offer_dlg::check_expire_time_update()
{
    if (m_next_expiry_check > 0 && m_next_expiry_check <= m_seconds_since_update)
        update_dialog_content();
}

// Looks through the full list even when the filter is on, and gives 0 when no live offer has time
// left. Live offers with 40 and 15 seconds left give 15.
std::int64_t city_marketplace_global_offer_dlg::get_next_offer_expire_time_sec() const
{
    std::int64_t nearest = 0;
    const json_view offers = m_offer_list ? (*m_offer_list)["offers"] : json_view();
    for (const json_view offer : offers.elements()) {
        const std::int64_t left = get_time_to_expire(offer);
        if (check_offer_is_alive(offer) && left > 0 && (nearest == 0 || left < nearest))
            nearest = left;
    }
    return nearest;
}

// Remembers the offer by its ids and not by its position, because the list may be replaced while
// the confirmation is open.
void city_marketplace_global_offer_dlg::buy_slot_button_pressed(int position)
{
    const json_view offer = offer_at(position);
    if (!offer)
        return;
    const amount price = offer["cost_buy_real"].integer();
    const purchase tapped{offer["user_id"].text(), offer["offer_id"].text()};
    // Only a lack of money stops the purchase at this point, before the player is asked to
    // confirm. Other refusals wait for on_buy_slot_button_pressed, which asks the rules again.
    if (framework().cmd_processor().dry_run(buy_command(tapped)).is_refused_as(refusal_kind::money_short)) {
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
        return;
    }
    if (!framework().settings_controller().gold_warning_enabled)
        return on_buy_slot_button_pressed(tapped);
    const object_info* material = find_info(offer["item_id"].integer());
    framework().dialogs().show_buy_for_tarvbucks_dialog({
        .product = material ? material->description : "",
        .price = price,
        .ok_callback = guard([this, tapped] { on_buy_slot_button_pressed(tapped); }),
        .no_callback = [] {},
    });
}

// Runs after the confirmation, or directly if the gold warning is off. An offer that is no longer
// in the visible list ends the purchase without a message.
void city_marketplace_global_offer_dlg::on_buy_slot_button_pressed(const purchase& tapped)
{
    const std::optional<int> position = position_of(tapped.user_id, tapped.offer_id);
    if (!position)
        return;
    // The place is kept before the command goes out, because the slot may be gone from the list by
    // the time the goods fly to the storage.
    if (const widget slot = find_child(fmt::format("offers_widget_{}", *position)))
        m_start_rect = slot.child(material_image_tag()).screen_rect();
    // The rules say whether the offer is still there to buy, as the server would: an offer out of time is gone.
    vorn_scriptable_command buy = buy_command(tapped);
    // Asked a second time, since the balance, the list and the clock may have moved on while the
    // confirmation was open.
    const rule_verdict verdict = framework().cmd_processor().dry_run(buy);
    if (verdict.is_refused_as(refusal_kind::money_short)) {
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
        return;
    }
    // Any refusal other than a lack of money is told to the player as an offer already sold.
    if (!verdict)
        return show_message_slot_already_bought();

    schedule(std::move(buy), guard([this] { unlock_interface(); }), guard([this] { show_network_error_message(); }));
    lock_interface();
}

// Both dry runs and the real purchase build their command here, so the rules are asked about
// exactly what is sent. The seller comes first, then the buyer.
vorn_scriptable_command city_marketplace_global_offer_dlg::buy_command(const purchase& tapped)
{
    return create_marketplace_buy_offer_cmd(tapped.user_id, game().user_id, tapped.offer_id);
}

void city_marketplace_global_offer_dlg::show_message_slot_already_bought()
{
    framework().dialogs().show_message_box({
        .type = message_box_server_error,
        .dlg_text = tr("*MarketplaceSlotAlreadyBought", "Current slot already bought by another player."),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

// Starts the flight from the offer's slot if that can still be found, otherwise from the place
// kept at the purchase. While one flight is running, a further call does nothing.
void city_marketplace_global_offer_dlg::show_reward_barn_update_animation(
    std::int64_t item_id, std::string_view offer_id)
{
    if (m_flight.is_running())
        return;
    const object_info* material = find_info(item_id);
    if (!material)
        return;
    std::optional<rectangle> start = m_start_rect;
    int position = 0;
    for (const json_view offer : get_visible_offers().elements()) {
        ++position;
        if (offer["offer_id"].as_number() != to_number(offer_id))
            continue;
        // An offer may be listed and yet have no slot widget to be found; the kept place then
        // stays in use.
        if (const widget slot = find_child(fmt::format("offers_widget_{}", position)))
            start = slot.child(material_image_tag()).screen_rect();
        break;
    }
    if (!start)
        return warnlog("[city_marketplace_global_offer_dlg] no place for the flight of {}", material->type_name);
    m_flight.fly({{material->type_name, *start}});
}

void city_marketplace_global_offer_dlg::goto_slot_button_pressed(int position)
{
    const json_view offer = offer_at(position);
    if (!offer || m_current_freind_offers)
        return;
    lock_interface();
    // The visit closes this window; what follows it must run all the same.
    const auto on_visit_friend_complete = [] {
        framework().windows().close_all_modals();
        const marketplace_config* config = get_marketplace_config();
        // Without a configuration or the building on the field, the view is not moved, but the
        // seller's window is still opened.
        if (const game_object* building =
                config ? field().find_object_by_type_name(config->own_marketplace_building) : nullptr)
            framework().scene_view().focus_on_object(*building, false);
        if (auto* scripting = get_marketplace_scripting_object())
            scripting->show_marketplace_friend_dialog();
    };
    // Only the unlocking is tied to this window. The error message stands outside the guard, so it
    // is shown even if the window has been closed meanwhile.
    const auto unlock = guard([this] { unlock_interface(); });
    const auto on_error = [unlock] {
        unlock();
        show_no_internet_message();
    };
    // A true result releases the window at once; otherwise it stays locked until on_error runs or
    // the window ends, as the completion callback does not unlock.
    if (framework().rooms_api().visit_to_friend_and_activate_object(
            offer["user_id"].text(), 0, vorn_city_tarvelund_room_id, -1, on_visit_friend_complete, on_error))
        unlock_interface();
}

void city_marketplace_global_offer_dlg::show_network_error_message()
{
    unlock_interface();
    show_no_internet_message();
}

void city_marketplace_global_offer_dlg::lock_interface()
{
    // The flag keeps the host from being locked twice when several requests overlap, so a second
    // call has no further effect.
    if (std::exchange(m_is_locked, true))
        return;
    host().lock_interface();
}

// Releases a lock that a pending request may still hold, then saves the game.
// kill_global_offers_dlg comes last, after the final use of this object.
void city_marketplace_global_offer_dlg::end_dialog()
{
    unlock_interface();
    framework().game_state().save_game();
    if (auto* scripting = get_marketplace_scripting_object())
        scripting->kill_global_offers_dlg();
}

} // namespace city::marketplace
