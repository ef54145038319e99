#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;

/// An advertising network, as the ads service numbers them.
using ad_network = int;
constexpr ad_network vorn_ads_provider_type_facebook_audience = 4;

enum class vorn_ads_provider_status { unknown, ok, error, pending };
enum class vorn_ads_video_status { unknown, loading, loaded, error };

/// One show of a video. Exactly one callback is called, on a later turn.
struct show_ad_params {
    std::string action_id;
    std::string mechanic_name;
    std::string placement_id;
    ad_network provider_type = 0;
    callback success_callback;
    callback error_callback;
    callback skip_callback;
};

/// What an auction answers through, once.
struct auction_callbacks {
    callback error_callback;
    callback complete_callback;
};

struct waterfall_entry {
    ad_network provider_type = 0;
    bool operator==(const waterfall_entry&) const = default;
};
using ad_waterfall = std::vector<waterfall_entry>;

/// The ads service's auction house. Each auction is answered on a later turn, with an error, or never.
class bidder_kit {
public:
    virtual ~bidder_kit() = default;
    virtual void init(const std::vector<std::string>& auction_ids) = 0;
    virtual void deinit() = 0;
    virtual void start_auction(
        const std::string& auction_placement, const std::vector<ad_network>& networks, auction_callbacks callbacks) = 0;
    virtual ad_waterfall get_waterfall(const std::string& auction_placement) const = 0;
    /// A video of a placement with a waterfall starts.
    virtual void on_show(const std::string& auction_placement, ad_network provider_type) = 0;
};

/// The platform's ads service, which the host plugs in (`engine::plug_in<ads_service>`): networks that load and show
/// rewarded videos. Every load or show ends on a later turn.
class ads_service : public plugged_interface<ads_service, "ads_service"> {
public:
    /// `event_id` is "on_providers_init_completed", "on_video_clicked", ... or the network's placement id of a video
    /// whose load has ended.
    using event_callback = std::function<void(const std::string& event_id, ad_network network)>;

    virtual ~ads_service() = default;
    virtual void init(const std::vector<ad_network>& networks) = 0;
    virtual void on_timer(millis tick) = 0;
    virtual void set_event_callback(event_callback on_event) = 0;

    virtual vorn_ads_provider_status get_provider_status(ad_network network) const = 0;
    virtual vorn_ads_video_status get_ads_video_status(
        ad_network network, const std::string& placement_id, const std::string& mechanic_name) const = 0;
    virtual void load_ad(ad_network network, const std::string& placement_id, bool has_waterfall) = 0;
    /// The id of the placement's current video.
    virtual std::string get_cooldown_event_id(ad_network network, const std::string& placement_id) const = 0;
    virtual std::string get_provider_sdk_error(ad_network network) const = 0;
    virtual void set_ads_video_status(
        ad_network network, const std::string& placement_id, vorn_ads_video_status status) = 0;
    virtual std::string read_test_settings(
        ad_network network, std::string_view what, std::string_view mechanic_name) const = 0;
    virtual void show_ad(show_ad_params params) = 0;
    /// Null when the service has none.
    virtual bidder_kit* get_bidder_kit() = 0;
};

} // namespace city
