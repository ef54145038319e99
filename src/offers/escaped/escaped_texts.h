#pragma once

#include "engine/offers/escaped_action.h"

#include <string>
#include <string_view>

namespace city {
struct object_info;
}

namespace city::offers {

/// The server's text of the action's key: the action type followed by the suffix; "" when it has none.
std::string escaped_text(const escaped_action& action, std::string_view suffix);
/// The picture of item k, counted from 1, without the tablet suffix.
std::string escaped_item_picture(const escaped_action& action, int k);
/// The picture of the first or second map action that finds items.
std::string escaped_action_picture(const escaped_action& action, int which);

/// The item names of the text under "_names", one per line; an item beyond the last line has an empty name.
std::string escaped_item_name(std::string_view names, int k);

/// The population bonus shown for a reward: the first of its two figures that is not 0.
amount reward_population_bonus(const object_info& reward);
amount reward_coins_bonus(const object_info& reward);

/// The reward's object info; null for an item without one or of a type that is not known.
const object_info* escaped_reward_info(const escaped_item& item);

} // namespace city::offers
