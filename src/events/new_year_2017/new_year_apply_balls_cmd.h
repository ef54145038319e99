#pragma once

#include "engine/commands/command.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::new_year_2017 {

/// One entry of a `materials` list: a stored ball, how many, and the tree material that it is applied as.
struct ball_entry {
    std::string type;
    amount quantity = 0;
    std::string apply_type;
    bool operator==(const ball_entry&) const = default;
};

/// "type:quantity:apply_type" entries joined by ","; an entry with fewer than three fields yields nothing, and further
/// fields are ignored. A quantity that is no whole number reads as 0.
std::vector<ball_entry> split_materials(std::string_view materials);

/// Puts the listed balls from the storage on the tree; each ball becomes one point of the event's competition.
vorn_scriptable_command create_apply_balls_cmd(object_id object_id, std::string_view materials);

void new_year_apply_balls_cmd_init();

} // namespace city::new_year_2017
