#pragma once

#include "support/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
struct object_info;
}

/// The chests' enumerations, their kinds, the rareness of rewards and the images of a quest arrow at a chest.
namespace city::chests::city_trunk_utils {

/// The two kinds of the chest bubble.
enum class type_bubble { found_trunk = 1, buy_trunk = 2 };
/// The chance level shown for a reward cell.
enum class chance { low = 1, middle = 2, hight = 3 };

struct trunk_kind {
    /// A text key with its default; none for a kind without a caption.
    std::optional<std::pair<std::string_view, std::string_view>> caption;
    /// Of each reward cell of the chest bubble, the first cell first.
    std::vector<chance> chances;
};

/// By the `chest_type` of a chest's object info; null for a kind outside the table.
const trunk_kind* trunk_type(std::string_view chest_type);

/// Starts placing a stored building won from a chest in the middle of the field's view, when it may stand in this
/// location; otherwise tells the player in which city location it may.
void build_object(std::string_view type_name);

/// A chest's reward: also coins, tarvbucks and the other rewards that are no real object.
const object_info* reward_info_of(std::string_view type_name);

} // namespace city::chests::city_trunk_utils

namespace city::chests::city_trunk_rareness {

/// Fixed for some types, else their object info's `rareness`, else 0.
std::int64_t get_rareness(std::string_view type_name);

} // namespace city::chests::city_trunk_rareness

namespace city::chests::scriptable_quests_arrow_factory {

/// Empty for a type that is no chest, or a chest without a kind.
std::string get_arrow_image_name_text(std::optional<object_type_id> type_id);
std::string get_arrow_image_name_back(std::optional<object_type_id> type_id);

} // namespace city::chests::scriptable_quests_arrow_factory
