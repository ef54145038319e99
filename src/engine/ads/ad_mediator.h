#pragma once

#include "engine/ads/ads_service.h"
#include "engine/plugged_interface.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// A network chosen for a placement, with its own placement id.
struct ad_network_choice {
    ad_network network_id = 0;
    std::string placement_id;
};

/// The ad mediation module: which network serves each placement. It is loaded by name and is no part of the game: the
/// host plugs one in (`engine::plug_in<ad_mediator>`) before the features register, or none, and then there are no
/// videos.
///
/// A placement's networks take turns by the mechanic's view count. A network that was reported is not offered again
/// before the next `init`. A bidder waterfall puts its networks first, in its order.
class ad_mediator : public plugged_interface<ad_mediator, "ad_mediator"> {
public:
    virtual ~ad_mediator() = default;

    // Its configuration.
    /// Empty for a mechanic without videos.
    virtual std::string get_vn_placement_id(std::string_view mechanic_name) const = 0;
    virtual std::string get_provider_name_by_type(ad_network network) const = 0;

    virtual void init(const std::vector<std::string>& placements) = 0;
    virtual void deinit() = 0;
    virtual std::vector<ad_network> get_available_networks(std::optional<std::string_view> key = {}) const = 0;
    virtual std::vector<std::string> get_all_palcement_ids() const = 0;
    virtual std::optional<ad_network_choice> get_current_ad_network(
        const std::string& placement, amount view_count) const = 0;
    virtual void choose_next_network(const std::string& placement, amount view_count) = 0;
    virtual bool has_problems_with_current_video() const = 0;
    virtual void problems_with_current_video(const std::string& placement, ad_network network_id) = 0;
    virtual void problems_with_current_network(const std::string& placement, ad_network network_id) = 0;

    // The bidder group.
    virtual bool is_bidde_supported() const = 0;
    virtual std::optional<std::vector<std::string>> get_all_auction_ids() const = 0;
    virtual std::optional<std::string> get_auction_placement(const std::string& placement) const = 0;
    /// Keyed by network.
    virtual std::map<ad_network, bool> get_auction_networks(const std::string& placement) const = 0;
    virtual std::optional<ad_waterfall> get_default_waterfall(const std::string& placement) const = 0;
    virtual void set_bidder_networks(const std::map<std::string, ad_waterfall>& waterfalls) = 0;
};

/// Null when the host has plugged in none: then there are no videos.
ad_mediator* load_ad_mediator();

} // namespace city
