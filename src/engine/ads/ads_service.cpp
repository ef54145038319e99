/*
 * Stands in for the ad networks and the bidder: requests are traced, and their outcomes come from
 * scripted values or, for loads and shows, from defaults that succeed. Results go through
 * framework().post instead of being given inside the request, so a caller can finish its own
 * bookkeeping first. A load moves its video from loading to the outcome and then reports the
 * placement as an event; a show or an auction answers through its callbacks.
 */
#include "engine/ads/ads_service.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

std::string networks_text(const std::vector<ad_network>& networks)
{
    std::vector<std::string> texts;
    for (const ad_network network : networks)
        texts.push_back(to_text(network));
    return join(texts, ",");
}

} // namespace

void bidder_kit::init(const std::vector<std::string>& auction_ids)
{
    trace("bidder init {}", join(auction_ids, ","));
}

void bidder_kit::deinit()
{
    trace("bidder deinit");
    // Forgets the auctions' results, but the scripted answer stays for the next init.
    m_waterfalls.clear();
}

void bidder_kit::start_auction(
    const std::string& auction_placement, const std::vector<ad_network>& networks, auction_callbacks callbacks)
{
    trace("bidder auction {} networks={}", auction_placement, networks_text(networks));
    // Neither callback is called, as with an auction that gets no reply.
    if (m_answer == answer::never)
        return;
    // Whether the auction completes is settled now, while the waterfall is taken from m_result
    // when the posted task runs.
    const bool completes = m_answer == answer::complete;
    framework().post([this, completes, auction_placement, callbacks = std::move(callbacks)] {
        // Stored before the callback, so that the callback can already ask get_waterfall for it. A
        // failed auction leaves an earlier result in place.
        if (completes)
            m_waterfalls[auction_placement] = m_result;
        call_if_set(completes ? callbacks.complete_callback : callbacks.error_callback);
    });
}

ad_waterfall bidder_kit::get_waterfall(const std::string& auction_placement) const
{
    // An unknown placement gives an empty waterfall, which looks the same as an auction that
    // brought no networks.
    const ad_waterfall* found = find_in(m_waterfalls, auction_placement);
    return found ? *found : ad_waterfall();
}

void bidder_kit::on_show(const std::string& auction_placement, ad_network provider_type)
{
    trace("bidder show {} network={}", auction_placement, provider_type);
}

void bidder_kit::script(answer next, ad_waterfall result)
{
    m_answer = next;
    m_result = std::move(result);
}

void ads_service::init(const std::vector<ad_network>& networks)
{
    trace("ads init networks={}", networks_text(networks));
    framework().post([this] { report("on_providers_init_completed", 0); });
}

// Nothing here depends on elapsed time, as outcomes arrive through posted tasks.
void ads_service::on_timer(millis) {}

vorn_ads_provider_status ads_service::get_provider_status(ad_network network) const
{
    // A network without a scripted status counts as ok.
    const auto* status = find_in(m_provider_status, network);
    return status ? *status : vorn_ads_provider_status::ok;
}

vorn_ads_video_status ads_service::get_ads_video_status(
    ad_network network, const std::string& placement_id, const std::string&) const
{
    // Looked up without video_of, which would add an entry for every pair that is merely asked
    // about.
    const video* found = find_in(m_videos, std::pair(network, placement_id));
    return found ? found->status : vorn_ads_video_status::unknown;
}

ads_service::video& ads_service::video_of(ad_network network, const std::string& placement_id)
{
    // Creates the entry on first use, so only calls that change a video go through here.
    return m_videos[{network, placement_id}];
}

void ads_service::load_ad(ad_network network, const std::string& placement_id, bool has_waterfall)
{
    video& loading = video_of(network, placement_id);
    loading.status = vorn_ads_video_status::loading;
    // Each load gets a new id, which tells its result apart from that of an earlier load of the
    // same placement.
    loading.id = ++m_last_video_id;
    trace("ads load network={} placement={} waterfall={}", network, placement_id, has_waterfall);
    const auto* outcome = find_in(m_load_outcome, network);
    // The outcome is fixed when the load starts; scripting another one later affects only later
    // loads.
    const vorn_ads_video_status result = outcome ? *outcome : vorn_ads_video_status::loaded;
    framework().post([this, network, placement_id, result, id = loading.id] {
        video& loaded = video_of(network, placement_id);
        // Drops a stale result. If load 5 starts before load 4 has finished, the task of load 4
        // finds id 5 and leaves without a report. The same happens when set_ads_video_status has
        // moved the video out of loading.
        if (loaded.id != id || loaded.status != vorn_ads_video_status::loading)
            return;
        loaded.status = result;
        report(placement_id, network);
    });
}

std::string ads_service::get_cooldown_event_id(ad_network network, const std::string& placement_id) const
{
    const video* found = find_in(m_videos, std::pair(network, placement_id));
    // An id of 0 means that the entry has had no load, so there is no view to name and the text is
    // empty.
    return found && found->id != 0 ? to_text(found->id) : "";
}

std::string ads_service::get_provider_sdk_error(ad_network network) const
{
    const std::string* text = find_in(m_sdk_errors, network);
    return text ? *text : "";
}

void ads_service::set_ads_video_status(
    ad_network network, const std::string& placement_id, vorn_ads_video_status status)
{
    // Sets the status without a new id and without an event, and adds the entry if there is none.
    video_of(network, placement_id).status = status;
}

std::string ads_service::read_test_settings(ad_network network, std::string_view, std::string_view) const
{
    const std::string* value = find_in(m_test_settings, network);
    return value ? *value : "";
}

void ads_service::show_ad(show_ad_params params)
{
    trace("ads show network={} placement={} mechanic={} action={}", params.provider_type, params.placement_id,
        params.mechanic_name, params.action_id);
    const auto* scripted = find_in(m_show_outcome, params.provider_type);
    // A network without a scripted outcome counts as watched to the end.
    const show_outcome outcome = scripted ? *scripted : show_outcome::watched;
    framework().post([outcome, params = std::move(params)] {
        // Exactly one of the three callbacks is used for a show. The video's stored status isn't
        // touched, so it stays loaded until someone sets it or loads again.
        switch (outcome) {
        case show_outcome::watched: return call_if_set(params.success_callback);
        case show_outcome::failed: return call_if_set(params.error_callback);
        case show_outcome::skipped: return call_if_set(params.skip_callback);
        }
    });
}

void ads_service::click(ad_network network) const
{
    report("on_video_clicked", network);
}

void ads_service::report(std::string event_id, ad_network network) const
{
    trace("ads event {} network={}", event_id, network);
    // Without a listener the event is only traced. For a finished load the event id is the
    // placement id itself, so the listener has to tell placements from the named events.
    if (m_on_event)
        m_on_event(event_id, network);
}

} // namespace city
