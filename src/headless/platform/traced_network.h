#pragma once

#include "engine/platform/networks.h"
#include "support/lifetime.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

/// The network's people are the "profiles" sections of the city data, by uid. Each call is a line of the transcript:
/// "request NAME key=value ...", "wall_post key=value ...", "query_users UID ..." and "visit UID room=N object=N".
/// The queries of a turn are answered together on the next turn, for every id asked for.
class traced_network final : public social_link {
public:
    /// Tells the engine's network everyone that the city data names.
    void introduce(social_networks& network) const;

    void send_request(const social_request& request) override;
    void send_to_wall(const name_map<std::string>& post) override;
    void query_users(const std::vector<std::string>& uids) override;
    void visit(std::string_view uid, object_id object, int room_id) override;

private:
    std::vector<std::string> m_asked;
    bool m_is_answer_posted = false;
    lifetime m_life;
};

} // namespace city::headless
