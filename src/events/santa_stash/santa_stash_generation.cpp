// The making of new blocks. Every draw goes through `mine_random_value`, which keeps no state, so the same seed and
// player give the same mine whatever order the blocks are made in; only `treasure_was` passes between them.

#include "engine/commands/local_state.h"
#include "engine/log.h"
#include "engine/model/country_utils.h"
#include "engine/model/game.h"
#include "events/santa_stash/santa_stash.h"

namespace city::santa_stash {
namespace {

// Makes the block for an index from the config, in one of three ways that `create_new_block`
// chooses between: a fixed tutorial block, a predefined layout whose blank cells are dealt items,
// or a block drawn cell by cell. The weighted choices draw a value with `mine_random_value` and
// look it up with `walk`, while `used_counts` keeps types and items within their limits. The
// result of a draw depends on its seed expression and on the order of the entries, so a change to
// either changes the mine that a given seed produces. `gen_crash_item` stands apart: it draws a
// reward for a single cell as it is dug open.
constexpr auto log_channel = "general";
constexpr std::int64_t crash_draw_range = 1000;

/// The weighted walk: each entry covers as many values as its weight, from a bound that starts at 1. Null when the
/// value lies past them all.
template <class Entry, class Weight>
const Entry* walk(const std::vector<const Entry*>& entries, std::int64_t value, Weight weight)
{
    // With weights 20 and 30, values 1 to 20 give the first entry, 21 to 50 the second, and 51
    // gives null. An entry of weight 0 covers no value.
    std::int64_t bound = 1;
    for (const Entry* entry : entries) {
        const std::int64_t span = weight(*entry);
        if (value >= bound && value <= bound + span - 1)
            return entry;
        bound += span;
    }
    return nullptr;
}

// The pointers lead into `entries`, so they hold only while that vector lives and is not resized.
template <class Entry>
std::vector<const Entry*> all_of(const std::vector<Entry>& entries)
{
    std::vector<const Entry*> pointers;
    for (const Entry& entry : entries)
        pointers.push_back(&entry);
    return pointers;
}

// What has been handed out so far. Both generators start with a fresh one, so the
// `max_amount_on_field` limits apply to each block by itself.
struct used_counts {
    std::map<cell_type, std::int64_t> types;
    name_map<std::int64_t> items;
};

std::int64_t used_of(const used_counts& used, cell_type type)
{
    const auto found = used.types.find(type);
    return found == used.types.end() ? 0 : found->second;
}

std::int64_t used_of(const used_counts& used, std::string_view item)
{
    const auto found = used.items.find(item);
    return found == used.items.end() ? 0 : found->second;
}

// A type that has reached its limit drops out, and the others close up in the walk, keeping their
// order.
std::vector<const santa_stash_cell_probability*> available_types(
    const std::vector<santa_stash_cell_probability>& entries, const used_counts& used)
{
    std::vector<const santa_stash_cell_probability*> available;
    for (const auto& entry : entries)
        if (used_of(used, entry.type) < entry.max_amount_on_field)
            available.push_back(&entry);
    return available;
}

// Sums the same entries that `get_cell_type_by_probability` walks, so a value from 1 to this sum
// always meets one. Both calls must see the same `used`.
std::int64_t get_cell_probability_sum(const std::vector<santa_stash_cell_probability>& entries, const used_counts& used)
{
    std::int64_t sum = 0;
    for (const auto* entry : available_types(entries, used))
        sum += entry->probability;
    return sum;
}

cell_type get_cell_type_by_probability(
    const std::vector<santa_stash_cell_probability>& entries, const used_counts& used, std::int64_t value)
{
    const auto* chosen =
        walk(available_types(entries, used), value, [](const auto& entry) { return entry.probability; });
    // Happens when every type has reached its limit: the list is then empty and the cell is left
    // with `no_cell_type`.
    if (!chosen) {
        vrblog(log_channel, "[get_type_by_probability] not found cell type");
        return no_cell_type;
    }
    return chosen->type;
}

mine_cell create_cell_from_config(const santa_stash_config_cell& source)
{
    // The line and column are placeholders that `create_block_from_config` fills in. An amount of
    // 0 or less becomes 1.
    return {source.type, 0, 0, source.item, source.items_amount > 0 ? source.items_amount : 1};
}

} // namespace

std::int64_t mine_field::mine_random_value(std::int64_t min, std::int64_t max, std::int64_t seed) const
{
    const delegate_obj_info* services = m_owner.services();
    // Draws twice: the first turns the caller's seed into a counter bounded by the mine's seed,
    // and the second uses that counter as the seed for the wanted range. Equal arguments give
    // equal values, so callers must vary `seed` to get separate draws.
    const std::string user_id = services ? services->get_game().user_id : "";
    const std::int64_t counter =
        vorn_country_utils::random_in_interval(1, m_owner.mine_seed.value_or(0), seed, user_id);
    return vorn_country_utils::random_in_interval(min, max, counter, user_id);
}

std::optional<mine_block> mine_field::create_new_block(std::int64_t idx)
{
    if (!m_config) {
        vrblog(log_channel, "[santa_stash.field:create_new_block] santa_stash_config is null");
        return std::nullopt;
    }
    const auto& tutorial = m_config->get_blocks_by_index();
    if (auto found = tutorial.find(idx); found != tutorial.end())
        return create_block_from_config(found->second, tutorial_block_type, idx);

    // The predefined blocks are counted from the last tutorial block. If that is 4, with
    // `predefined_mod` 5 and `predefined_mod_add` 0, blocks 9 and 14 are predefined and 10 to 13
    // are random. A `predefined_mod` of 0 turns them off and also avoids the division.
    const std::int64_t last_tutorial = tutorial.empty() ? 0 : std::max<std::int64_t>(0, tutorial.rbegin()->first);
    const std::int64_t mod = m_config->predefined_mod;
    const bool is_predefined = mod != 0 && (idx - last_tutorial + m_config->predefined_mod_add) % mod == 0;
    std::optional<mine_block> block =
        is_predefined ? generate_random_predefined_block(idx) : generate_random_block(idx);
    // Tutorial blocks have returned above, so they do not enter this list.
    if (block && is_test_mode)
        m_generated_blocks.write().push_back(get_test_generated_block(idx, *block));
    return block;
}

mine_block mine_field::create_block_from_config(
    const santa_stash_config_block& source, int type, std::int64_t idx) const
{
    mine_block block{type, idx, {}};
    const auto& cells = source.get_cells();
    for (int k = 0; k < height; ++k) {
        cell_list line;
        for (int c = 0; c < width; ++c) {
            const std::size_t number = static_cast<std::size_t>(k) * width + c;
            mine_cell cell = number < cells.size() ? create_cell_from_config(cells[number]) : mine_cell{};
            cell.line = idx * height + k;
            cell.column = c;
            line.push_back(std::make_shared<mine_cell>(std::move(cell)));
        }
        block.cells.push_back(std::move(line));
    }
    return block;
}

namespace {

/// Cells without an item get one of the entries that are left for their type; a `crashed_ice` or `wood` cell never.
class item_dealer {
public:
    item_dealer(const mine_field& field, const std::vector<santa_stash_item_probability>& entries, std::int64_t total)
        : m_field(field), m_total(total)
    {
        for (const auto& entry : entries)
            m_sorted.push_back(&entry);
        // The walk goes by name and not by the config's order, so moving entries in the config
        // does not change the draws. Entries of the same name keep their config order.
        std::stable_sort(m_sorted.begin(), m_sorted.end(),
            [](const auto* left, const auto* right) { return left->name < right->name; });
    }

