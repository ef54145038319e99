#pragma once

#include "neighborhood/records/order_slot.h"
#include "support/json.h"

#include <vector>

/// The JSON of what clan quests and order slots share: goal pictures and reward maps.
namespace city::neighborhood::order_json {

std::vector<goal_image> read_images(json_view images);
json_value write_images(const std::vector<goal_image>& images);
std::vector<order_reward> read_rewards(json_view rewards);
json_value write_rewards(const std::vector<order_reward>& rewards);

} // namespace city::neighborhood::order_json
