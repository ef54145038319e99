/*
 * Reads the order board's settings from JSON, leaving absent optional values empty and filtering
 * the level table entry by entry.
 */
#include "engine/craft/craft_orders_board_config.h"

#include "support/text.h"

namespace city {
namespace {

constexpr int most_cells = 999;

} // namespace

craft_orders_board_config::craft_orders_board_config(json_view source)
    : factories_quest_tag(source["factories_quest_tag"].as_text()), order_names(source["order_names"].texts()),
      order_name_template(source["order_name_template"].text())
{
    for (const auto& [key, cells] : source["orders_by_level"].members()) {
        // JSON keys are text, so a key that is no integer, or too large for an int, is skipped. A
        // cell count of 1200 is stored as 999, and -5 as 0.
        if (const auto level = to_integer(key); level && std::in_range<int>(*level))
            orders_by_level[static_cast<int>(*level)] = std::clamp(cells.small(), 0, most_cells);
    }
    if (const auto time = source["cooldown_time"].as_integer())
        cooldown_time = *time;
    if (source["skip_cooldown_drop"])
        skip_cooldown_drop.emplace(source["skip_cooldown_drop"]);
}

} // namespace city
