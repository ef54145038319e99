/*
 * Answers the game's questions about ad networks from tables that the constructor fills from JSON.
 * Only two things change afterwards: the networks reported as faulty and the waterfalls handed in
 * by `set_bidder_networks`. `candidates` combines both with the configured networks, and
 * `get_current_ad_network` picks one of the results by view count. `load` decides whether there is
 * a module at all.
 */
#include "headless/platform/configured_mediator.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"
#include "support/json.h"
#include "support/text.h"

namespace city::headless {
namespace {

// The order of the numbers is kept, because `candidates` offers networks in waterfall order.
ad_waterfall read_waterfall(json_view source)
{
    ad_waterfall result;
    for (const std::int64_t network : source.integers())
        result.push_back({static_cast<ad_network>(network)});
    return result;
}

std::vector<ad_network> read_networks(json_view source)
{
    std::vector<ad_network> result;
    for (const std::int64_t network : source.integers())
        result.push_back(static_cast<ad_network>(network));
    return result;
}

} // namespace

configured_mediator::configured_mediator(json_view source)
    : m_reports_videos(source["reports_videos"].flag(true)), m_bidder_supported(source["bidder_supported"].flag(true))
{
    for (const auto& [mechanic, placement] : source["placements"].members())
        m_placements[std::string(mechanic)] = placement.text();
    // The order of a placement's networks in the data is the order in which they take turns when
    // no waterfall applies.
    for (const auto& [placement, networks] : source["networks"].members())
        for (const json_view network : networks.elements())
            m_networks[std::string(placement)].push_back(
                {static_cast<ad_network>(network["network_id"].integer()), network["placement_id"].text()});
    // JSON member names are texts, so the network number is parsed out of the name: "7" becomes
    // network 7. A name that does not parse ends up as network 0, where a later one replaces an
    // earlier one.
    for (const auto& [network, name] : source["provider_names"].members())
        m_provider_names[static_cast<ad_network>(json_value::parse(network).value_or(json_value(0)).view().integer())] =
            name.text();

    const json_view bidder = source["bidder"];
    m_bidder_networks = read_networks(bidder["networks"]);
    m_auction_ids = bidder["auction_ids"].texts();
    for (const auto& [placement, auction] : bidder["auction_placements"].members())
        m_auction_placements[std::string(placement)] = auction.text();
    for (const auto& [placement, networks] : bidder["auction_networks"].members())
        m_auction_networks[std::string(placement)] = read_networks(networks);
    for (const auto& [placement, waterfall] : bidder["default_waterfalls"].members())
        m_default_waterfalls[std::string(placement)] = read_waterfall(waterfall);
}

std::string configured_mediator::get_vn_placement_id(std::string_view mechanic_name) const
{
    const std::string* placement = find_in(m_placements, mechanic_name);
    // An unknown mechanic gives an empty text, not an error.
    return placement ? *placement : "";
}

std::string configured_mediator::get_provider_name_by_type(ad_network network) const
{
    const std::string* name = find_in(m_provider_names, network);
    return name ? *name : to_text(network);
}

void configured_mediator::init(const std::vector<std::string>& placements)
{
    trace("ad_mediator init {}", join(placements, ","));
    // Reported networks are offered again after this. The waterfalls stay as they were last set.
    m_reported.clear();
}

void configured_mediator::deinit()
{
    trace("ad_mediator deinit");
}

std::vector<ad_network> configured_mediator::get_available_networks(std::optional<std::string_view> key) const
{
    // Only this key has a meaning here; any other is treated like no key and gives the networks of
    // the placements.
    if (key == "bidder")
        return m_bidder_networks;
    std::vector<ad_network> networks;
    // A network that serves several placements is listed once, where it first appears: placements
    // with 1,2 and 2,3 give 1,2,3.
    for (const auto& [placement, choices] : m_networks)
        for (const ad_network_choice& choice : choices)
            if (!contains(networks, choice.network_id))
                networks.push_back(choice.network_id);
    return networks;
}

std::vector<std::string> configured_mediator::get_all_palcement_ids() const
{
    std::vector<std::string> ids;
    // Unlike the networks above, ids are not checked for duplicates, so an id configured twice is
    // returned twice.
    for (const auto& [placement, choices] : m_networks)
        for (const ad_network_choice& choice : choices)
            ids.push_back(choice.placement_id);
    return ids;
}

// Gives the networks that may serve the placement now, in the order they take turns. The result is
// empty for an unknown placement, or once every network of it has been reported.
std::vector<ad_network_choice> configured_mediator::candidates(const std::string& placement) const
{
    std::vector<ad_network_choice> offered;
    const auto* all = find_in(m_networks, placement);
    if (!all)
        return offered;
    const auto* reported = find_in(m_reported, placement);
    const auto is_offered = [reported](const ad_network_choice& choice) {
        return !reported || !reported->contains(choice.network_id);
    };
    const auto* waterfall = find_in(m_waterfalls, placement);
    if (waterfall && !waterfall->empty()) {
        // A waterfall both orders and narrows the choice, and its entries without a configured
        // network are skipped. With networks 1,2,3 and waterfall 3,1, the offer is 3,1; once 3 is
        // reported, it is 1 alone.
        for (const waterfall_entry& entry : *waterfall)
            for (const ad_network_choice& choice : *all)
                if (choice.network_id == entry.provider_type && is_offered(choice))
                    offered.push_back(choice);
        if (!offered.empty())
            return offered;
    }
    // Reached without a waterfall, or when it leaves nothing to offer. In the example above,
    // reporting 1 as well brings in 2, which the waterfall had left out.
    for (const ad_network_choice& choice : *all)
        if (is_offered(choice))
            offered.push_back(choice);
    return offered;
}

std::optional<ad_network_choice> configured_mediator::get_current_ad_network(
    const std::string& placement, amount view_count) const
{
    const std::vector<ad_network_choice> offered = candidates(placement);
    if (offered.empty())
        return std::nullopt;
    // With three networks offered, view count 7 picks index 1. A negative count is raised to 0,
    // since its remainder could be negative and would become a huge index. A report shortens the
    // list, so the same count may then pick another network.
    return offered[static_cast<std::size_t>(std::max<amount>(view_count, 0) % std::ssize(offered))];
}

void configured_mediator::choose_next_network(const std::string& placement, amount view_count)
{
    // The view count turns the networks round; this is where a network's own rotation would step on.
    trace("ad_mediator next network placement={} views={}", placement, view_count);
}

void configured_mediator::problems_with_current_video(const std::string& placement, ad_network network_id)
{
    trace("ad_mediator video problem placement={} network={}", placement, network_id);
    // The report counts for this placement alone; the network is still offered elsewhere.
    // Repeating it changes nothing, as the networks are kept in a set.
    m_reported[placement].insert(network_id);
}

void configured_mediator::problems_with_current_network(const std::string& placement, ad_network network_id)
{
    trace("ad_mediator network problem placement={} network={}", placement, network_id);
    // Goes into the same set as a video problem, so both kinds have the same effect on
    // `candidates`.
    m_reported[placement].insert(network_id);
}

std::optional<std::vector<std::string>> configured_mediator::get_all_auction_ids() const
{
    // An empty list in the data and a missing one both come out as no value.
    if (m_auction_ids.empty())
        return std::nullopt;
    return m_auction_ids;
}

std::optional<std::string> configured_mediator::get_auction_placement(const std::string& placement) const
{
    const std::string* auction = find_in(m_auction_placements, placement);
    return auction ? std::optional(*auction) : std::nullopt;
}

// Listed networks map to true. Others are absent rather than false, and an unknown placement gives
// an empty map.
std::map<ad_network, bool> configured_mediator::get_auction_networks(const std::string& placement) const
{
    std::map<ad_network, bool> networks;
    if (const auto* listed = find_in(m_auction_networks, placement))
        for (const ad_network network : *listed)
            networks[network] = true;
    return networks;
}

// This only hands the configured waterfall to the caller. It has no effect on `candidates` unless
// it comes back through `set_bidder_networks`.
std::optional<ad_waterfall> configured_mediator::get_default_waterfall(const std::string& placement) const
{
    const ad_waterfall* waterfall = find_in(m_default_waterfalls, placement);
    return waterfall ? std::optional(*waterfall) : std::nullopt;
}

void configured_mediator::set_bidder_networks(const std::map<std::string, ad_waterfall>& waterfalls)
{
    std::vector<std::string> texts;
    for (const auto& [placement, waterfall] : waterfalls) {
        std::vector<std::string> networks;
        for (const waterfall_entry& entry : waterfall)
            networks.push_back(to_text(entry.provider_type));
        texts.push_back(fmt::format("{}:{}", placement, join(networks, ",")));
    }
    trace("ad_mediator waterfalls {}", join(texts, " "));
    // The whole map is replaced, not merged, so a placement missing from the new one goes back to
    // the order of the data.
    m_waterfalls = waterfalls;
}

namespace {

struct ad_mediator_config {
    static constexpr std::string_view section = "ad_mediator";
    explicit ad_mediator_config(json_view source) : source(source) {}

    json_view source;
};

} // namespace

std::optional<configured_mediator> configured_mediator::load(engine& host)
{
    const auto* config = host.object_factory().config<ad_mediator_config>();
    // A section without "loaded" counts as loaded; only the lack of the section or an explicit
    // false means no module.
    if (!config || !config->source["loaded"].flag(true)) {
        warnlog("[ad_mediator] there is no ad mediation module");
        return std::nullopt;
    }
    return std::optional<configured_mediator>(std::in_place, config->source);
}

} // namespace city::headless
