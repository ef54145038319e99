/*
 * Reads the order board's configuration into plain values and answers which level opens how many
 * cells. Loading goes step by step and stops at the first value it lacks, so the flag set at its
 * end tells a full load from a partial one. The level lookups need only the level map, which is
 * read first.
 */
#include "craft/order_board/craft_board_settings.h"

#include "engine/craft/craft_orders_board_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city::craft {
namespace {

// Each level marks the last cell it opens, then the backward pass fills the unmarked cells before
// it. With five cells, {1: 2, 3: 5} first gives {0, 1, 0, 0, 3} and then {1, 1, 3, 3, 3}. A 0
// means "not marked yet".
std::vector<int> levels_by_cell(const std::map<int, int>& orders_by_level, int cells_count)
{
    std::vector<int> levels(cells_count);
    for (const auto& [level, open_cells] : orders_by_level) {
        if (int* last_opened = element_at(levels, open_cells - 1))
            *last_opened = level;
    }
    // A level may open several cells at once.
    for (int cell = cells_count - 2; cell >= 0; --cell) {
        if (levels[cell] == 0)
            levels[cell] = levels[cell + 1];
    }
    return levels;
}

std::optional<amount> find_skip_price(const drop_actions& skip_cooldown_drop)
{
    const drop_rolls* rolls = find_in(skip_cooldown_drop.all(), "skip_cooldown");
    if (!rolls) {
        log_board_data("skip_price_drop_roll's config section is nil");
        return std::nullopt;
    }
    const item_amounts rewards = check_drop_rolls_all_rewards(*rolls);
    // The drop takes gold away, so its amount is negated: a reward of -5 is a price of 5.
    if (const amount* gold = find_in(rewards, "gold"))
        return -*gold;
    log_board_data("skip_price_drop_roll is nil");
    return std::nullopt;
}

} // namespace

void craft_board_settings::load()
{
    const auto* config = framework().object_factory().config<craft_orders_board_config>();
    if (!config || config->orders_by_level.empty())
        return;
    orders_by_level = config->orders_by_level;
    // The count at the highest level is taken as the size of the board. It has to be positive
    // before it is used as a vector's size.
    cells_count = orders_by_level.rbegin()->second;
    if (cells_count <= 0)
        return;
    level_by_cells_config = levels_by_cell(orders_by_level, cells_count);
    order_name_template = config->order_name_template;

    if (!config->cooldown_time)
        return log_board_data("cooldown_time is nil");
    cooldown_time = *config->cooldown_time;

    const auto price = config->skip_cooldown_drop ? find_skip_price(*config->skip_cooldown_drop) : std::nullopt;
    if (!price)
        return;
    skip_price = *price;

    if (!config->factories_quest_tag)
        return log_board_data("factories_quest_tag is nil");
    factories_quest_tag = *config->factories_quest_tag;
    order_names = config->order_names;
    is_config_inited = true;
}

int craft_board_settings::get_min_board_order_lvl() const
{
    return orders_by_level.empty() ? 0 : orders_by_level.begin()->first;
}

int craft_board_settings::get_orders_count_on_level(int level) const
{
    // The entry before the first higher level applies: with {1: 2, 3: 5}, level 2 gives 2 and
    // level 0 gives 0.
    const auto above = orders_by_level.upper_bound(level);
    return above == orders_by_level.begin() ? 0 : std::prev(above)->second;
}

void log_board_data(std::string_view line)
{
    vrblog("general", "{} {}", board_data_log_prefix, line);
}

} // namespace city::craft
