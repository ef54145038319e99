/*
 * Turns the steps of a rewarded video's life into custom statistics events and remembers, in the
 * preferences, the shows that have begun but not ended. The manager calls in with its own
 * placement, which is mapped to the statistics placement, made into a common set of fields and
 * sent under the video's id. A show is recorded before it starts and removed by whichever callback
 * ends it. What remains was interrupted, and is later reported as skipped.
 */
#include "ads/ad_statistics.h"

#include "ads/ad_monetization_manager.h"
#include "engine/ads/ad_mediator.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/statistics.h"
#include "support/json.h"

namespace city::ads {
namespace {

constexpr std::string_view preference_group = "ad";
constexpr std::string_view preference_key = "show_info";

// `pl` holds the placement already mapped for statistics, not the manager's own, so it can be
// reported later without asking the auction again.
struct pending_show {
    std::string pl;
    ad_network pr = 0;
    std::string id;
};

// Text that does not parse gives an empty list rather than an error, and the next write replaces
// it.
std::vector<pending_show> read_pending_shows()
{
    std::vector<pending_show> shows;
    const auto parsed = json_value::parse(framework().preferences().get_string(preference_group, preference_key, ""));
    if (!parsed)
        return shows;
    for (const json_view entry : parsed->view().elements())
        shows.push_back({entry["pl"].text(), static_cast<ad_network>(entry["pr"].integer()), entry["id"].text()});
    return shows;
}

// Replaces the whole stored list, so a caller that wants to add or remove one show has to read the
// list first and write it all back.
void write_pending_shows(const std::vector<pending_show>& shows)
{
    json_value list = json_value::array();
    for (const pending_show& show : shows)
        list.push(json_value::object().set("pl", show.pl).set("pr", show.pr).set("id", show.id));
    framework().preferences().set_string(preference_group, preference_key, list.dump());
}

std::string platform_name()
{
    return framework().device().platform_name;
}

} // namespace

// A placement served by a waterfall is counted under a name of its own: "001" becomes "004" and
// "002" becomes "005", while without a waterfall "001" stays "001". Mapping a name twice does no
// harm, since "004" and "005" come back unchanged.
std::string ad_statistics::statistics_placement(const std::string& placement) const
{
    if (!m_manager.auction().has_waterfall(placement))
        return placement;
    if (placement == "001")
        return "004";
    if (placement == "002")
        return "005";
    return placement;
}

// For a platform named "x", placement "004" gives "ad_tarv_x_004".
std::string ad_statistics::placement_name(const std::string& statistics_placement) const
{
    return fmt::format("ad_tarv_{}_{}", platform_name(), statistics_placement);
}

// Without a mediator the network's number stands in for its name, so events can still be sent.
std::string ad_statistics::network_name(ad_network network) const
{
    const ad_mediator* mediator = m_manager.mediator();
    return mediator ? mediator->get_provider_name_by_type(network) : to_text(network);
}

std::string ad_statistics::placement_and_network(const std::string& statistics_placement, ad_network network) const
{
    return placement_name(statistics_placement) + "/" + network_name(network);
}

// The placement and the network are sent twice: joined by a slash in `subtype3`, and apart in
// `param3` and `param2`.
ad_statistics::fields ad_statistics::video_fields(std::string_view subtype1, std::string_view subtype2,
    const std::string& statistics_placement, ad_network network) const
{
    return {{"subtype1", subtype1}, {"subtype2", subtype2},
        {"subtype3", placement_and_network(statistics_placement, network)}, {"param2", network_name(network)},
        {"param3", placement_name(statistics_placement)}};
}

// `name_slot` is the video's id for most video events, but `ad_bidder` puts an event name there
// and `show_mechainc_for_user` a fixed word.
void ad_statistics::send(std::string_view name_slot, const fields& values) const
{
    framework().statistics().send_custom_event(framework().networks().get_user_id(), name_slot, values);
}

void ad_statistics::send_video_event(std::string_view name_slot, std::string_view subtype1, std::string_view subtype2,
    const std::string& statistics_placement, ad_network network) const
{
    send(name_slot, video_fields(subtype1, subtype2, statistics_placement, network));
}

void ad_statistics::video_request(const std::string& placement, ad_network network, const std::string& video_id) const
{
    send_video_event(video_id, "ad_video_request", "send", statistics_placement(placement), network);
}

void ad_statistics::video_received(const std::string& placement, ad_network network, const std::string& video_id) const
{
    send_video_event(video_id, "ad_video_request", "commit", statistics_placement(placement), network);
}

void ad_statistics::show_video(const std::string& placement, ad_network network, const std::string& video_id) const
{
    send_video_event(video_id, "ad_video", "play", statistics_placement(placement), network);
    // The event above is sent in any case. The bidder kit is told only of shows on a waterfall
    // placement, under the auction's own placement, and only when the service has a kit.
    if (!m_manager.auction().has_waterfall(placement) || !m_manager.mediator())
        return;
    const auto auction_placement = m_manager.mediator()->get_auction_placement(placement);
    ads_service* ads = m_manager.ads_mgr();
    bidder_kit* kit = ads ? ads->get_bidder_kit() : nullptr;
    if (auction_placement && kit)
        kit->on_show(*auction_placement, network);
}

void ad_statistics::advertising_click(
    const std::string& placement, ad_network network, const std::string& video_id) const
{
    send_video_event(video_id, "ad_video", "ad_click", statistics_placement(placement), network);
}

// Unlike its neighbours it takes a placement that is already mapped, because
// `report_pending_shows` has nothing else stored. A caller with the manager's placement has to map
// it first, as `on_show_skip` does.
void ad_statistics::video_skipped(
    const std::string& statistics_placement, ad_network network, const std::string& video_id) const
{
    send_video_event(video_id, "ad_video", "skipped_view", statistics_placement, network);
}

void ad_statistics::completed_view(const std::string& placement, ad_network network, const std::string& video_id) const
{
    send_video_event(video_id, "ad_video", "completed_view", statistics_placement(placement), network);
}

// `reward_type` may be a joined list with one total: 5 "a" and 3 "b" arrive as "a,b" and 8, and
// that 8 fills both `value` and `price`.
void ad_statistics::reward_received(const std::string& placement, ad_network network, const std::string& video_id,
    std::string_view reward_type, amount reward_count) const
{
    fields values = video_fields("ad_video_reward", reward_type, statistics_placement(placement), network);
    values.emplace_back("value", reward_count);
    values.emplace_back("price", reward_count);
    values.emplace_back("currency", reward_type);
    send(video_id, values);
}

// The provider failed before any video was in question, so the slot for the video's id is left
// empty.
void ad_statistics::video_error(const std::string& placement, ad_network network, std::string_view error) const
{
    send_video_event("", "ad_video_error", error, statistics_placement(placement), network);
}

void ad_statistics::video_play_error(
    const std::string& placement, ad_network network, const std::string& video_id, std::string_view error) const
{
    send_video_event(video_id, "ad_video_play_error", error, statistics_placement(placement), network);
}

void ad_statistics::video_download_error(
    const std::string& placement, ad_network network, const std::string& video_id, std::string_view error) const
{
    send_video_event(video_id, "ad_video_download_error", error, statistics_placement(placement), network);
}

void ad_statistics::ad_bidder(std::string_view action, std::string_view event_name) const
{
    send(event_name, {{"subtype1", "ad_bidder"}, {"subtype2", action}, {"subtype3", platform_name()}});
}

void ad_statistics::show_mechainc_for_user(
    std::string_view mechanic_name, const std::string& placement, ad_network network) const
{
    send("done",
        {{"subtype1", "ad_click"}, {"subtype2", mechanic_name},
            {"subtype3", placement_and_network(statistics_placement(placement), network)}});
}

// Written before the network starts the show, so that the record outlives a game that is closed
// during the video. Equal entries are not merged.
void ad_statistics::record_pending_show(
    const std::string& placement, ad_network network, const std::string& video_id) const
{
    std::vector<pending_show> shows = read_pending_shows();
    shows.push_back({statistics_placement(placement), network, video_id});
    write_pending_shows(shows);
}

// A show is matched by placement, network and id together, and every equal entry goes. The
// placement is mapped anew here, so the auction has to give the same answer about the waterfall as
// when the show was recorded.
void ad_statistics::remove_pending_show(
    const std::string& placement, ad_network network, const std::string& video_id) const
{
    std::vector<pending_show> shows = read_pending_shows();
    const std::string now = statistics_placement(placement);
    std::erase_if(
        shows, [&](const pending_show& show) { return show.pl == now && show.pr == network && show.id == video_id; });
    write_pending_shows(shows);
}

// Clearing the list afterwards keeps a show from being reported again. A video still running would
// be counted as skipped too, so this belongs before the first show of a run.
void ad_statistics::report_pending_shows() const
{
    for (const pending_show& show : read_pending_shows())
        video_skipped(show.pl, show.pr, show.id);
    write_pending_shows({});
}

} // namespace city::ads
