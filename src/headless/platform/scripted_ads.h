#pragma once

#include "engine/ads/ads_service.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
}

namespace city::headless {

/// Answers each auction on a later turn as a scenario scripts it: with the scripted waterfall, with an error, or never.
/// Each call is a line "bidder ..." of the transcript.
class scripted_bidder_kit final : public bidder_kit {
public:
    enum class answer { complete, error, never };

    void init(const std::vector<std::string>& auction_ids) override;
    void deinit() override;
    void start_auction(const std::string& auction_placement, const std::vector<ad_network>& networks,
        auction_callbacks callbacks) override;
    ad_waterfall get_waterfall(const std::string& auction_placement) const override;
    void on_show(const std::string& auction_placement, ad_network provider_type) override;

    /// How the next auctions end, and the waterfall that a completed one gives.
    void script(answer next, ad_waterfall result);

private:
    answer m_answer = answer::complete;
    ad_waterfall m_result;
    name_map<ad_waterfall> m_waterfalls;
};

/// Shows nothing: a scenario scripts what each network does, each call is a line "ads ..." of the transcript, and
/// every load or show ends on a later turn.
class scripted_ads final : public ads_service {
public:
    enum class show_outcome { watched, failed, skipped };

    /// The scenario steps `open ads_network network=N [provider=ok|error|pending] [load=loaded|error]
    /// [show=watched|failed|skipped] [test=TEXT] [sdk_error=TEXT]`, `open ads_click network=N`,
    /// `open ads_bidder answer=complete|error|never [waterfall=N,N]`, `open ads_no_bidder_kit`, `open ads_place_cloud`;
    /// and the engine's own calls, `open ads_request_video mechanic=NAME` and `open ads_restart` (the manager's
    /// `deinit` and `init`).
    void add_scenario_steps(engine& host);

    void init(const std::vector<ad_network>& networks) override;
    void on_timer(millis tick) override;
    void set_event_callback(event_callback on_event) override { m_on_event = std::move(on_event); }

    vorn_ads_provider_status get_provider_status(ad_network network) const override;
    vorn_ads_video_status get_ads_video_status(
        ad_network network, const std::string& placement_id, const std::string& mechanic_name) const override;
    void load_ad(ad_network network, const std::string& placement_id, bool has_waterfall) override;
    std::string get_cooldown_event_id(ad_network network, const std::string& placement_id) const override;
    std::string get_provider_sdk_error(ad_network network) const override;
    void set_ads_video_status(
        ad_network network, const std::string& placement_id, vorn_ads_video_status status) override;
    std::string read_test_settings(
        ad_network network, std::string_view what, std::string_view mechanic_name) const override;
    void show_ad(show_ad_params params) override;
    bidder_kit* get_bidder_kit() override { return m_has_bidder_kit ? &m_bidder_kit : nullptr; }

    void set_provider_status(ad_network network, vorn_ads_provider_status status)
    {
        m_provider_status[network] = status;
    }
    /// How the network's next loads end.
    void set_load_outcome(ad_network network, vorn_ads_video_status outcome) { m_load_outcome[network] = outcome; }
    void set_show_outcome(ad_network network, show_outcome outcome) { m_show_outcome[network] = outcome; }
    void set_test_setting(ad_network network, std::string value) { m_test_settings[network] = std::move(value); }
    void set_sdk_error(ad_network network, std::string text) { m_sdk_errors[network] = std::move(text); }
    /// The player taps the video that the network shows.
    void click(ad_network network) const;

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
    scripted_bidder_kit m_bidder_kit;
    event_callback m_on_event;
};

} // namespace city::headless
