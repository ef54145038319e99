#pragma once

#include "engine/ads/ads_service.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace city::ads {

class ad_monetization_manager;

/// For the bidder group: before a placement offers its next video it waits out its mechanic's cooldown, then runs an
/// auction through the bidder kit, and hands the waterfall that comes of it to the mediation module. Driven by the
/// manager's timer pass, once a second. It is on only while it holds a kit.
class ad_auction {
public:
    explicit ad_auction(ad_monetization_manager& manager) : m_manager(manager) {}

    void init_auction(ads_service& ads);
    void deinit_auction();
    void reset_cooldown(const std::string& placement);
    /// What a placement's countdown stood at, and at which of the auction's passes.
    struct countdown_mark {
        std::optional<double> left;
        std::uint64_t pass = 0;
    };
    countdown_mark mark_cooldown(const std::string& placement) const { return {cooldown(placement), m_passes}; }
    /// Puts the placement's countdown back as the mark found it, run on by the passes since: as if whatever reset it
    /// after the mark had never happened.
    void take_back_cooldown(const std::string& placement, const countdown_mark& mark);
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

    ad_monetization_manager& m_manager;
    bidder_kit* m_bidder_kit = nullptr;
    std::map<std::string, double> m_cooldowns;
    std::uint64_t m_passes = 0;
    std::map<std::string, int> m_timeouts;
    std::map<std::string, ad_waterfall> m_waterfalls;
    std::map<std::string, std::shared_ptr<auction_callbacks>> m_clbs;
};

} // namespace city::ads
