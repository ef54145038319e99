#pragma once

#include "engine/ads/ads_service.h"
#include "support/json.h"

namespace city {

/// A network chosen for a placement, with its own placement id.
struct ad_network_choice {
    ad_network network_id = 0;
    std::string placement_id;
};

/// The ad mediation module: which network serves each placement. It is loaded by name and is no part of the game;
/// this one is configured by "ad_mediator" of the city data; without that member, or with "loaded" false, there is
/// none, and "bidder_supported" false leaves out the bidder support.
///
/// A placement's networks take turns by the mechanic's view count. A network that was reported is not offered again
/// before the next `init`. A bidder waterfall puts its networks first, in its order.
class ad_mediator {
public:
    explicit ad_mediator(json_view source);

    // Its configuration.
    /// Empty for a mechanic without videos.
    std::string get_vn_placement_id(std::string_view mechanic_name) const;
    std::string get_provider_name_by_type(ad_network network) const;

    void init(const std::vector<std::string>& placements);
    void deinit();
    std::vector<ad_network> get_available_networks(std::optional<std::string_view> key = {}) const;
    std::vector<std::string> get_all_palcement_ids() const;
    std::optional<ad_network_choice> get_current_ad_network(const std::string& placement, amount view_count) const;
    void choose_next_network(const std::string& placement, amount view_count);
    bool has_problems_with_current_video() const { return m_reports_videos; }
    void problems_with_current_video(const std::string& placement, ad_network network_id);
    void problems_with_current_network(const std::string& placement, ad_network network_id);

    // The bidder group.
    bool is_bidde_supported() const { return m_bidder_supported; }
    std::optional<std::vector<std::string>> get_all_auction_ids() const;
    std::optional<std::string> get_auction_placement(const std::string& placement) const;
    /// Keyed by network.
    std::map<ad_network, bool> get_auction_networks(const std::string& placement) const;
    std::optional<ad_waterfall> get_default_waterfall(const std::string& placement) const;
    void set_bidder_networks(const std::map<std::string, ad_waterfall>& waterfalls);

private:
    std::vector<ad_network_choice> candidates(const std::string& placement) const;

    name_map<std::string> m_placements;
    name_map<std::vector<ad_network_choice>> m_networks;
    std::map<ad_network, std::string> m_provider_names;
    bool m_reports_videos = true;
    bool m_bidder_supported = true;
    std::vector<ad_network> m_bidder_networks;
    std::vector<std::string> m_auction_ids;
    name_map<std::string> m_auction_placements;
    name_map<std::vector<ad_network>> m_auction_networks;
    name_map<ad_waterfall> m_default_waterfalls;

    name_map<std::set<ad_network>> m_reported;
    std::map<std::string, ad_waterfall> m_waterfalls;
};

/// Loads the module, when the city has one.
void register_ad_mediator(engine& host);
/// Null when it could not be loaded: then there are no videos.
ad_mediator* load_ad_mediator();

} // namespace city
