#pragma once

#include "engine/quests/quest.h"

#include <string>

namespace city {

/// The texts of an event's promo, its data's "promo_params": "room_id", "title", "text", "window_resource_path".
struct event_promo_params {
    explicit event_promo_params(json_view source);

    name_map<std::string> values;
};

const name_map<std::string>& get_promo_params(const vorn_quest_event& event);

} // namespace city
