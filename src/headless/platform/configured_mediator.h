#pragma once

#include "engine/ads/ad_mediator.h"
#include "support/json.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::headless {

/// The mediation module of a device without ad networks, configured by "ad_mediator" of the city data: without that
/// member, or with "loaded" false, there is none, and "bidder_supported" false leaves out the bidder support. What the
/// game tells it goes to the transcript as "ad_mediator ..." lines.
class configured_mediator final : public ad_mediator {
public:
    explicit configured_mediator(json_view source);

    std::string get_vn_placement_id(std::string_view mechanic_name) const override;
    std::string get_provider_name_by_type(ad_network network) const override;

    void init(const std::vector<std::string>& placements) override;
    void deinit() override;
    std::vector<ad_network> get_available_networks(std::optional<std::string_view> key = {}) const override;
    std::vector<std::string> get_all_palcement_ids() const override;
    std::optional<ad_network_choice> get_current_ad_network(
        const std::string& placement, amount view_count) const override;
    void choose_next_network(const std::string& placement, amount view_count) override;
    bool has_problems_with_current_video() const override { return m_reports_videos; }
    void problems_with_current_video(const std::string& placement, ad_network network_id) override;
    void problems_with_current_network(const std::string& placement, ad_network network_id) override;

    bool is_bidde_supported() const override { return m_bidder_supported; }
    std::optional<std::vector<std::string>> get_all_auction_ids() const override;
    std::optional<std::string> get_auction_placement(const std::string& placement) const override;
    std::map<ad_network, bool> get_auction_networks(const std::string& placement) const override;
    std::optional<ad_waterfall> get_default_waterfall(const std::string& placement) const override;
    void set_bidder_networks(const std::map<std::string, ad_waterfall>& waterfalls) override;

    /// The module that the city data configures as the configuration stands now, or none.
    static std::optional<configured_mediator> load(engine& host);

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

} // namespace city::headless
