#include "events/santa_stash/santa_stash_commands.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "events/santa_stash/santa_stash.h"
#include "support/text.h"

namespace city::santa_stash {
namespace {

constexpr auto dig_wire_name = "mine_dig";
constexpr auto reward_wire_name = "mine_reward";

/// The model and its configuration, or the command's refusal.
struct mine_context {
    santa_stash& model;
    const santa_stash_config& config;
};

mine_context require_mine(delegate_obj_info* services)
{
    if (!services)
        fail("param delegate_obj_info is null");
    const santa_stash_config* config = get_santa_stash_config(services->get_object_info_provider());
    if (!config)
        fail("santa_stash_config is null");
    santa_stash* model = get_santa_stash();
    if (!model)
        fail("santa_stash is null");
    return {*model, *config};
}

/// "col=N:mine_column": a column of the mine's cells, from 0 to one short of its width. Lines are not bounded so: they
/// count the shaft's depth, which grows as it is dug.
void add_column_kind()
{
    framework().cmd_processor().add_key_kind("mine_column", index_kind("a column of the mine", [](const command_params&) {
        const santa_stash* model = get_santa_stash();
        if (!model)
            fail("santa_stash is null");
        return static_cast<std::size_t>(std::max(model->field.width, 0));
    }));
}

vorn_cmd_local_status mine_dig(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::int64_t line = params.integer("line");
    const std::int64_t column = params.integer("col");
    const std::optional<std::int64_t> expected = params.find_integer("dig_data");
    const std::string tool = params.text("tool");
    auto [model, config] = require_mine(&services);
    // Every check comes before the dig changes the mine, though looking a cell up may make its block; an explosive
    // named as the tool fails after its explosion. The refusal takes both back.
    mine_field& field = model.field;
    const mine_cell* cell = field.get_cell(line, column);
    if (!cell)
        fail("cell is null in line: {} column: {}", line, column);
    if (!expected || static_cast<std::int64_t>(cell->type) != *expected)
        fail("cell type is invalid");
    // The mine window digs with its tools alone: another item would be used up for nothing.
    if (!field.tools.has(tool))
        fail("tool is not a mine tool: {}", tool);
    const amount held = services.get_game().get_barn_items_count_by_type_name(tool);
    if (held <= 0)
        fail("tool's quantity in barn 0");

    field.set_config(&config);
    if (!field.apply_tool(line, static_cast<int>(column), tool))
        fail("can't apply mine tool: {}  in line: {} column: {}", tool, line, column);
    state.set_barn_quantity(tool, held - 1);
    vrblog("commands", "[mine_dig] processed!");
    return cmd_local_processed;
}

vorn_cmd_local_status mine_reward(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::optional<std::int64_t> line = params.find_integer("line");
    const std::optional<std::int64_t> column = params.find_integer("col");
    const std::string action = params.text("act");
    auto [model, config] = require_mine(&services);

    const open_cell_record* record = line && column ? model.field.get_reward_from_open_cells(*line, *column) : nullptr;
    if (!record)
        fail("open cell is null");
    if (record->reward.empty())
        fail("cell reward is empty [{}, {}]", *column, *line);
    // The mine window takes, opens or discards; any other word would discard the reward for nothing.
    namespace act = santa_stash_mine_action_type;
    if (action != act::take && action != act::open_chest && action != act::del)
        fail("unknown act: {}", action);

    if (action == santa_stash_mine_action_type::take) {
        // As a drop, so that coins, gold and experience reach the balance and the rest the storage.
        objects_checks& checks = services.get_objects_checks();
        if (!checks.apply_drop_item(record->reward, record->count, checks.get_drop_check(state)))
            fail("can't take cell reward {} [{}, {}]", record->reward, *column, *line);
    } else if (record->reward != chest_reward) {
        fail("is not chest");
    } else if (action == santa_stash_mine_action_type::open_chest) {
        const auto& drops = config.get_rewards_drops();
        const auto chest = drops.find(chest_reward);
        if (chest != drops.end())
            apply_rolls(chest->second, state, services);
    }

    model.field.remove_reward_in_open_cell(*line, *column);
    vrblog("commands", "[mine_reward] processed!");
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create_santa_stash_mine_dig_cmd(mine_position position, std::string_view tool_type,
    cell_type seen_type, const std::vector<generated_block_record>& generated_blocks)
{
    vorn_scriptable_command command(dig_wire_name,
        {{"line", position.line}, {"col", position.column}, {"tool", tool_type},
            {"dig_data", static_cast<int>(seen_type)}},
        game().room_id);
    if (!generated_blocks.empty()) {
        json_value list = json_value::array();
        for (const generated_block_record& block : generated_blocks)
            list.push(block);
        command.add_param("generated_blocks", replace_all(list.dump(), "\"", "\\\""));
    }
    return command;
}

vorn_scriptable_command create_santa_stash_mine_reward_cmd(mine_position position, std::string_view action)
{
    return vorn_scriptable_command(
        reward_wire_name, {{"line", position.line}, {"col", position.column}, {"act", action}}, game().room_id);
}

void santa_stash_mine_dig_init()
{
    add_column_kind();
    city_scriptable_commands().add_command(
        dig_wire_name, "line=N col=N:mine_column tool=TEXT dig_data=N [generated_blocks=TEXT]", mine_dig);
}

void santa_stash_mine_reward_init()
{
    add_column_kind();
    city_scriptable_commands().add_command(reward_wire_name, "line=N col=N:mine_column act=take|open_chest|del", mine_reward);
}

} // namespace city::santa_stash