    void generate_cell_item(mine_cell& cell, std::int64_t seed, used_counts& used) const
    {
        // Cleared first, so the returns below leave the cell without an item.
        cell.reward.clear();
        cell.count = 0;
        if (cell.type == cell_type::crashed_ice || cell.type == cell_type::wood)
            return;
        std::vector<const santa_stash_item_probability*> valid;
        for (const auto* entry : m_sorted)
            if (used_of(used, entry->name) < entry->max_amount_on_field &&
                contains(entry->get_available_cells_types(), cell.type))
                valid.push_back(entry);
        if (valid.empty())
            return;
        // The draw runs over the full total, not over the sum of the valid entries, so the weight
        // of entries left out turns into a chance of no item. With a total of 100 and valid
        // weights 30 and 20, values 51 to 100 give nothing.
        const std::int64_t value = m_field.mine_random_value(1, m_total, seed);
        const auto* chosen = walk(valid, value, [](const auto& entry) { return entry.probability; });
        if (!chosen)
            return;
        cell.reward = chosen->name;
        cell.count = chosen->items_amount > 1 ? chosen->items_amount : 1;
        ++used.items[chosen->name];
    }

private:
    static bool contains(const std::vector<cell_type>& types, cell_type type)
    {
        return std::find(types.begin(), types.end(), type) != types.end();
    }

