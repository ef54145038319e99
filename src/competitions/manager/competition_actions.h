#pragma once

#include "support/types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace city::competitions {

/// A time during which a competition's points count several times over.
struct competition_action {
    std::int64_t id = 0;         ///< Of the competition.
    std::int64_t start_date = 0; ///< Both dates are in server seconds, and are not part of the action.
    std::int64_t end_date = 0;
    double multiply_points = 1;
    std::string icon_name;
};

class competition_actions {
public:
    using action_ptr = std::shared_ptr<const competition_action>;
    using table = std::map<std::int64_t, std::vector<action_ptr>>;

    /// Replaces every action; a text that is not JSON leaves none.
    void parse(std::string_view json_text);

    /// Of actions that overlap, the first listed.
    action_ptr find_running(std::int64_t competition_id) const;
    const table& all() const { return m_actions; }

private:
    table m_actions;
};

} // namespace city::competitions
