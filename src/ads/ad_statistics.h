#pragma once

#include "engine/ads/ads_service.h"
#include "support/text.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city::ads {

class ad_monetization_manager;

/// Every step of a video's life as a statistics event, and the list of shows that have begun and not ended, kept in
/// the preferences so that a show cut off by the end of the app counts as skipped at the next start.
class ad_statistics {
public:
    explicit ad_statistics(ad_monetization_manager& manager) : m_manager(manager) {}

    /// "001" and "002" are counted as "004" and "005" while the auction holds a waterfall for them.
    std::string statistics_placement(const std::string& placement) const;

    void video_request(const std::string& placement, ad_network network, const std::string& video_id) const;
    void video_received(const std::string& placement, ad_network network, const std::string& video_id) const;
    /// Also tells the bidder kit which network shows.
    void show_video(const std::string& placement, ad_network network, const std::string& video_id) const;
    void advertising_click(const std::string& placement, ad_network network, const std::string& video_id) const;
    void video_skipped(const std::string& placement, ad_network network, const std::string& video_id) const;
    void completed_view(const std::string& placement, ad_network network, const std::string& video_id) const;
    void reward_received(const std::string& placement, ad_network network, const std::string& video_id,
        std::string_view reward_type, amount reward_count) const;
    void video_error(const std::string& placement, ad_network network, std::string_view error) const;
    void video_play_error(
        const std::string& placement, ad_network network, const std::string& video_id, std::string_view error) const;
    void video_download_error(
        const std::string& placement, ad_network network, const std::string& video_id, std::string_view error) const;
    void ad_bidder(std::string_view action, std::string_view event_name) const;
    void show_mechainc_for_user(std::string_view mechanic_name, const std::string& placement, ad_network network) const;

    // The shows that have begun.
    void record_pending_show(const std::string& placement, ad_network network, const std::string& video_id) const;
    void remove_pending_show(const std::string& placement, ad_network network, const std::string& video_id) const;
    /// Reports each as skipped, under the placement that it began with, and empties the list.
    void report_pending_shows() const;

private:
    using fields = std::vector<std::pair<std::string, text_value>>;

    fields video_fields(std::string_view subtype1, std::string_view subtype2, const std::string& statistics_placement,
        ad_network network) const;
    void send_video_event(std::string_view name_slot, std::string_view subtype1, std::string_view subtype2,
        const std::string& statistics_placement, ad_network network) const;
    void send(std::string_view name_slot, const fields& values) const;
    std::string placement_name(const std::string& statistics_placement) const;
    std::string placement_and_network(const std::string& statistics_placement, ad_network network) const;
    std::string network_name(ad_network network) const;

    ad_monetization_manager& m_manager;
};

} // namespace city::ads
