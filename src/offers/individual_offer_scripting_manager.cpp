/*
 * Takes the individual offer from the server's node through a start delay, a start command and a
 * running countdown to its dialog. parse_individual_offer fills one shared record, either with a
 * delay and a duration or with the time left of an offer that already runs. on_timer then drives
 * it: it waits the delay out and sends the start, or queues the dialog of the running offer once
 * the restore poll reports done. The success callback turns the delay into a countdown. A running
 * starter pack blocks parsing and makes a start attempt reset the offer.
 */
#include "offers/individual_offer_scripting_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/offers/payments.h"
#include "engine/ui/dialog.h"
#include "engine/ui/hud.h"
#include "engine/ui/message_queue.h"
#include "offers/individual_offer_cmd.h"
#include "support/json.h"
#include "support/text.h"

namespace city::offers {
namespace {

std::int64_t server_seconds()
{
    return game().get_server_time_sec();
}

bool is_starter_pack_running()
{
    const starter_pack_scripting* host = find_starter_pack_scripting();
    return host && host->scripting_object && host->scripting_object->get_end_time() > 0;
}

} // namespace

void individual_offer_data::reset()
{
    duration = end_time = offer_point = 0;
    bonus = 0;
    item_id = 0;
    // Goes back to 1, not 0, because get_bucks_count divides by it.
    round_to = 1;
    is_init = false;
}

void individual_offer_data::set_start_delay(std::int64_t seconds)
{
    if (xml_time == 0)
        xml_time = server_seconds();
    ps_time = seconds;
    is_init = true;
}

void individual_offer_data::set_end_time(std::int64_t seconds_left)
{
    xml_time = server_seconds();
    end_time = seconds_left;
    is_init = true;
}

std::string individual_offer_data::summary() const
{
    return fmt::format("ps_time={} duration={} end_time={} xml_time={} bonus={} item_id={} offer_point={} is_init={}",
        ps_time, duration, end_time, xml_time, bonus, item_id, offer_point, is_init);
}

// An empty or unreadable node, or one with a te that is not a number above 0, drops the present
// offer through check_and_reset. An active starter pack or bad main parameters merely end the
// parse and leave the offer's record as it was.
void individual_offer_scripting_manager::parse_individual_offer(std::string_view node_text)
{
    if (node_text.empty()) {
        vrblog("general",
            "[ individual_offer_scripting_manager:parse_individual_offer ] individual offer action node is nil or empty, skip");
        return check_and_reset();
    }
    vrblog("general", "[ individual_offer_scripting_manager:parse_individual_offer ] node: {}", node_text);
    const std::optional<json_value> parsed = json_value::parse(node_text);
    if (!parsed || !parsed->view().is_object()) {
        vrblog("general",
            "[ individual_offer_scripting_manager:parse_individual_offer ] can't parse individual offer action node, skip");
        return check_and_reset();
    }
    m_node_text = std::string(node_text);
    const json_view node = parsed->view();

    const std::optional<double> te = node["te"].as_number();
    if (node["te"] && (!te || *te <= 0)) {
        vrblog("general",
            "[ individual_offer_scripting_manager:parse_individual_offer ] param 'end_time' is negative, skip parsing");
        return check_and_reset();
    }
    if (is_starter_pack_running())
        return vrblog("general",
            "[ individual_offer_scripting_manager:parse_individual_offer ] can't parse individual offer node, 'cause Starter Pack is active, skip");

    const double bonus = node["b"].number();
    const std::int64_t item_id = node["i"].integer();
    const std::int64_t offer_point = node["n"].integer();
    // Checked before the first write, so a node with one bad value cannot leave a half-changed
    // record.
    if (bonus <= 0 || item_id <= 0 || offer_point <= 0)
        return vrblog("general",
            "[ individual_offer_scripting_manager:parse_individual_offer ] can't get individual offer main params");
    m_data.bonus = bonus;
    m_data.item_id = static_cast<object_type_id>(item_id);
    m_data.offer_point = offer_point;
    if (const double round_to = node["rt"].number(); round_to > 0)
        m_data.round_to = round_to;
    if (node["tr"].is_object())
        for (const auto& [role, key] : node["tr"].members())
            m_data.translations[std::string(role)] = key.text();
    else
        vrblog("general", "[ individual_offer_scripting_manager:parse_individual_offer ] translations are missing");

    // From here on only times are set. A repeated node for a known offer thus refreshes the bonus,
    // item, offer point and texts above but does not restart its delay or countdown.
    if (m_data.is_init)
        return vrblog("general",
            "[ individual_offer_scripting_manager:parse_individual_offer ] skip parsing 'cause individual offer was init");
    // te is the time left of an offer that already runs. The dialog is only flagged here; on_timer
    // queues it after the restore poll is done.
    if (te) {
        m_data.set_end_time(to_whole(*te));
        m_is_show_individual_offer_dialog_on_start = true;
        return;
    }
    const double ps = node["ps"].number();
    const double d = node["d"].number();
    if (ps > 0 && d > 0) {
        m_data.set_start_delay(to_whole(ps));
        m_data.duration = to_whole(d);
        return;
    }
    vrblog("general",
        "[ individual_offer_scripting_manager:parse_individual_offer ] neither a start nor a running offer in the node: {}",
        m_data.summary());
    m_data.reset();
}

// Drops the offer unless a purchase is under way or its open dialog has run out of time; in those
// cases the record stays untouched.
void individual_offer_scripting_manager::check_and_reset()
{
    if (!m_data.is_init || m_is_purchasing || (m_showing_dialog && get_end_time() <= 0))
        return;
    // The dialog ends before the fields it counts down from are cleared.
    m_dialog.end_dialog();
    m_data.reset();
    vrblog("general", "[ individual_offer_scripting_manager:check_and_reset ] offer dropped: {}", m_data.summary());
}

void individual_offer_scripting_manager::on_timer(millis tick)
{
    // Polled ahead of the returns below, so it gets every tick, even with no offer.
    const bool is_restored = m_restore.poll(tick);
    // The delay counts from the first tick that sees it, not from the server time in xml_time.
    if (m_data.ps_time > 0 && m_first_tick == 0 && m_data.end_time <= 0) {
        m_first_tick = tick;
        vrblog("general",
            "[ individual_offer_scripting_manager:on_timer ] run timer before starting individual offer: {}",
            server_seconds());
    }
    if (!m_data.is_init)
        return;
    if (m_is_show_individual_offer_dialog_on_start && is_restored) {
        m_is_show_individual_offer_dialog_on_start = false;
        create_and_add_individual_offer_dialog_on_start();
        framework().hud().update_add_coins_button();
        return;
    }
    if (m_first_tick <= 0 || m_starting_offer)
        return;
    if (is_running() || m_data.ps_time == 0) {
        m_first_tick = 0;
        return;
    }
    // With ps_time 60, a first tick of 5000 and the restore done, the attempt comes once tick
    // passes 65000. The count then moves to 15000, so the next is due past 75000. If the tick
    // jumps to 200000 instead, due is 140000, the count becomes 150000 and the next attempt waits
    // until past 210000.
    if ((tick - m_first_tick) / 1000.0 > static_cast<double>(m_data.ps_time) && is_restored) {
        // Each attempt moves the count a try period on. After a pause longer than that the count is not caught up
        // attempt by attempt, which would send the command on every tick: the next attempt comes a try period on.
        m_first_tick += try_period;
        if (const millis due = tick - m_data.ps_time * ms_per_second; m_first_tick < due)
            m_first_tick = due + try_period;
        start_action();
    }
}

void individual_offer_scripting_manager::start_action()
{
    if (!is_available_for_start())
        return;
    conlog(
        "[ individual_offer_scripting_manager:start_action ] action is available for start, try to run individual offer: server time - {}",
        server_seconds());
    // Set before scheduling because the callbacks clear it: set afterwards, a callback that ran at
    // once would leave it on and block further attempts in on_timer.
    m_starting_offer = true;
    run_individual_offer_cmd(guard([this] { on_start_action_success(); }), guard([this] { on_start_action_error(); }));
}

// Called both by start_action and by the command's handler, so the conditions are checked again
// when the command runs. With the starter pack active it has a side effect: the whole offer is
// reset, and a new node has to be parsed before another start.
bool individual_offer_scripting_manager::is_available_for_start()
{
    if (is_starter_pack_running()) {
        vrblog("general",
            "[ individual_offer_scripting_manager:is_available_for_start ] can't start individual offer, 'cause Starter Pack is active");
        reset();
        return false;
    }
    if (m_data.duration <= 0) {
        vrblog("general",
            "[ individual_offer_scripting_manager:is_available_for_start ] duration is incorrect; node \"{}\"",
            m_node_text);
        return false;
    }
    return get_individual_offer() != nullptr;
}

void individual_offer_scripting_manager::on_start_action_success()
{
    // A delay of 0 keeps on_timer from counting again; set_end_time then stamps the present server
    // time, so the duration runs from this answer.
    m_data.set_start_delay(0);
    m_first_tick = 0;
    m_data.set_end_time(m_data.duration);
    vrblog("general", "[ individual_offer_scripting_manager:on_start_action_success ] offer started: {}",
        m_data.summary());
    create_and_add_individual_offer_dialog_on_start();
    m_starting_offer = false;
}

void individual_offer_scripting_manager::on_start_action_error()
{
    m_starting_offer = false;
}

// Queues the dialog once, until the manager's reset clears is_showed. That flag is set after
// queueing, so a failed creation leaves it unset, and it survives the record's own reset in
// check_and_reset.
void individual_offer_scripting_manager::create_and_add_individual_offer_dialog_on_start()
{
    if (m_data.end_time <= 0 || !get_individual_offer() || m_data.is_showed)
        return;
    vrblog("general",
        "[ individual_offer_scripting_manager:create_and_add_individual_offer_dialog_on_start ] dialog can be showed, add to message queue");
    const window dialog = create_dialog(individual_offer_dlg_name);
    if (!dialog)
        return errlog(
            "[ individual_offer_scripting_manager:create_and_add_individual_offer_dialog_on_start ] can't create individual offer dialog");
    framework().message_queue().add_messsage_front({.tag = std::string(individual_offer_dlg_name),
        .dialog = dialog,
        .priority = get_straight_message_priority("mc_individual_offer")});
    m_data.is_showed = true;
}

void individual_offer_scripting_manager::show_individual_offer_dialog()
{
    if (get_end_time() <= 0 || !get_individual_offer())
        return;
    vrblog("general", "[ individual_offer_scripting_manager:show_individual_offer_dialog ] dialog can be showed");
    if (!create_dialog(individual_offer_dlg_name).do_modal())
        errlog(
            "[ individual_offer_scripting_manager:show_individual_offer_dialog ] can't create individual offer dialog");
}

void individual_offer_scripting_manager::reset()
{
    m_data.reset();
    m_data.is_showed = false;
    m_is_show_individual_offer_dialog_on_start = false;
    m_restore.reset();
    vrblog("general", "[ individual_offer_scripting_manager:reset ] reset manager data: {}", m_data.summary());
}

// With a stamp of 1000 and 600 seconds left then, server time 1250 gives 350 and 1700 gives 0. The
// stored end_time does not shrink, so is_running can hold past the end until the record is reset.
std::int64_t individual_offer_scripting_manager::get_end_time() const
{
    return std::max<std::int64_t>(m_data.xml_time + m_data.end_time - server_seconds(), 0);
}

bool individual_offer_scripting_manager::is_active() const
{
    return m_data.end_time > 0 && m_restore.is_complete();
}

individual_offer_product* individual_offer_scripting_manager::get_individual_offer() const
{
    money_barter* barter = find_money_barter();
    if (!barter) {
        errlog("[ individual_offer_scripting_manager:get_individual_offer ] money barter is nil");
        return nullptr;
    }
    const std::vector<individual_offer_product*> offers = barter->get_available_individual_offers();
    if (offers.empty()) {
        vrblog("general",
            "[ individual_offer_scripting_manager:get_individual_offer ] individual offers container is empty");
        return nullptr;
    }
    for (individual_offer_product* offer : offers)
        if (offer->offer_point == m_data.offer_point)
            return offer;
    vrblog("general",
        "[ individual_offer_scripting_manager:get_individual_offer ] cant't find individual offer by offer point \"{}\"",
        m_data.offer_point);
    return nullptr;
}

// Picks the first reward with object info, trying the surrogate info second. Rewards without
// either are logged and passed over, and an empty result makes get_bucks_count fall back to the
// plain amount.
std::optional<offer_certificates> individual_offer_scripting_manager::get_certificates(
    const individual_offer_product* offer, const object_info_provider* info_provider) const
{
    if (!offer || !info_provider) {
        errlog(
            "[ individual_offer_scripting_manager:get_certificates ] can't get certificates 'cause individual offer info is empty");
        return {};
    }
    for (const pack_item& reward : offer->get_extended_rewards()) {
        const object_info* info = info_provider->get_object_info_by_type_name(reward.type_name);
        if (!info)
            info = info_provider->get_surrogate_object_info_by_type_name(reward.type_name);
        if (info)
            return offer_certificates{info, reward.count};
        errlog("[ individual_offer_scripting_manager:get_certificates ] no object info for the certificate \"{}\"",
            reward.type_name);
    }
    errlog("[ individual_offer_scripting_manager:get_certificates ] can't get certificates from config");
    return {};
}

amount individual_offer_scripting_manager::get_bucks_count() const
{
    const individual_offer_product* offer = get_individual_offer();
    if (!offer) {
        errlog("[ individual_offer_scripting_manager:get_bucks_count ] no individual offer");
        return 0;
    }
    // A round_to under 1 or a missing bonus gives the offer's plain amount, which also keeps a
    // zero divisor out of the division below.
    if (m_data.bonus <= 0 || m_data.round_to < 1) {
        errlog(
            "[ individual_offer_scripting_manager:get_bucks_count ] wrong individual offer params; individual offer action node = \"{}\"",
            m_node_text);
        return offer->amount;
    }
    const std::optional<offer_certificates> certificates = get_certificates(offer, &framework().object_factory());
    if (!certificates)
        return offer->amount;
    // An amount of 100 with bonus 0.25 and round_to 10 gives 125, rounded up to 130. Two
    // certificates worth 5 materials each then take off 10, so 120 is returned.
    const double rounded =
        std::ceil(static_cast<double>(offer->amount) * (1 + m_data.bonus) / m_data.round_to) * m_data.round_to;
    const amount result =
        to_whole(rounded) - certificates->info->facet<offer_item_info>().amount_of_materials * certificates->count;
    vrblog("general",
        "[ individual_offer_scripting_manager:get_bucks_count ] amount {} bonus {} round_to {} certificates {} x {}: {}",
        offer->amount, m_data.bonus, m_data.round_to, certificates->info->type_name, certificates->count, result);
    return result;
}

void individual_offer_scripting_manager::set_showing_dialog(bool showing, window dialog)
{
    m_showing_dialog = showing;
    m_dialog = dialog;
}

// Null when the host is missing, when no scripting object is set yet, or when the object set is
// not of this class.
individual_offer_scripting_manager* get_individual_offer_manager()
{
    const individual_offer_scripting* host = find_individual_offer_scripting();
    return host ? dynamic_cast<individual_offer_scripting_manager*>(host->scripting_object) : nullptr;
}

} // namespace city::offers
