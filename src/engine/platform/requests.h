#pragma once

#include "engine/notifications.h"

namespace city {

class city_data;

namespace events {
constexpr event_name recieved_requests_changed{"requests_provider_id", "recieved_requests_changed"};
} // namespace events

/// A social request that another player sent to this one: a gift, an invitation into a clan, ...
struct received_request {
    std::string id;
    std::string name;
    std::string from_user_id;
    name_map<std::string> fields; ///< Such as "neighborhood_id" of an invitation.

    std::string field(std::string_view key) const;
};

/// The engine's inbox of received requests. The sample city's "received_requests" sections fill it.
class requests_controller {
public:
    explicit requests_controller(const city_data& data);

    std::vector<const received_request*> requests_by_name(std::string_view name) const;
    const received_request* find_request(std::string_view id) const;
    /// Traced as "request_accepted ID"; the request leaves the inbox. False when there is no such request.
    bool accept(std::string_view id);
    /// Traced as "request_cancelled ID"; the request leaves the inbox.
    void cancel_request(std::string_view id);
    /// One of the same id is replaced.
    void add_request(received_request request);

private:
    void remove(std::string_view id);

    std::vector<received_request> m_requests;
};

} // namespace city
