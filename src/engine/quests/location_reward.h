#pragma once

#include "support/json.h"

#include <string>
#include <string_view>

namespace city {

/// A quest that gives a location names this as its "reward_window".
constexpr std::string_view quest_location_reward_dlg_name = "quest_location_reward_dlg";

/// A facet of such a quest, from its "location_reward".
class location_reward_controller {
public:
    explicit location_reward_controller(json_view quest);

    std::string get_description_string() const;
    const std::string& get_icon_name() const { return m_icon; }

private:
    std::string m_name;
    std::string m_icon;
};

struct quest_location_reward_dlg_params {
    const location_reward_controller* quest_location_controller = nullptr;
};

void register_location_reward();

} // namespace city
