// The mine's part of the game state: the seed, the mine line and the field as JSON.

#include "events/santa_stash/santa_stash.h"
#include "support/text.h"

#include "engine/commands/local_state.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"

namespace city::santa_stash {
namespace {

constexpr auto log_channel = "general";

// A number beyond largest_quantity in either direction is cut to that limit, so an outsized value
// in the saved text is neither refused nor kept as it came. The fallback passes the same clamp.
std::int64_t read_whole(json_view source, std::int64_t fallback = 0)
{
    return std::clamp(source.integer(fallback), -largest_quantity, largest_quantity);
}

/// A reward's count: 1 when the record names a reward without one. A stored count below 1 is damage, and must not
/// take coins or items away when the reward is taken.
void read_reward(json_view record, std::string& reward, amount& count)
{
    // The name decides whether there is a reward: a "cnt" without an "i" reads as no reward and
    // count 0. With a name, a count of 0 or -5 becomes 1, and 7 stays 7.
    if (const auto item = record["i"].as_text()) {
        reward = *item;
        count = std::max<amount>(read_whole(record["cnt"], 1), 1);
    } else {
        reward.clear();
        count = 0;
    }
}

/// "i" only for a reward, "cnt" only for more than one.
void write_reward(json_value& record, const std::string& reward, amount count)
{
    // Leaving out a count of 1 loses nothing, since read_reward takes a named reward without "cnt"
    // as one piece.
    if (reward.empty())
        return;
    record.set("i", reward);
    if (count > 1)
        record.set("cnt", count);
}

// The cell's line and column are not in its record; create_block_from_json sets them from the
// cell's place in the data.
mine_cell create_cell_from_json(json_view record)
{
    mine_cell cell;
    cell.type = read_cell_type(record["t"]);
    read_reward(record, cell.reward, cell.count);
    return cell;
}

// Cells go into one flat array, row after row, and a cell's place there is the sole record of its
// position. create_block_from_json finds it again at k * width + c, so the order of these loops
// and of the reading ones must stay the same.
json_value block_to_json(const mine_block& block)
{
    json_value data = json_value::array();
    for (const cell_list& line : block.cells)
        for (const cell_ptr& cell : line) {
            // A cell with neither kind nor reward still adds an empty object; leaving it out would
            // shift each later cell of the block by one place.
            json_value record = json_value::object();
            if (cell->type != no_cell_type)
                record.set("t", static_cast<int>(cell->type));
            write_reward(record, cell->reward, cell->count);
            data.push(std::move(record));
        }
    return json_value::object().set("t", block.type).set("data", std::move(data));
}

// Missing text keeps the current value, text that is not a number gives 0, and a number replaces
// the value. So an incomplete state leaves what is known, while a garbled one resets it.
std::optional<std::int64_t> read_state_number(
    const std::optional<std::string>& text, std::string_view key, std::optional<std::int64_t> current)
{
    if (!text) {
        vrblog(log_channel, "[santa_stash:parse_santa_stash] {} node is nil", key);
        return current;
    }
    if (!to_number(*text)) {
        vrblog(log_channel, "[santa_stash:parse_santa_stash] {} node is not number", key);
        return 0;
    }
    return to_integer(*text);
}

} // namespace

void santa_stash::read_config()
{
    const santa_stash_config* config =
        m_services ? get_santa_stash_config(m_services->get_object_info_provider()) : nullptr;
    // Passed on even when null, before the early return, so the field's configuration follows the
    // outcome of this lookup.
    field.set_config(config);
    if (!config) {
        vrblog(log_channel, "[santa_stash:parse_santa_stash] santa_stash config is nil");
        return;
    }
    // Width and height change as a pair: if either is not positive, both keep their earlier
    // values.
    if (config->field_width > 0 && config->field_height > 0) {
        field.width = config->field_width;
        field.height = config->field_height;
    }
    const auto& names = config->get_tools_names();
    // The tools are told apart by the order of the names alone: first petard, then rocket, then
    // pyro box. With fewer than three names, all three keep their earlier types.
    if (names.size() >= 3) {
        field.tools.petard.type = names[0];
        field.tools.rocket.type = names[1];
        field.tools.pyro_box.type = names[2];
    }
}

void santa_stash::parse_santa_stash(const santa_stash_state_strings& data_strings)
{
    if (!m_services)
        vrblog(log_channel, "[santa_stash:parse_santa_stash] not delegate_obj_info");
    // Has to come before the field is read, because create_block_from_json cuts the flat cell data
    // by the width and height set here.
    read_config();
    mine_seed = read_state_number(data_strings.santa_mine_seed, "santa_mine_seed", mine_seed);
    // The progress is opened for writing only when the line differs; missing text returns the
    // current line and so writes nothing.
    if (const auto line = read_state_number(data_strings.mine_line, "mine_line", field.progress->mine_line);
        line != field.progress->mine_line)
        field.progress.write().mine_line = line;
    // Missing or unparsable data leaves the field as it was, and loading carries on to the
    // notification below.
    if (data_strings.santa_mine_data) {
        if (const auto object = json_value::parse(*data_strings.santa_mine_data))
            field.create_field_from_json(object->view());
        else
            vrblog(log_channel, "[santa_stash:parse_santa_stash] santa_mine_data is no JSON");
    } else {
        vrblog(log_channel, "[santa_stash:parse_santa_stash] santa_mine_data node is nil");
    }
    if (ui_delegat && ui_delegat->on_santa_stash_parsed)
        ui_delegat->on_santa_stash_parsed();
}

std::string santa_stash::get_santa_mine_seed_state() const
{
    return mine_seed ? to_text(*mine_seed) : "";
}

std::string santa_stash::get_mine_line_state() const
{
    return field.progress->mine_line ? to_text(*field.progress->mine_line) : "";
}

// The field is written only once both the first block's number and the mine line are known. The
// line is also inside this JSON, but loading takes it from its own state string and not from here.
std::string santa_stash::get_santa_mine_data_state() const
{
    if (!field.progress->block_idx || !field.progress->mine_line)
        return "";
    return field.to_json().dump();
}

void mine_field::create_field_from_json(json_view object)
{
    if (!object)
        return;
    // Blocks carry no number in the JSON: they are counted up from block_idx. With block_idx 4,
    // three entries become blocks 4, 5 and 6.
    const std::int64_t first = read_whole(object["block_idx"]);
    kept_map<std::int64_t, mine_block>::map_type read_blocks;
    std::int64_t idx = first;
    for (const json_view record : object["current_blocks"].elements()) {
        read_blocks.insert_or_assign(idx, create_block_from_json(record, idx));
        ++idx;
    }
    // The new map is built in full and then replaces the old one, so no block of the earlier field
    // remains among the new ones.
    blocks.assign(std::move(read_blocks));
    mine_progress& now = progress.write();
    now.block_idx = first;
    now.treasure_was = object["treasure_was"].flag();

    kept_map<std::int64_t, open_cell_record>::map_type records;
    for (const json_view entry : object["open_cells"].elements()) {
        // The key is the map's size before the insertion, which numbers the records 0, 1, 2 in the
        // order of the array.
        open_cell_record& record = records[std::ssize(records)];
        record.line = read_whole(entry["l"]);
        record.column = entry["c"].small();
        read_reward(entry, record.reward, record.count);
    }
    open_cells.assign(std::move(records));
    // These lists may still name cells of the field just replaced, so they are emptied after the
    // new content is in place.
    clean_updated_cells();
    clean_updated_open_cells();
    clean_removed_open_cells();
}

// Builds height rows of width cells whatever the length of "data", since the size comes from the
// field and not from the record.
mine_block mine_field::create_block_from_json(json_view record, std::int64_t idx) const
{
    mine_block block(record["t"].small(), idx);
    const json_view data = record["data"];
    for (int k = 0; k < height; ++k) {
        cell_list line;
        for (int c = 0; c < width; ++c) {
            auto cell = std::make_shared<mine_cell>(create_cell_from_json(data.at(k * width + c)));
            cell->line = idx * height + k;
            cell->column = c;
            line.push_back(std::move(cell));
        }
        block.cells.push_back(std::move(line));
    }
    return block;
}

json_value mine_field::to_json() const
{
    const std::int64_t first = progress->block_idx.value_or(0);
    json_value current_blocks = json_value::array();
    // At most four blocks are saved, from the first on, in rising order, as the reader's counting
    // expects. Numbers without a block are skipped.
    for (std::int64_t idx = first; idx <= first + 3; ++idx)
        if (const mine_block* found = blocks.find(idx))
            current_blocks.push(block_to_json(*found));
    json_value records = json_value::array();
    for (const auto& [number, record] : open_cells) {
        json_value entry = json_value::object().set("l", record.line).set("c", record.column);
        write_reward(entry, record.reward, record.count);
        records.push(std::move(entry));
    }
    return json_value::object()
        .set("current_blocks", std::move(current_blocks))
        .set("block_idx", first)
        .set("open_cells", std::move(records))
        .set("mine_line", get_current_line())
        .set("treasure_was", progress->treasure_was);
}

// Pairs the block's number with its saved form, since block_to_json leaves the number out. The dig
// command carries such pairs in "generated_blocks".
generated_block_record mine_field::get_test_generated_block(std::int64_t idx, const mine_block& block)
{
    return json_value::array().push(idx).push(block_to_json(block));
}

santa_stash* get_santa_stash()
{
    // The game holds the mine by its base type, so the cast gives null both when there is no
    // component and when it hosts another kind of object.
    santa_stash_scripting* scripting = get_santa_stash_scripting();
    auto* model = scripting ? dynamic_cast<santa_stash*>(&scripting->scripting_object) : nullptr;
    if (!model)
        errlog("[santa_stash] the game has no mine");
    return model;
}

} // namespace city::santa_stash
