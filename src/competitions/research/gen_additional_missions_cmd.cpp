/*
 * Fills in the additional missions of one research mechanic, so that its name lines have mission
 * states and a rolled reward for each mission that lacks one. gen_additional_missions checks the
 * request, try_to_fill_missing_data walks the lines in their configured order, and reward_roller
 * draws with the command's state. A missing reward map is the signal to roll, since a launch that
 * flies a mission erases that mission's map. The rewards are only stored here; the budget launch
 * gives them out.
 */
#include "competitions/research/gen_additional_missions_cmd.h"

#include "competitions/research/additional_missions_manager.h"
#include "core/scriptable_commands.h"
#include "engine/commands/local_state.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "support/containers.h"

namespace city::competitions::research {
namespace {

constexpr std::string_view tag = "[gen_additional_missions_cmd] ";

// Returns a map with at least one mission or fails, so callers need no test for an empty line.
const name_map<additional_mission_config>& missions_of(const mechanic_config& mechanic, std::string_view line)
{
    if (mechanic.get_missions().empty())
        fail("{}missions_by_name_line is nil", tag);
    const name_line_missions* line_cfg = find_in(mechanic.get_missions(), line);
    if (!line_cfg)
        fail("{}name_line_cfg for '{}' is nil", tag, line);
    if (line_cfg->get_missions_by_name().empty())
        fail("{}missions_configs is nil", tag);
    return line_cfg->get_missions_by_name();
}

void init_missing_missions(line_entry& entry, const mechanic_config& mechanic, std::string_view line)
{
    for (const auto& [mission, config] : missions_of(mechanic, line))
        entry.missions[mission] = {0, false};
}

/// Rolls a reward for each mission of the line that has no reward map. With `update_index` a mission that gets one
/// has flown: it moves on to its next name.
class reward_roller {
public:
    // The roller keeps references only, so it must not outlive the command that made it.
    reward_roller(local_state& state, delegate_obj_info& services)
        : m_state(state), m_checks(services.get_objects_checks())
    {
    }

    void try_to_add_missions_rewards(
        line_entry& entry, std::string_view line, const mechanic_config& mechanic, bool update_index)
    {
        if (mechanic.get_missions_sort_order().empty())
            fail("{}missions_sort_order_by_name_line is nil", tag);
        const std::vector<std::string>* order = find_in(mechanic.get_missions_sort_order(), line);
        if (!order)
            fail("{}missions_sort_order for {} is nil", tag, line);
        for (const std::string& mission : *order) {
            // A reward that still waits is kept, so running the command again does not reroll it.
            if (entry.missions_rewards.contains(mission))
                continue;
            // The right side is evaluated first: if the roll fails, no empty map stays behind to
            // pass for a reward on the next run.
            entry.missions_rewards[mission] = roll(mechanic, line, mission);
            if (update_index)
                move_on(entry, mechanic, line, mission);
        }
    }

private:
    item_amounts roll(const mechanic_config& mechanic, std::string_view line, std::string_view mission)
    {
        const additional_mission_config* config = find_in(missions_of(mechanic, line), mission);
        if (!config)
            fail("{}mission_config for '{}' is nil", tag, mission);
        if (config->get_rewards_drops().empty())
            fail("{}reward_drops for '{}' is nil", tag, mission);
        const drop_rolls* rolls = find_in(config->get_rewards_drops(), "drop");
        if (!rolls)
            fail("{}rolls is nil", tag);
        const dropped_items drawn = m_checks.roll_drop_rolls(*rolls, m_checks.get_drop_check(m_state));
        if (drawn.empty())
            fail("{}reward_data is null", tag);
        item_amounts rewards;
        // Amounts are stored under the name that resolve_need_material returns, which may differ
        // from the one in the configured drop.
        for (const auto& [type_name, quantity] : drawn)
            rewards[m_state.get_game().resolve_need_material(type_name)] = quantity;
        return rewards;
    }

    static void move_on(
        line_entry& entry, const mechanic_config& mechanic, std::string_view line, std::string_view mission)
    {
        if (entry.missions.empty())
            init_missing_missions(entry, mechanic, line);
        mission_state& state = entry.missions[std::string(mission)];
        // A state with s at 4 becomes 5 with the flag set, while an empty state starts at 0 with
        // the flag clear.
        state = state.empty() ? mission_state{0, false} : mission_state{state.s.value_or(0) + 1, true};
    }

    local_state& m_state;
    objects_checks& m_checks;
};

// Returns false, after a log line, when the configuration or its line order is missing.
bool try_to_fill_missing_data(
    additional_missions_manager& manager, std::string_view mechanic_name, reward_roller& roller)
{
    mechanic_lines& lines = manager.mechanic_entries.write(std::string(mechanic_name));
    const mechanic_config* mechanic = manager.config ? manager.config->find_mechanic(mechanic_name) : nullptr;
    if (!mechanic || mechanic->get_name_lines_sort_order().empty()) {
        errlog("{}no configuration or name lines of {}", tag, mechanic_name);
        return false;
    }
    for (const std::string& line : mechanic->get_name_lines_sort_order()) {
        // Adds a blank entry for a line that the mechanic does not have yet.
        line_entry& entry = lines[line];
        if (entry.empty()) {
            init_missing_missions(entry, *mechanic, line);
            // The flag is false because these missions have not flown: rolling their first reward
            // must not advance them.
            roller.try_to_add_missions_rewards(entry, line, *mechanic, false);
            continue;
        }
        if (entry.missions.empty() ||
            std::ranges::any_of(entry.missions, [](const auto& mission) { return mission.second.empty(); }))
            init_missing_missions(entry, *mechanic, line);
        // The flag is worked out before any roll. While other rewards remain, a missing one means
        // that its mission flew, and the mission advances; when none remain, this counts as a
        // first fill and nothing advances.
        roller.try_to_add_missions_rewards(entry, line, *mechanic, !entry.missions_rewards.empty());
    }
    return true;
}

vorn_cmd_local_status gen_additional_missions(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    additional_missions_manager* manager = get_add_mission_manager();
    if (!manager)
        fail("{}additional_missions_manager is nil", tag);
    if (!manager->get_active_competition() || manager->active_mechanic.empty())
        fail("{}competition is not started", tag);
    const std::string mechanic = params.text("name");
    // The name must be a mechanic that the configuration knows; without a configuration the server fills the data.
    if (mechanic.empty() || (manager->config && !manager->config->find_mechanic(mechanic)))
        fail("{}param[mechanic_name] = {} not valid", tag, mechanic);
    if (!manager->needs_missions(mechanic))
        fail("{}the missions of {} are not asked for", tag, mechanic);

    // A refusal puts the entries back as they were: the journal keeps the mechanic that it fills.
    reward_roller roller(state, services);
    // The result is not used, so a missing configuration still leaves the command processed.
    try_to_fill_missing_data(*manager, mechanic, roller);
    return cmd_local_processed;
}

} // namespace

// The mechanic travels under the key "name", which the registered pattern and the handler both
// expect.
vorn_scriptable_command create_gen_additional_missions_cmd(std::string_view mechanic_name)
{
    return vorn_scriptable_command(
        std::string(gen_additional_missions_name), {{"name", mechanic_name}}, game().room_id);
}

void gen_additional_missions_init()
{
    // The pattern accepts any text, so the handler itself has to test the name against the
    // configuration.
    city_scriptable_commands().add_command(gen_additional_missions_name, "name=TEXT", gen_additional_missions);
}

} // namespace city::competitions::research
