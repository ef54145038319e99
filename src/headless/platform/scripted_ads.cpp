/*
 * Answers the engine's ad calls from scripted outcomes, with no real ad behind them. Scenario
 * steps store the outcomes; load_ad, show_ad and start_auction write a trace line and post their
 * answer to the engine, so that it comes from a posted task and not from inside the caller's own
 * call. Loads and clicks are answered by events through report, shows and auctions by the
 * callbacks that the caller handed over. Loading, status queries and cooldown ids share m_videos,
 * which holds a status and a load id for each pair of network and placement.
 */
#include "headless/platform/scripted_ads.h"

#include "engine/ads/ad_monetization.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "support/json.h"
#include "support/text.h"

namespace city::headless {
namespace {

std::string networks_text(const std::vector<ad_network>& networks)
{
    std::vector<std::string> texts;
    for (const ad_network network : networks)
        texts.push_back(to_text(network));
    return join(texts, ",");
}

ad_network network_argument(const command_params& arguments)
{
    // Gives network 0 when no integer is found.
    return static_cast<ad_network>(arguments.find_integer("network").value_or(0));
}

vorn_ads_video_status video_status_named(std::string_view name)
{
    if (name == "error")
        return vorn_ads_video_status::error;
    if (name == "loading")
        return vorn_ads_video_status::loading;
    if (name == "unknown")
        return vorn_ads_video_status::unknown;
    // Any other name means loaded, the same outcome that load_ad assumes for an unscripted
    // network.
    return vorn_ads_video_status::loaded;
}

vorn_ads_provider_status provider_status_named(std::string_view name)
{
    if (name == "error")
        return vorn_ads_provider_status::error;
    if (name == "pending")
        return vorn_ads_provider_status::pending;
    return vorn_ads_provider_status::ok;
}

scripted_ads::show_outcome show_outcome_named(std::string_view name)
{
    if (name == "failed")
        return scripted_ads::show_outcome::failed;
    if (name == "skipped")
        return scripted_ads::show_outcome::skipped;
    // Any other name means watched, which is also what show_ad assumes for an unscripted network.
    return scripted_ads::show_outcome::watched;
}

ad_waterfall waterfall_of(std::string_view networks)
{
    ad_waterfall result;
    for (std::size_t begin = 0; begin < networks.size();) {
        // Without a further comma, find gives npos, which min cuts to the text's length. For "3,7"
        // the pieces are [0, 1) and [2, 3); begin then becomes 4 and the loop ends.
        const std::size_t end = std::min(networks.find(',', begin), networks.size());
        // A piece that does not parse is left out, and the others keep their order.
        if (const auto parsed = json_value::parse(networks.substr(begin, end - begin)))
            result.push_back({static_cast<ad_network>(parsed->view().integer())});
        begin = end + 1;
    }
    return result;
}

scripted_bidder_kit::answer kit_answer_named(std::string_view name)
{
    if (name == "error")
        return scripted_bidder_kit::answer::error;
    if (name == "never")
        return scripted_bidder_kit::answer::never;
    return scripted_bidder_kit::answer::complete;
}

ad_monetization_scripting* manager_of_ads()
{
    // Null when there is no ad monetization, so the steps that use this must check it and then do
    // nothing.
    ad_monetization* ads = find_ad_monetization();
    return ads ? ads->scripting_object() : nullptr;
}

} // namespace

// Scenario steps: `open ads_network network=N [provider=ok|pending|error] [load=loaded|loading|unknown|error]
// [show=watched|failed|skipped] [test=TEXT] [sdk_error=TEXT]`, `open ads_click network=N`, `open ads_bidder answer=complete|error|never
// [waterfall=N,N]`, `open ads_no_bidder_kit`, `open ads_place_cloud`; and the engine's own calls, `open
// ads_request_video mechanic=NAME` and `open ads_restart` (the manager's `deinit` and `init`).
void scripted_ads::add_scenario_steps(engine& host)
{
    // The steps that capture this call back into the service, so it must exist whenever one of
    // them runs.
    host.dialogs().add_opener("ads_network",
        {number_key("network").required(), choice_key("provider", "ok|pending|error"),
            choice_key("load", "loaded|loading|unknown|error"), choice_key("show", "watched|failed|skipped"),
            text_key("test"), text_key("sdk_error")},
        [this](const command_params& arguments) {
            scripted_ads& service = *this;
            const ad_network network = network_argument(arguments);
            // Only the keys given are changed; the others keep what an earlier step set for the
            // network. Loads and shows already under way keep the outcome they began with.
            if (const std::string* provider = arguments.find("provider"))
                service.set_provider_status(network, provider_status_named(*provider));
            if (const std::string* load = arguments.find("load"))
                service.set_load_outcome(network, video_status_named(*load));
            if (const std::string* show = arguments.find("show"))
                service.set_show_outcome(network, show_outcome_named(*show));
            if (const std::string* test = arguments.find("test"))
                service.set_test_setting(network, *test);
            if (const std::string* error = arguments.find("sdk_error"))
                service.set_sdk_error(network, *error);
        });
    host.dialogs().add_opener("ads_click", {number_key("network").required()},
        [this](const command_params& arguments) { click(network_argument(arguments)); });
    host.dialogs().add_opener("ads_bidder", {choice_key("answer", "complete|error|never").required(), text_key("waterfall")},
        [this](const command_params& arguments) {
            m_bidder_kit.script(kit_answer_named(arguments.text("answer")), waterfall_of(arguments.text("waterfall")));
        });
    // No step here sets the flag back, so it holds for the rest of the service's life.
    host.dialogs().add_opener("ads_no_bidder_kit", {}, [this](const command_params&) { m_has_bidder_kit = false; });
    host.dialogs().add_opener(
        "ads_request_video", {text_key("mechanic", "NAME").required()}, [](const command_params& arguments) {
            if (ad_monetization_scripting* manager = manager_of_ads())
                manager->request_video(arguments.text("mechanic"));
        });
    host.dialogs().add_opener("ads_restart", {}, [](const command_params&) {
        if (ad_monetization_scripting* manager = manager_of_ads()) {
            manager->deinit();
            manager->init();
        }
    });
    host.dialogs().add_opener("ads_place_cloud", {}, [](const command_params&) {
        if (ad_monetization* ads = find_ad_monetization())
            ads->processor().place_cloud();
    });
}

void scripted_bidder_kit::init(const std::vector<std::string>& auction_ids)
{
    trace("bidder init {}", join(auction_ids, ","));
}

void scripted_bidder_kit::deinit()
{
    trace("bidder deinit");
    // Results are forgotten, but the scripted answer and waterfall stay for the next auctions.
    m_waterfalls.clear();
}

void scripted_bidder_kit::start_auction(
    const std::string& auction_placement, const std::vector<ad_network>& networks, auction_callbacks callbacks)
{
    trace("bidder auction {} networks={}", auction_placement, networks_text(networks));
    // Neither callback is called, so the auction stays open for the caller.
    if (m_answer == answer::never)
        return;
    // The answer is fixed when the auction starts, whereas m_result is read when the posted task
    // runs.
    const bool completes = m_answer == answer::complete;
    framework().post([this, completes, auction_placement, callbacks = std::move(callbacks)] {
        // Stored before the callback, so that a get_waterfall call made from inside it finds the
        // new result. An auction that ends in an error leaves the placement's earlier waterfall as
        // it was.
        if (completes)
            m_waterfalls[auction_placement] = m_result;
        call_if_set(completes ? callbacks.complete_callback : callbacks.error_callback);
    });
}

ad_waterfall scripted_bidder_kit::get_waterfall(const std::string& auction_placement) const
{
    // A placement without a completed auction gets an empty waterfall.
    const ad_waterfall* found = find_in(m_waterfalls, auction_placement);
    return found ? *found : ad_waterfall();
}

void scripted_bidder_kit::on_show(const std::string& auction_placement, ad_network provider_type)
{
    trace("bidder show {} network={}", auction_placement, provider_type);
}

void scripted_bidder_kit::script(answer next, ad_waterfall result)
{
    m_answer = next;
    m_result = std::move(result);
}

void scripted_ads::init(const std::vector<ad_network>& networks)
{
    trace("ads init networks={}", networks_text(networks));
    // Reports completion for the whole set at once, under network 0 and not once for each network.
    framework().post([this] { report("on_providers_init_completed", 0); });
}

// Nothing here depends on elapsed time; answers come from posted tasks.
void scripted_ads::on_timer(millis) {}

vorn_ads_provider_status scripted_ads::get_provider_status(ad_network network) const
{
    const auto* status = find_in(m_provider_status, network);
    return status ? *status : vorn_ads_provider_status::ok;
}

vorn_ads_video_status scripted_ads::get_ads_video_status(
    ad_network network, const std::string& placement_id, const std::string&) const
{
    // Looks the pair up without creating it, so a query leaves no trace in m_videos. A pair
    // without an entry is unknown.
    const video* found = find_in(m_videos, std::pair(network, placement_id));
    return found ? found->status : vorn_ads_video_status::unknown;
}

scripted_ads::video& scripted_ads::video_of(ad_network network, const std::string& placement_id)
{
    // Creates the entry when there is none, which is why the const queries use find_in instead.
    return m_videos[{network, placement_id}];
}

void scripted_ads::load_ad(ad_network network, const std::string& placement_id, bool has_waterfall)
{
    video& loading = video_of(network, placement_id);
    loading.status = vorn_ads_video_status::loading;
    // The counter is shared by all placements, so each load has an id of its own by which its
    // posted task can recognise it.
    loading.id = ++m_last_video_id;
    trace("ads load network={} placement={} waterfall={}", network, placement_id, has_waterfall);
    // Read now and carried into the task, so a step that scripts another outcome meanwhile affects
    // later loads only.
    const auto* outcome = find_in(m_load_outcome, network);
    const vorn_ads_video_status result = outcome ? *outcome : vorn_ads_video_status::loaded;
    framework().post([this, network, placement_id, result, id = loading.id] {
        video& loaded = video_of(network, placement_id);
        // Drops an outdated answer. If load 4 is followed by load 5 of the same placement before
        // the task of 4 runs, that task finds id 5 and leaves; only load 5 reports. A status set
        // from outside during the load also ends it without an event.
        if (loaded.id != id || loaded.status != vorn_ads_video_status::loading)
            return;
        loaded.status = result;
        // The placement's id serves as the event's id. The event is sent for a failed load too, so
        // the listener has to ask for the status.
        report(placement_id, network);
    });
}

std::string scripted_ads::get_cooldown_event_id(ad_network network, const std::string& placement_id) const
{
    const video* found = find_in(m_videos, std::pair(network, placement_id));
    // The load id doubles as the event id, so it changes with each new load. A video that has no
    // id yet gives an empty text.
    return found && found->id != 0 ? to_text(found->id) : "";
}

std::string scripted_ads::get_provider_sdk_error(ad_network network) const
{
    const std::string* text = find_in(m_sdk_errors, network);
    return text ? *text : "";
}

void scripted_ads::set_ads_video_status(
    ad_network network, const std::string& placement_id, vorn_ads_video_status status)
{
    // Keeps the load id, and creates the entry if the placement was never loaded.
    video_of(network, placement_id).status = status;
}

std::string scripted_ads::read_test_settings(ad_network network, std::string_view, std::string_view) const
{
    // One setting is kept for each network; the two text arguments play no part in the answer.
    const std::string* value = find_in(m_test_settings, network);
    return value ? *value : "";
}

void scripted_ads::show_ad(show_ad_params params)
{
    trace("ads show network={} placement={} mechanic={} action={}", params.provider_type, params.placement_id,
        params.mechanic_name, params.action_id);
    // The outcome is looked up before params is moved into the task below. The stored status of
    // the video is not changed by showing it.
    const auto* scripted = find_in(m_show_outcome, params.provider_type);
    const show_outcome outcome = scripted ? *scripted : show_outcome::watched;
    framework().post([outcome, params = std::move(params)] {
        // One of the three callbacks is called for each show, according to the outcome.
        switch (outcome) {
        case show_outcome::watched: return call_if_set(params.success_callback);
        case show_outcome::failed: return call_if_set(params.error_callback);
        case show_outcome::skipped: return call_if_set(params.skip_callback);
        }
    });
}

void scripted_ads::click(ad_network network) const
{
    // Sent at once and without checking that an ad is being shown.
    report("on_video_clicked", network);
}

void scripted_ads::report(std::string event_id, ad_network network) const
{
    // Traced even when no listener is set, so the transcript has the event either way.
    trace("ads event {} network={}", event_id, network);
    if (m_on_event)
        m_on_event(event_id, network);
}

} // namespace city::headless
