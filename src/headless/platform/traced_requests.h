#pragma once

#include "engine/engine.h"
#include "engine/platform/requests.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

/// The inbox holds the "received_requests" sections of the city data, "send_gifts" names the gift that goes back to
/// each friend, and "requests_inbox" the answers left today ("answers_available"). Each answer is a line of the
/// transcript: "request_accepted ID", "request_cancelled ID", "request_object_used ID" and "requests_auto_accepted"
/// with the ids. It carries out every answer on the next turn.
class traced_requests final : public requests_link {
public:
    /// Fills the engine's inbox from the city data.
    void introduce(requests_controller& inbox) const;
    /// Scenario steps for the inbox: "received_request" adds a request with the members of a "received_requests"
    /// entry, each of which it declares ("neighborhood_id" and "staff_position" go into its fields), "requests_inbox" sets `answers_available`
    /// and the three feature flags, "friends_query" whether the friends list has been fetched (`completed`).
    static void add_scenario_steps(engine& host);

    void on_accepted(std::string_view id) override;
    void on_cancelled(std::string_view id) override;
    void on_object_used(std::string_view id) override;
    void on_auto_accepted(const std::vector<std::string>& ids) override;
    void answer(const std::vector<std::string>& ids) override;
};

} // namespace city::headless
