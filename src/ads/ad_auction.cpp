/*
 * Takes each placement through a cycle: its countdown runs out, start_auction opens a bidding
 * round with a time limit, the kit's callbacks leave a waterfall, and end_auction passes that
 * waterfall or a default to the mediator and asks the manager for a video. The callbacks store a
 * result and shorten the limit, and the round itself is closed by on_timer. Countdowns can be set
 * only after init_auction has obtained a kit. They change through the command processor, while
 * timeouts, waterfalls and callbacks are plain members changed on the spot.
 */
#include "ads/ad_auction.h"

#include "ads/ad_log.h"
#include "ads/ad_monetization_manager.h"
#include "core/city_tables.h"
#include "engine/ads/ad_mediator.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"

#include <memory>

namespace city::ads {

using ad_log::error;
using ad_log::log;

namespace {

constexpr int default_auction_timeout = 25;

/// The ini section of the bidder: "fb_bidder" of the configuration.
struct bidder_settings {
    static constexpr std::string_view section = "fb_bidder";
    explicit bidder_settings(json_view source)
        : auction_timeout(source["auction_timeout"].small(default_auction_timeout))
    {
    }

    int auction_timeout;
};

// Looked up at the start of each auction, so a changed configuration counts from the next auction
// on and a running one keeps its limit.
int auction_timeout()
{
    const auto* settings = framework().object_factory().config<bidder_settings>();
    return settings ? settings->auction_timeout : default_auction_timeout;
}

} // namespace

void ad_auction::init_auction(ads_service& ads)
{
    log("init bidder auction");
    ad_mediator* mediator = m_manager.mediator();
    if (!mediator || !mediator->is_bidde_supported())
        return error("bidder is not supported by mediator");
    if (m_bidder_kit)
        return error("bidder_kit already initialized");
    // The kit must be in the member before the countdowns are set at the end: reset_cooldown
    // returns at once while it is null.
    m_bidder_kit = ads.get_bidder_kit();
    if (!m_bidder_kit)
        return error("cant' get bidder_kit");

    // Leftovers of an earlier round go first. An old entry in m_timeouts would otherwise make
    // on_timer close an auction that this kit never started.
    clear_cooldowns();
    m_timeouts.clear();
    m_waterfalls.clear();
    m_clbs.clear();
    // A mediator that gives no list counts as one with an empty list, and the kit is initialized
    // all the same.
    const std::vector<std::string> auction_ids = mediator->get_all_auction_ids().value_or(std::vector<std::string>());
    json_value listed = json_value::array();
    for (const std::string& id : auction_ids)
        listed.push(id);
    city_utils::print_table(listed.view(), "", "auction_ids");
    m_bidder_kit->init(auction_ids);
    m_manager.statistics().ad_bidder("init", "success");
    for (const std::string& placement : m_manager.vn_placements())
        reset_cooldown(placement);
}

void ad_auction::deinit_auction()
{
    log("deinit bidder auction");
    const ad_mediator* mediator = m_manager.mediator();
    if (!mediator || !mediator->is_bidde_supported())
        return;
    if (m_bidder_kit)
        m_bidder_kit->deinit();
    // A null kit makes holds_kit false, which stops the manager's calls to on_timer and lets a
    // later init_auction pass its check for a kit already held.
    m_bidder_kit = nullptr;
    clear_cooldowns();
    m_timeouts.clear();
    m_waterfalls.clear();
    m_clbs.clear();
}

// A countdown changes in a reward's command, or from outside one: the network's answer to a show, the start of an
// auction on a pass, the kit coming or going. The change from outside lands beneath the commands sent before it.

void ad_auction::reset_cooldown(const std::string& placement)
{
    if (!m_bidder_kit)
        return;
    // Asking the cloud's delay uses it up: the asking lands with the countdown, and played again it asks again.
    const auto reported = std::make_shared<millis>(-1);
    // The end is counted from the pass number copied at the time of asking, not from m_passes when
    // the closure runs, so playing it again later does not lengthen the wait. The delay travels
    // back through `reported` for the log line below.
    framework().cmd_processor().land_outside(
        "an auction's countdown", m_manager.guard([this, placement, reported, passes = m_passes] {
            const auto name = m_manager.get_mechanics_name_by_placement(placement);
            // A delay of 30 seconds asked for at pass 100 is stored as 130. Zero stores the
            // current pass, so the auction starts at the next one. A negative delay, or a
            // placement without a mechanic, removes the countdown, and then no auction starts by
            // itself.
            const millis cooldown = *reported = name ? m_manager.get_cooldown_for_mechanic(*name) : -1;
            if (cooldown >= 0)
                m_cooldowns.set(placement, static_cast<double>(passes) + static_cast<double>(cooldown) / ms_per_second);
            else
                m_cooldowns.erase(placement);
        }));
    log("reset auction cooldown for placement:{} {}", placement,
        *reported >= 0 ? to_text(static_cast<double>(*reported) / ms_per_second) : "none");
}

void ad_auction::clear_cooldowns()
{
    if (!m_cooldowns.empty())
        framework().cmd_processor().land_outside(
            "the auctions' countdowns", m_manager.guard([this] { m_cooldowns.clear(); }));
}

bool ad_auction::is_waiting_auction(const std::string& placement) const
{
    // A start that fails before it sets a timeout leaves the placement in neither map, so it no
    // longer counts as waiting.
    return m_cooldowns.contains(placement) || m_timeouts.contains(placement);
}

bool ad_auction::has_waterfall(const std::string& placement) const
{
    const auto found = m_waterfalls.find(placement);
    // The key alone proves nothing, since error_callback leaves an empty waterfall under it.
    return found != m_waterfalls.end() && !found->second.empty();
}

std::optional<double> ad_auction::cooldown(const std::string& placement) const
{
    const double* ends = m_cooldowns.find(placement);
    return ends ? std::optional(std::max(*ends - static_cast<double>(m_passes), 0.0)) : std::nullopt;
}

std::optional<int> ad_auction::timeout(const std::string& placement) const
{
    const auto found = m_timeouts.find(placement);
    return found == m_timeouts.end() ? std::nullopt : std::optional(found->second);
}

void ad_auction::on_timer(millis)
{
    // The count rises before the comparison, so a countdown that ends at 130 starts its auction in
    // the pass that makes m_passes 130; an end of 11.5 waits for pass 12.
    ++m_passes;
    for (const std::string& placement : m_manager.vn_placements()) {
        if (const double* ends = m_cooldowns.find(placement); ends && static_cast<double>(m_passes) >= *ends)
            start_auction(placement);
        if (auto running = m_timeouts.find(placement); running != m_timeouts.end()) {
            if (running->second > 0)
                running->second -= 1;
            // An auction started above is counted down in the same pass: a limit of 25 is 24 when
            // the pass ends, and the round closes 24 passes later unless a callback shortens it.
            // end_auction erases the entry, so `running` must not be used after it.
            if (running->second <= 0)
                end_auction(placement);
        }
    }
}

std::map<ad_network, bool> ad_auction::auction_networks(const std::string& placement) const
{
    const ad_mediator* mediator = m_manager.mediator();
    // Without a mediator the map is empty, which both callers treat as a failure.
    return mediator ? mediator->get_auction_networks(placement) : std::map<ad_network, bool>();
}

void ad_auction::start_auction(const std::string& placement)
{
    // The countdown is removed before any check, so a start that fails is not repeated at every
    // pass. Another attempt needs a new reset_cooldown.
    log("start bidder auction for placement:{}", placement);
    framework().cmd_processor().land_outside(
        "an auction starts", m_manager.guard([this, placement] { m_cooldowns.erase(placement); }));
    if (!m_bidder_kit)
        return error("[start_auction] bidder_kit is not initialized");

    auto callbacks = std::make_shared<auction_callbacks>();
    callbacks->error_callback = m_manager.guard([this, placement] { error_callback(placement); });
    callbacks->complete_callback = m_manager.guard([this, placement] { complete_callback(placement); });
    // The kit receives a reference to this object. The map keeps it alive after the method
    // returns, until the placement's next start or until init_auction or deinit_auction clears the
    // map.
    m_clbs[placement] = callbacks;

    const auto auction_placement = m_manager.mediator()->get_auction_placement(placement);
    if (!auction_placement)
        return error("empty auction_id for placement:{}", placement);
    const std::map<ad_network, bool> networks = auction_networks(placement);
    if (networks.empty())
        return error("empty auction networks for placement:{}", placement);

    const int timeout = auction_timeout();
    // The limit must stand before the kit is called: complete_callback rejects a result without a
    // running timeout, so an answer given during the call would be lost.
    m_timeouts[placement] = timeout;
    log("bidder auction timeout: {}", timeout);
    // The kit gets every network in the map, whatever its flag.
    std::vector<ad_network> listed;
    for (const auto& [network, is_in] : networks)
        listed.push_back(network);
    m_bidder_kit->start_auction(*auction_placement, listed, *callbacks);
}

void ad_auction::error_callback(const std::string& placement)
{
    error("bidder auction_error_callback for placement:{}", placement);
    if (!m_bidder_kit)
        return error("bidder_kit is nil");
    // An empty waterfall fails validate_waterfall, which sends end_auction to the default one.
    m_waterfalls[placement].clear();
    if (auto running = m_timeouts.find(placement); running != m_timeouts.end() && running->second > 0)
        running->second = 1;
}

void ad_auction::complete_callback(const std::string& placement)
{
    log("bidder auction_complete_callback for placement:{}", placement);
    if (!m_bidder_kit)
        return error("bidder_kit is nil");
    // Once end_auction has erased the timeout, a late result is dropped and cannot replace the
    // waterfall already given to the mediator.
    const auto running = m_timeouts.find(placement);
    if (running == m_timeouts.end() || running->second <= 0)
        return error("bidder auction is timed out");
    const auto auction_placement = m_manager.mediator()->get_auction_placement(placement);
    m_waterfalls[placement] = auction_placement ? m_bidder_kit->get_waterfall(*auction_placement) : ad_waterfall();
    // One, not zero: the next look of on_timer takes it to zero and closes the round, so
    // end_auction is not entered from within the kit's callback.
    running->second = 1;
}

void ad_auction::end_auction(const std::string& placement)
{
    log("end bidder auction for placement:{}", placement);
    // Erased before the video is requested, so that the finished auction no longer holds the
    // placement back in is_waiting_auction.
    m_timeouts.erase(placement);
    ad_mediator& mediator = *m_manager.mediator();
    if (!validate_waterfall(placement)) {
        m_waterfalls[placement] = mediator.get_default_waterfall(placement).value_or(ad_waterfall());
        log("using default waterfalls for placement:{}", placement);
        m_manager.statistics().ad_bidder("start_auction", "fail");
    } else {
        log("using bidder waterfalls for placement:{}", placement);
        m_manager.statistics().ad_bidder("start_auction", "ok");
    }
    // The whole map is passed, so the mediator also gets the waterfalls held for the other
    // placements.
    mediator.set_bidder_networks(m_waterfalls);
    if (const auto name = m_manager.get_mechanics_name_by_placement(placement))
        m_manager.request_video(*name);
}

bool ad_auction::validate_waterfall(const std::string& placement)
{
    const auto found = m_waterfalls.find(placement);
    if (found == m_waterfalls.end() || found->second.empty()) {
        error("empty waterfall for placement:{}", placement);
        m_manager.statistics().ad_bidder("error", "empty_waterfall");
        return false;
    }
    const std::map<ad_network, bool> networks = auction_networks(placement);
    if (networks.empty()) {
        error("empty auction networks for placement:{}", placement);
        m_manager.statistics().ad_bidder("error", "empty_auction_networks");
        return false;
    }
    // Only an entry from outside the auction's networks counts as other. With networks A and B, a
    // waterfall of A and B draws the warning and one with C does not; both are accepted.
    const bool has_other = std::ranges::any_of(
        found->second, [&networks](const waterfall_entry& entry) { return !networks.contains(entry.provider_type); });
    if (!has_other) {
        error("same waterfall for placement:{}", placement);
        m_manager.statistics().ad_bidder("warning", "same_waterfall");
    }
    return true;
}

} // namespace city::ads
