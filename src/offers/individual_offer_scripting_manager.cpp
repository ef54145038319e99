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

constexpr std::string_view log_name = "[ individual_offer_scripting_manager:";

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

void individual_offer_scripting_manager::parse_individual_offer(std::string_view node_text)
{
    if (node_text.empty()) {
        vrblog("general", "{}parse_individual_offer ] individual offer action node is nil or empty, skip", log_name);
        return check_and_reset();
    }
    vrblog("general", "{}parse_individual_offer ] node: {}", log_name, node_text);
    const std::optional<json_value> parsed = json_value::parse(node_text);
    if (!parsed || !parsed->view().is_object()) {
        vrblog("general", "{}parse_individual_offer ] can't parse individual offer action node, skip", log_name);
        return check_and_reset();
    }
    m_node_text = std::string(node_text);
    const json_view node = parsed->view();

    const std::optional<double> te = node["te"].as_number();
    if (node["te"] && (!te || *te <= 0)) {
        vrblog("general", "{}parse_individual_offer ] param 'end_time' is negative, skip parsing", log_name);
        return check_and_reset();
    }
    if (is_starter_pack_running())
        return vrblog("general",
            "{}parse_individual_offer ] can't parse individual offer node, 'cause Starter Pack is active, skip",
            log_name);

    const double bonus = node["b"].number();
    const std::int64_t item_id = node["i"].integer();
    const std::int64_t offer_point = node["n"].integer();
    if (bonus <= 0 || item_id <= 0 || offer_point <= 0)
        return vrblog("general", "{}parse_individual_offer ] can't get individual offer main params", log_name);
    m_data.bonus = bonus;
    m_data.item_id = static_cast<object_type_id>(item_id);
    m_data.offer_point = offer_point;
    if (const double round_to = node["rt"].number(); round_to > 0)
        m_data.round_to = round_to;
    if (node["tr"].is_object())
        for (const auto& [role, key] : node["tr"].members())
            m_data.translations[std::string(role)] = key.text();
    else
        vrblog("general", "{}parse_individual_offer ] translations are missing", log_name);

    if (m_data.is_init)
        return vrblog("general", "{}parse_individual_offer ] skip parsing 'cause individual offer was init", log_name);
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
    vrblog("general", "{}parse_individual_offer ] neither a start nor a running offer in the node: {}", log_name,
        m_data.summary());
    m_data.reset();
}

void individual_offer_scripting_manager::check_and_reset()
{
    if (!m_data.is_init || m_is_purchasing || (m_showing_dialog && get_end_time() <= 0))
        return;
    m_dialog.end_dialog();
    m_data.reset();
    vrblog("general", "{}check_and_reset ] offer dropped: {}", log_name, m_data.summary());
}

void individual_offer_scripting_manager::on_timer(millis tick)
{
    if (!m_is_restore_payments_complete && tick > m_next_check_tick) {
        m_next_check_tick = tick + check_period;
        if (const iap_mgr* store = find_iap_mgr())
            m_is_restore_payments_complete = store->check_restore_payments_complete();
    }
    if (m_data.ps_time > 0 && m_first_tick == 0 && m_data.end_time <= 0) {
        m_first_tick = tick;
        vrblog("general", "{}on_timer ] run timer before starting individual offer: {}", log_name, server_seconds());
    }
    if (!m_data.is_init)
        return;
    if (m_is_show_individual_offer_dialog_on_start && m_is_restore_payments_complete) {
        m_is_show_individual_offer_dialog_on_start = false;
        create_and_add_individual_offer_dialog_on_start();
        framework().hud().update_add_coins_button();
        return;
    }
    if (m_first_tick <= 0 || m_starting_offer)
        return;
    if (m_data.end_time > 0 || m_data.ps_time == 0) {
        m_first_tick = 0;
        return;
    }
    if ((tick - m_first_tick) / 1000.0 > static_cast<double>(m_data.ps_time) && m_is_restore_payments_complete) {
        m_first_tick += try_period;
        start_action();
    }
}

void individual_offer_scripting_manager::start_action()
{
    if (!is_available_for_start())
        return;
    conlog("{}start_action ] action is available for start, try to run individual offer: server time - {}", log_name,
        server_seconds());
    m_starting_offer = true;
    run_individual_offer_cmd(guard([this] { on_start_action_success(); }), guard([this] { on_start_action_error(); }));
}

bool individual_offer_scripting_manager::is_available_for_start()
{
    if (is_starter_pack_running()) {
        vrblog("general", "{}is_available_for_start ] can't start individual offer, 'cause Starter Pack is active",
            log_name);
        reset();
        return false;
    }
    if (m_data.duration <= 0) {
        vrblog("general", "{}is_available_for_start ] duration is incorrect; node \"{}\"", log_name, m_node_text);
        return false;
    }
    return get_individual_offer() != nullptr;
}

void individual_offer_scripting_manager::on_start_action_success()
{
    m_data.set_start_delay(0);
    m_first_tick = 0;
    m_data.set_end_time(m_data.duration);
    vrblog("general", "{}on_start_action_success ] offer started: {}", log_name, m_data.summary());
    create_and_add_individual_offer_dialog_on_start();
    m_starting_offer = false;
}

