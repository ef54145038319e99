#pragma once

#include "support/types.h"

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

/// The ads service's auction house. Each auction is answered on a later turn, with an error, or never, as scripted.
class bidder_kit {
public:
    enum class answer { complete, error, never };

    void init(const std::vector<std::string>& auction_ids);
    void deinit();
    void start_auction(
        const std::string& auction_placement, const std::vector<ad_network>& networks, auction_callbacks callbacks);
    ad_waterfall get_waterfall(const std::string& auction_placement) const;
    /// A video of a placement with a waterfall starts.
    void on_show(const std::string& auction_placement, ad_network provider_type);

    /// How the next auctions end, and the waterfall that a completed one gives.
    void script(answer next, ad_waterfall result);

private:
    answer m_answer = answer::complete;
    ad_waterfall m_result;
    name_map<ad_waterfall> m_waterfalls;
};

/// The engine's ads service: networks that load and show rewarded videos. Nothing is shown here; a scenario scripts
/// what each network does, and every load or show ends on a later turn.
class ads_service {
public:
    /// `event_id` is "on_providers_init_completed", "on_video_clicked", ... or the network's placement id of a video
    /// whose load has ended.
    using event_callback = std::function<void(const std::string& event_id, ad_network network)>;

    void init(const std::vector<ad_network>& networks);
    void on_timer(millis tick);
    void set_event_callback(event_callback on_event) { m_on_event = std::move(on_event); }

    vorn_ads_provider_status get_provider_status(ad_network network) const;
    vorn_ads_video_status get_ads_video_status(
        ad_network network, const std::string& placement_id, const std::string& mechanic_name) const;
    void load_ad(ad_network network, const std::string& placement_id, bool has_waterfall);
    /// The id of the placement's current video.
    std::string get_cooldown_event_id(ad_network network, const std::string& placement_id) const;
    std::string get_provider_sdk_error(ad_network network) const;
    void set_ads_video_status(ad_network network, const std::string& placement_id, vorn_ads_video_status status);
    std::string read_test_settings(ad_network network, std::string_view what, std::string_view mechanic_name) const;
    void show_ad(show_ad_params params);
    /// Null when the service has none.
    bidder_kit* get_bidder_kit() { return m_has_bidder_kit ? &m_bidder_kit : nullptr; }

    // What a scenario scripts.

    enum class show_outcome { watched, failed, skipped };
    void set_provider_status(ad_network network, vorn_ads_provider_status status)
    {
        m_provider_status[network] = status;
    }
    /// How the network's next loads end.
    void set_load_outcome(ad_network network, vorn_ads_video_status outcome) { m_load_outcome[network] = outcome; }
    void set_show_outcome(ad_network network, show_outcome outcome) { m_show_outcome[network] = outcome; }
    void set_test_setting(ad_network network, std::string value) { m_test_settings[network] = std::move(value); }
    void set_sdk_error(ad_network network, std::string text) { m_sdk_errors[network] = std::move(text); }
    void set_has_bidder_kit(bool has) { m_has_bidder_kit = has; }
    /// The player taps the video that the network shows.
    void click(ad_network network) const;
    bidder_kit& kit() { return m_bidder_kit; }

private:
    struct video {
        vorn_ads_video_status status = vorn_ads_video_status::unknown;
        std::int64_t id = 0;
    };

    video& video_of(ad_network network, const std::string& placement_id);
    void report(std::string event_id, ad_network network) const;

    std::map<std::pair<ad_network, std::string>, video> m_videos;
    std::map<ad_network, vorn_ads_provider_status> m_provider_status;
    std::map<ad_network, vorn_ads_video_status> m_load_outcome;
    std::map<ad_network, show_outcome> m_show_outcome;
    std::map<ad_network, std::string> m_test_settings;
    std::map<ad_network, std::string> m_sdk_errors;
    std::int64_t m_last_video_id = 7000;
    bool m_has_bidder_kit = true;
    bidder_kit m_bidder_kit;
    event_callback m_on_event;
};

} // namespace city
