/*
 * Builds the mine's typed configuration from JSON, with each record's constructor reading its own
 * members and the outer ones building the nested lists. Cell kinds pass through read_cell_type
 * wherever they occur, so a missing kind looks the same in blocks and in probabilities. Cell
 * probabilities may also come as a keyed table, which the helpers first put into a fixed order.
 * Readers reach the result through get_santa_stash_config.
 */
#include "engine/santa_stash/santa_stash_config.h"

#include "engine/model/object_factory.h"
#include "support/text.h"

namespace city {
namespace {

/// The elements of a list, or the members of a table in ascending order of their keys: numbers by value before
/// texts in byte order.
std::vector<json_view> ordered_entries(json_view source)
{
    if (source.is_array())
        return source.elements();
    auto members = source.members();
    // Keys "10", "b", "9", "a" come out as "9", "10", "a", "b"; comparing them as plain text would
    // put "10" before "9". Keys that compare equal keep their source order, hence the stable sort.
    std::stable_sort(members.begin(), members.end(), [](const auto& left, const auto& right) {
        const auto left_number = to_number(left.first);
        const auto right_number = to_number(right.first);
        if (left_number && right_number)
            return *left_number < *right_number;
        // Exactly one key is a number here, and it goes first. This keeps the order consistent for
        // mixed keys, which the sort requires.
        if (left_number || right_number)
            return left_number.has_value();
        return left.first < right.first;
    });
    std::vector<json_view> entries;
    for (const auto& member : members)
        entries.push_back(member.second);
    return entries;
}

// Record needs a constructor from json_view; emplace_back can call it even though it is explicit.
template <class Record>
std::vector<Record> ordered_records(json_view source)
{
    std::vector<Record> records;
    for (const json_view entry : ordered_entries(source))
        records.emplace_back(entry);
    return records;
}

} // namespace

vorn_santa_stash_cell_type read_cell_type(json_view source)
{
    // A number that names no kind is kept as it stands, which the enum's fixed int type permits,
    // so code that branches on a kind can meet values beyond the enumerators.
    return static_cast<vorn_santa_stash_cell_type>(source.small(static_cast<int>(no_cell_type)));
}

santa_stash_config_cell::santa_stash_config_cell(json_view source)
    : type(read_cell_type(source["type"])), item(source["item"].text()), items_amount(source["items_amount"].integer())
{
}

// Cells carry no coordinates, so their order in the list is all that places them and must be kept.
santa_stash_config_block::santa_stash_config_block(json_view source)
    : is_contains_treasure(source["is_contains_treasure"].flag()),
      m_cells(source["cells"].records<santa_stash_config_cell>())
{
}

santa_stash_cell_probability::santa_stash_cell_probability(json_view source)
    : type(read_cell_type(source["type"])), probability(source["probability"].integer()),
      max_amount_on_field(source["max_amount_on_field"].integer())
{
}

santa_stash_item_probability::santa_stash_item_probability(json_view source)
    : name(source["name"].text()), probability(source["probability"].integer()),
      max_amount_on_field(source["max_amount_on_field"].integer()), items_amount(source["items_amount"].integer())
{
    // An entry that is no number stays in the list as no_cell_type; it is not dropped.
    for (const json_view type : source["available_cells_types"].elements())
        m_available_cells_types.push_back(read_cell_type(type));
}

santa_stash_treasure_item::santa_stash_treasure_item(json_view source)
    : type(source["type"].text()), probability(source["probability"].integer())
{
}

santa_stash_treasure_variant::santa_stash_treasure_variant(json_view source)
    : count(source["count"].integer()), total(source["total"].integer()),
      m_items(source["items"].records<santa_stash_treasure_item>())
{
}

santa_stash_crash_reward::santa_stash_crash_reward(json_view source)
    : type(source["type"].text()), probability(source["probability"].integer()), amount(source["amount"].integer()),
      rnd_mult(source["rnd_mult"].integer())
{
}

// The totals are read as written and not summed from the lists, so changing a probability in the
// configuration does not move its total.
santa_stash_config::santa_stash_config(json_view source)
    : field_width(source["field_width"].small()), field_height(source["field_height"].small()),
      predefined_mod(source["predefined_mod"].integer()), predefined_mod_add(source["predefined_mod_add"].integer()),
      item_probabilities_total(source["item_probabilities_total"].integer()),
      predefined_item_probabilities_total(source["predefined_item_probabilities_total"].integer()),
      crash_rewards_mine_line(source["crash_rewards_mine_line"].integer()),
      m_tools_names(source["tools_names"].texts()),
      m_predefined_blocks(source["predefined_blocks"].records<santa_stash_config_block>()),
      m_cell_probabilities(ordered_records<santa_stash_cell_probability>(source["cell_probabilities"])),
      m_items_probabilities(source["items_probabilities"].records<santa_stash_item_probability>()),
      m_predefined_items_probabilities(
          source["predefined_items_probabilities"].records<santa_stash_item_probability>()),
      m_crash_rewards(source["crash_rewards"].records<santa_stash_crash_reward>())
{
    // Member keys are text, so each is parsed into a number. A key that is no integer is skipped
    // with its block: "3" and "x" leave only block 3. If two keys give the same number, the later
    // block replaces the earlier.
    for (const auto& [key, block] : source["blocks_by_index"].members())
        if (const auto index = to_integer(key))
            m_blocks_by_index.insert_or_assign(*index, santa_stash_config_block(block));
    // Each outer element becomes one group, even an empty one, so a group's index matches its
    // place in the source.
    for (const json_view group : source["treasures"].elements())
        m_treasures.push_back(group.records<santa_stash_treasure_variant>());
    for (const auto& [name, rolls] : source["rewards_drops"].members())
        m_rewards_drops.insert_or_assign(std::string(name), read_drop_rolls(rolls));
}

const santa_stash_config* get_santa_stash_config(const object_info_provider& provider)
{
    return provider.config<santa_stash_config>();
}

} // namespace city
