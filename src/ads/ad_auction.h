#pragma once

#include "engine/ads/ads_service.h"
#include "engine/model/kept_record.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace city::ads {

class ad_monetization_manager;

/// For the bidder group: before a placement offers its next video it waits out its mechanic's cooldown, then runs an
/// auction through the bidder kit, and hands the waterfall that comes of it to the mediation module. Driven by the
/// manager's timer pass, once a second. It is on only while it holds a kit. A countdown is a record of the journal: a
/// reward's command that is refused has not sent its placement back to waiting.
class ad_auction {
public:
    explicit ad_auction(ad_monetization_manager& manager) : m_manager(manager) {}

    void init_auction(ads_service& ads);
    void deinit_auction();
    void reset_cooldown(const std::string& placement);
    /// A countdown or a running auction holds the placement's videos back.
    bool is_waiting_auction(const std::string& placement) const;
    bool has_waterfall(const std::string& placement) const;
    void on_timer(millis tick);
    bool holds_kit() const { return m_bidder_kit != nullptr; }

    /// Seconds to the placement's next auction; none without a countdown.
    std::optional<double> cooldown(const std::string& placement) const;
    /// Whole seconds that its running auction may still take; none while none runs.
    std::optional<int> timeout(const std::string& placement) const;

private:
    void start_auction(const std::string& placement);
    void error_callback(const std::string& placement);
    void complete_callback(const std::string& placement);
    void end_auction(const std::string& placement);
    bool validate_waterfall(const std::string& placement);
    std::map<ad_network, bool> auction_networks(const std::string& placement) const;
    void clear_cooldowns();

    ad_monetization_manager& m_manager;
    bidder_kit* m_bidder_kit = nullptr;
    /// The pass at which each placement's countdown runs out and its auction starts: a countdown taken back runs on by
    /// the passes since, as if whatever reset it had never happened.
    kept_map<std::string, double> m_cooldowns{"the auctions' countdowns"};
    std::uint64_t m_passes = 0;
    std::map<std::string, int> m_timeouts;
    std::map<std::string, ad_waterfall> m_waterfalls;
    std::map<std::string, std::shared_ptr<auction_callbacks>> m_clbs;
};

} // namespace city::ads