    const mine_field& m_field;
    std::int64_t m_total;
    std::vector<const santa_stash_item_probability*> m_sorted;
};

/// A run of three empty cells, counted down the columns from the left and across their ends, becomes snow; wood in
/// the first line becomes ice.
void check_and_fix_block(mine_block& block, int width, int height)
{
    // Not reset between columns: when the last two cells of one column and the first of the next
    // are empty, that first cell becomes snow.
    int run = 0;
    for (int c = 0; c < width; ++c)
        for (int k = 0; k < height; ++k) {
            mine_cell& cell = *block.cells[k][c];
            // `open_cell` has no case for wood, so it would stay closed under any tool, while ice
            // can be broken. The cell has no item, since wood is dealt none.
            if (k == 0 && cell.type == cell_type::wood)
                cell.type = cell_type::ice;
            if (cell.type != cell_type::empty) {
                run = 0;
                continue;
            }
            if (++run == 3) {
                cell.type = cell_type::snow;
                cell.reward.clear();
                cell.count = 0;
                run = 0;
            }
        }
}

} // namespace

std::optional<mine_block> mine_field::generate_random_predefined_block(std::int64_t idx)
{
    std::vector<const santa_stash_config_block*> candidates;
    // After a treasure block, the next predefined block is picked from those without one, and the
    // flag is then cleared. Two predefined blocks made one after the other therefore never both
    // hold a treasure.
    for (const auto& block : m_config->get_predefined_blocks())
        if (!progress->treasure_was || !block.is_contains_treasure)
            candidates.push_back(&block);
    if (candidates.empty())
        return std::nullopt;

    const std::int64_t pick = mine_random_value(1, std::ssize(candidates), idx);
    const santa_stash_config_block& picked = *candidates[static_cast<std::size_t>(pick - 1)];
    mine_block block = create_block_from_config(picked, random_predefined_block_type, idx);
    if (progress->treasure_was) {
        progress.write().treasure_was = false;
    } else if (picked.is_contains_treasure) {
        progress.write().treasure_was = true;
        // Placed before the items are dealt, because the loop below fills only cells whose reward
        // is empty and so leaves the treasure alone.
        create_rewards_for_treasure(block);
    }

    const item_dealer dealer(
        *this, m_config->get_predefined_items_probabilities(), m_config->predefined_item_probabilities_total);
    used_counts used;
    std::int64_t number = 0;
    for (cell_list& line : block.cells)
        for (cell_ptr& cell : line) {
            if (cell->reward.empty())
                dealer.generate_cell_item(*cell, pick + idx + number, used);
            // Counts the cells that are skipped too, so the seed of a cell depends on its place
            // and not on what came before it.
            ++number;
        }
    return block;
}

void mine_field::create_rewards_for_treasure(mine_block& block)
{
    std::vector<mine_cell*> free_cells;
    for (cell_list& line : block.cells)
        for (cell_ptr& cell : line)
            if (cell->type == cell_type::closed_treasury)
                free_cells.push_back(cell.get());
    // Part of the seed of each draw below, and raised after each, so that the draws do not repeat
    // one another.
    std::int64_t counter = std::ssize(free_cells);

    // Adds up equal types over all groups, so a type takes one cell however often it is drawn:
    // three draws of one type make a single cell with a count of 3.
    name_map<amount> tally;
    std::int64_t group_number = 1;
    for (const santa_stash_treasure_group& group : m_config->get_treasures()) {
        const std::int64_t place = mine_random_value(1, std::ssize(group), block.idx + (group_number - 1) + counter);
        ++counter;
        ++group_number;
        if (place < 1 || place > std::ssize(group))
            continue;
        const santa_stash_treasure_variant& variant = group[static_cast<std::size_t>(place - 1)];
        for (std::int64_t draw = 0; draw < variant.count; ++draw) {
            const std::int64_t value = mine_random_value(1, variant.total, variant.count + counter);
            ++counter;
            const auto* item =
                walk(all_of(variant.get_items()), value, [](const auto& entry) { return entry.probability; });
            if (item)
                ++tally[item->type];
        }
    }

    // Each type goes to a random treasury that is still free, which then leaves the list, so no
    // two types share a cell. Types that remain when the treasuries run out are not placed.
    for (const auto& [type, quantity] : tally) {
        if (free_cells.empty())
            break;
        const std::int64_t place = mine_random_value(1, std::ssize(free_cells), counter);
        ++counter;
        const auto chosen = free_cells.begin() + (place - 1);
        (*chosen)->reward = type;
        (*chosen)->count = quantity;
        free_cells.erase(chosen);
    }
}

std::optional<mine_block> mine_field::generate_random_block(std::int64_t idx)
{
    if (!m_config) {
        vrblog(log_channel, "[santa_stash.field:generate_random_block_type] santa_stash_config is null");
        return std::nullopt;
    }
    const auto& types = m_config->get_cell_probabilities();
    const item_dealer dealer(*this, m_config->get_items_probabilities(), m_config->item_probabilities_total);
    used_counts used;
    mine_block block{random_block_type, idx, {}};
    for (int k = 0; k < height; ++k) {
        cell_list line;
        for (int c = 0; c < width; ++c) {
            // The cell's number counted through the whole shaft, which gives each cell its own
            // seed: at 7 by 6, block 1 starts at 42.
            const std::int64_t n = idx * width * height + k * width + c;
            const std::int64_t sum = get_cell_probability_sum(types, used);
            const std::int64_t value = mine_random_value(1, sum, n);
            auto cell = std::make_shared<mine_cell>();
            cell->type = get_cell_type_by_probability(types, used, value);
            cell->column = c;
            cell->line = idx * height + k;
            // The doubled number keeps the item draw from repeating the type draw's seed, except
            // at 0, where the two are equal.
            dealer.generate_cell_item(*cell, n * 2, used);
            // Counted before the next cell is drawn, because the sum and the choice of its type
            // depend on it.
            ++used.types[cell->type];
            line.push_back(std::move(cell));
        }
        block.cells.push_back(std::move(line));
    }
    // Runs once the block is complete, since it goes down the columns while the cells were made
    // line by line. The snow that it makes is not counted against the limit for snow.
    check_and_fix_block(block, width, height);
    return block;
}

void mine_field::gen_crash_item(mine_cell& cell) const
{
    // Above `crash_rewards_mine_line` nothing drops.
    if (!m_config || cell.line < m_config->crash_rewards_mine_line)
        return;
    // The weights of the crash rewards are shares of 1000. If they add up to 200, values 201 to
    // 1000 give no reward.
    const std::int64_t value =
        mine_random_value(1, crash_draw_range, m_owner.mine_seed.value_or(0) + cell.line * cell.column);
    const auto* chosen =
        walk(all_of(m_config->get_crash_rewards()), value, [](const auto& entry) { return entry.probability; });
    if (!chosen)
        return;
    cell.reward = chosen->type;
    // A whole multiple of the amount: with `rnd_mult` 3 and an amount of 5, the count is 5, 10 or
    // 15.
    cell.count = mine_random_value(1, chosen->rnd_mult, cell.line + cell.column) * chosen->amount;
}

} // namespace city::santa_stash