void individual_offer_scripting_manager::on_start_action_error()
{
    m_starting_offer = false;
}

void individual_offer_scripting_manager::create_and_add_individual_offer_dialog_on_start()
{
    constexpr std::string_view queue_log =
        "[ individual_offer_scripting_manager:create_and_add_individual_offer_dialog_on_start ] ";
    if (m_data.end_time <= 0 || !get_individual_offer() || m_data.is_showed)
        return;
    vrblog("general", "{}dialog can be showed, add to message queue", queue_log);
    const window dialog = create_dialog(individual_offer_dlg_name);
    if (!dialog)
        return errlog("{}can't create individual offer dialog", queue_log);
    framework().message_queue().add_messsage_front({.tag = std::string(individual_offer_dlg_name),
        .dialog = dialog,
        .priority = get_straight_message_priority("mc_individual_offer")});
    m_data.is_showed = true;
}

void individual_offer_scripting_manager::show_individual_offer_dialog()
{
    constexpr std::string_view show_log = "[ individual_offer_scripting_manager:show_individual_offer_dialog ] ";
    if (get_end_time() <= 0 || !get_individual_offer())
        return;
    vrblog("general", "{}dialog can be showed", show_log);
    if (!create_dialog(individual_offer_dlg_name).do_modal())
        errlog("{}can't create individual offer dialog", show_log);
}

void individual_offer_scripting_manager::reset()
{
    m_data.reset();
    m_data.is_showed = false;
    m_is_show_individual_offer_dialog_on_start = false;
    m_is_restore_payments_complete = false;
    vrblog("general", "{}reset ] reset manager data: {}", log_name, m_data.summary());
}

std::int64_t individual_offer_scripting_manager::get_end_time() const
{
    return std::max<std::int64_t>(m_data.xml_time + m_data.end_time - server_seconds(), 0);
}

bool individual_offer_scripting_manager::is_active() const
{
    return m_data.end_time > 0 && m_is_restore_payments_complete;
}

individual_offer_product* individual_offer_scripting_manager::get_individual_offer() const
{
    constexpr std::string_view offer_log = "[ individual_offer_scripting_manager:get_individual_offer ] ";
    money_barter* barter = find_money_barter();
    if (!barter) {
        errlog("{}money barter is nil", offer_log);
        return nullptr;
    }
    const std::vector<individual_offer_product*> offers = barter->get_available_individual_offers();
    if (offers.empty()) {
        vrblog("general", "{}individual offers container is empty", offer_log);
        return nullptr;
    }
    for (individual_offer_product* offer : offers)
        if (offer->offer_point == m_data.offer_point)
            return offer;
    vrblog("general", "{}cant't find individual offer by offer point \"{}\"", offer_log, m_data.offer_point);
    return nullptr;
}

std::optional<offer_certificates> individual_offer_scripting_manager::get_certificates(
    const individual_offer_product* offer, const object_info_provider* info_provider) const
{
    constexpr std::string_view certificates_log = "[ individual_offer_scripting_manager:get_certificates ] ";
    if (!offer || !info_provider) {
        errlog("{}can't get certificates 'cause individual offer info is empty", certificates_log);
        return {};
    }
    for (const pack_item& reward : offer->get_extended_rewards()) {
        const object_info* info = info_provider->get_object_info_by_type_name(reward.type_name);
        if (!info)
            info = info_provider->get_surrogate_object_info_by_type_name(reward.type_name);
        if (info)
            return offer_certificates{info, reward.count};
        errlog("{}no object info for the certificate \"{}\"", certificates_log, reward.type_name);
    }
    errlog("{}can't get certificates from config", certificates_log);
    return {};
}

amount individual_offer_scripting_manager::get_bucks_count() const
{
    constexpr std::string_view price_log = "[ individual_offer_scripting_manager:get_bucks_count ] ";
    const individual_offer_product* offer = get_individual_offer();
    if (!offer) {
        errlog("{}no individual offer", price_log);
        return 0;
    }
    if (m_data.bonus <= 0 || m_data.round_to < 1) {
        errlog("{}wrong individual offer params; individual offer action node = \"{}\"", price_log, m_node_text);
        return offer->amount;
    }
    const std::optional<offer_certificates> certificates = get_certificates(offer, &framework().object_factory());
    if (!certificates)
        return offer->amount;
    const double rounded =
        std::ceil(static_cast<double>(offer->amount) * (1 + m_data.bonus) / m_data.round_to) * m_data.round_to;
    const amount result =
        to_whole(rounded) - certificates->info->facet<offer_item_info>().amount_of_materials * certificates->count;
    vrblog("general", "{}amount {} bonus {} round_to {} certificates {} x {}: {}", price_log, offer->amount,
        m_data.bonus, m_data.round_to, certificates->info->type_name, certificates->count, result);
    return result;
}

void individual_offer_scripting_manager::set_showing_dialog(bool showing, window dialog)
{
    m_showing_dialog = showing;
    m_dialog = dialog;
}

individual_offer_scripting_manager* get_individual_offer_manager()
{
    const individual_offer_scripting* host = find_individual_offer_scripting();
    return host ? dynamic_cast<individual_offer_scripting_manager*>(host->scripting_object) : nullptr;
}

} // namespace city::offers
