/*
 * Holds the additional missions of research competitions, by mechanic and line, and keeps them in
 * step with the game state. Loading finds the running competition from the quests, reads its lines
 * from a server node or from the attribute saved earlier, and sends a generation command if
 * something is missing. The windows get their rows from the stored entries joined with the
 * configuration. A budget launch goes out as a command, whose success opens the result window and
 * whose confirmation asks for new missions where entries are incomplete. The active mechanic and
 * competition id are shared by all these paths and must be set before them.
 */
#include "competitions/research/additional_missions_manager.h"

#include "competitions/research/clover_utils.h"
#include "competitions/research/execute_budget_mission_cmd.h"
#include "competitions/research/gen_additional_missions_cmd.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/platform/checksums.h"
#include "engine/quests/quests_processor.h"
#include "engine/spaceport/chain_objects.h"
#include "engine/ui/dialog.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"

namespace city::competitions::research {
namespace {

constexpr std::string_view tag = "[additional_missions_scripting_manager] ";
// One name serves three uses: the handler's name, the node read from the state, and the country
// attribute in which store_game_state's text is kept. Changing it makes earlier saves unreadable.
constexpr std::string_view node_name = "additional_missions";

// A missing key and an empty value give the same answer, false.
template <class Value>
bool has_nonempty(const name_map<Value>& map, std::string_view key)
{
    const Value* value = find_in(map, key);
    return value && !value->empty();
}

} // namespace

// Unrecognised keys kept in `others` count as content too, so an entry that is not empty may still
// lack missions. The completeness check therefore tests the maps separately.
bool line_entry::empty() const
{
    return missions.empty() && missions_rewards.empty() && others.view().members().empty();
}

// Gives nothing when the text is no JSON or its root is no object. Keys other than the two known
// ones are kept in `others`, so that to_json can write them back. For example,
// {"missions":{"a":{"s":2,"c":true}},"x":1} gives one mission "a" with s = 2, no rewards, and "x"
// in `others`.
std::optional<line_entry> line_entry::parse(std::string_view text)
{
    const std::optional<json_value> document = json_value::parse(text);
    if (!document || !document->view().is_object())
        return std::nullopt;
    line_entry entry;
    for (const auto& [key, value] : document->view().members()) {
        if (key == "missions") {
            for (const auto& [mission, state] : value.members())
                entry.missions[std::string(mission)] = {state["s"].as_integer(), state["c"].as_bool()};
        } else if (key == "missions_rewards") {
            for (const auto& [mission, rewards] : value.members())
                entry.missions_rewards[std::string(mission)] = rewards.amounts();
        } else {
            entry.others.set(key, json_value(value));
        }
    }
    return entry;
}

json_value line_entry::to_json() const
{
    // Starts from the unrecognised keys and adds the two known ones, which are written even when
    // their maps are empty. An entry read without "missions_rewards" thus comes back with an empty
    // object there.
    json_value result = others;
    json_value states = json_value::object();
    for (const auto& [mission, state] : missions) {
        json_value record = json_value::object();
        record.set_present("s", state.s);
        record.set_present("c", state.c);
        states.set(mission, std::move(record));
    }
    json_value rewards = json_value::object();
    for (const auto& [mission, items] : missions_rewards) {
        json_value record = json_value::object();
        for (const auto& [type_name, quantity] : items)
            record.set(type_name, quantity);
        rewards.set(mission, std::move(record));
    }
    result.set("missions", std::move(states));
    result.set("missions_rewards", std::move(rewards));
    return result;
}

// The item that stands for a mission is the first one in the "drop" list whose roll is 0 and which
// comes alone in its roll. Rolls with several items, or with another roll value, are passed over.
// An empty string means that the mission has no such item.
std::string get_mission_item_name(const additional_mission_config& mission)
{
    const drop_rolls* rolls = find_in(mission.get_rewards_drops(), "drop");
    for (const vorn_drop_roll_info& roll : rolls ? *rolls : drop_rolls())
        if (roll.roll == 0 && roll.items.size() == 1)
            return roll.items.front().type_name;
    return "";
}

// Logs and returns null when the component is not there, so callers have to test the result.
additional_missions_manager* get_add_mission_manager()
{
    additional_missions_manager* manager = framework().find_component<additional_missions_manager>();
    if (!manager)
        errlog("[get_add_mission_manager] not can get additional_missions_manager");
    return manager;
}

void additional_missions_manager::clear_rewards()
{
    // Tested first, so that no outside change is landed when there is nothing to clear.
    if (*additional_missions_reward_info)
        framework().cmd_processor().land_outside(
            "the additional missions' launch result shown", [this] { additional_missions_reward_info.set({}); });
}

// The callbacks registered here capture `this`, so the manager must stay alive and in place for as
// long as the host may call them. The configuration may be null, which is why the methods test it
// before use.
additional_missions_manager::additional_missions_manager(engine& host) : config(get_additional_missions_config())
{
    host.plug_in<research_competition_service>(this);
    host.game_state().add_handler({
        .name = std::string(node_name),
        .reset_data = [this] { reset(); },
        .parse_game_state = [this](const state_node& state) { parse_game_state(state); },
        .save = [this](state_node& country) { country.set_attribute(node_name, store_game_state()); },
    });
    host.cmd_processor().add_confirmation_follow_up(execute_budget_mission_name, [this] { ask_for_flown_missions(); });
}

// The running competition.

std::optional<competition_record> additional_missions_manager::get_active_competition() const
{
    if (!config)
        return std::nullopt;
    // The class has room for one active mechanic. With two running at once the answer is therefore
    // none, and both callers then clear the competition data as if nothing ran.
    std::optional<competition_record> found;
    for (const auto& [name, mechanic] : config->get_mechanics()) {
        if (!is_competitions_quest_active(mechanic.competition_id))
            continue;
        if (found) {
            errlog("{}competitions of {} and {} run at once", tag, found->active_mechanic, name);
            return std::nullopt;
        }
        found = competition_record{name, mechanic.competition_id};
    }
    return found;
}

// Stricter than get_active_competition: the quest must be running and must also have time left. A
// quest past its end date but not yet completed is still found there, yet fails here.
bool additional_missions_manager::is_mechanics_competition_active(std::string_view mechanic) const
{
    const mechanic_config* found = config ? config->find_mechanic(mechanic) : nullptr;
    return found && get_competition_remaining_time(found->competition_id) > 0;
}

// Zero for a quest that is not running, and negative once the end date has passed while the quest
// is still open: an end at 1000 with the server at 1010 gives -10. Compare with > 0 rather than !=
// 0. The quest lookup needs no null test, because the activity check has already found it.
std::int64_t additional_missions_manager::get_competition_remaining_time(vorn_quest_id competition_id) const
{
    return is_competitions_quest_active(competition_id)
        ? quests_processor().get_quest_by(competition_id)->end_date_time - game().get_server_time_sec()
        : 0;
}

bool additional_missions_manager::is_competitions_quest_active(vorn_quest_id competition_id) const
{
    const vorn_quest* quest = quests_processor().get_quest_by(competition_id);
    return quest && quest->started && !quest->completed;
}

bool additional_missions_manager::needs_missions(std::string_view mechanic) const
{
    // The test for an empty name matters: with no competition active_mechanic is empty as well, so
    // the two would match, and the missing entries would read as a need for missions.
    return !mechanic.empty() && mechanic == active_mechanic && !is_mechanics_model_data_completeness(mechanic);
}

// Complete means that each configured line has an entry with missions and rewards, that each
// configured mission has its state, and that each mission in the sort order has a non-empty
// reward. The first gap ends the check. If a line lists missions "a" and "b" and only "a" has a
// reward, the whole mechanic is incomplete.
bool additional_missions_manager::is_mechanics_model_data_completeness(std::string_view mechanic) const
{
    const mechanic_lines* lines = mechanic_entries.find(mechanic);
    const mechanic_config* mechanic_cfg = config ? config->find_mechanic(mechanic) : nullptr;
    if (!lines || lines->empty() || !mechanic_cfg)
        return false;
    for (const std::string& line : mechanic_cfg->get_name_lines_sort_order()) {
        const line_entry* entry = find_in(*lines, line);
        if (!entry || entry->empty() || entry->missions.empty() || entry->missions_rewards.empty())
            return false;
        if (const name_line_missions* line_cfg = find_in(mechanic_cfg->get_missions(), line))
            for (const auto& [mission, mission_cfg] : line_cfg->get_missions_by_name()) {
                // What is tested for `s` is its presence, not its value: a mission with s = 0
                // passes.
                const mission_state* state = find_in(entry->missions, mission);
                if (!state || !state->s || !state->c)
                    return false;
            }
        // A line without configured missions passes the step above, but one without a sort order
        // makes the mechanic incomplete.
        const std::vector<std::string>* order = find_in(mechanic_cfg->get_missions_sort_order(), line);
        if (!order)
            return false;
        for (const std::string& mission : *order)
            if (!has_nonempty(entry->missions_rewards, mission))
                return false;
    }
    return true;
}

bool additional_missions_manager::is_clover_active() const
{
    return clover_utils::is_activated(active_mechanic);
}

// No record leaves the current values as they are. Dropping them is left to
// clear_competition_data.
void additional_missions_manager::init_competition_data(const std::optional<competition_record>& record)
{
    if (!record)
        return;
    active_mechanic = record->active_mechanic;
    active_competition_id = record->active_competition_id;
}

void additional_missions_manager::clear_competition_data()
{
    active_competition_id = -1;
    // Must come before active_mechanic is cleared, as that name is the key. Entries of other
    // mechanics stay.
    mechanic_entries.erase(active_mechanic);
    active_mechanic.clear();
}

void additional_missions_manager::check_competition_data_and_try_to_fill_it(bool refresh)
{
    // With `refresh` the running competition is looked up anew. Without it the caller must have
    // set the active mechanic just before, as parse_game_state does.
    if (refresh) {
        const std::optional<competition_record> record = get_active_competition();
        if (!record) {
            // A window asks: the lines of a cup that has ended go as a change from outside a command.
            framework().cmd_processor().land_outside(
                "the additional missions of an ended cup", [this] { clear_competition_data(); });
            return conlog("{}no research competition runs", tag);
        }
        init_competition_data(record);
    }
    // Missing data alone is not enough: once the competition's time is up, no command is sent even
    // if entries are incomplete.
    if (!needs_missions(active_mechanic) || !is_mechanics_competition_active(active_mechanic))
        return;
    conlog("{}the additional missions of {} are incomplete", tag, active_mechanic);
    send_gen_additional_missions(active_mechanic);
}

// The game state.

void additional_missions_manager::parse_game_state(const state_node& state)
{
    // The answer comes from the quest processor, so the quests must be loaded before this handler
    // runs. Otherwise the competition looks absent, and its node is skipped.
    const std::optional<competition_record> record = get_active_competition();
    if (!record) {
        clear_competition_data();
        return conlog("{}no research competition runs, the node is not read", tag);
    }
    init_competition_data(record);
    // A node with children wins over the saved attribute. The attribute is read when the node is
    // missing or has no children.
    if (const state_node* node = state.find(node_name); node && !node->get_childs_vector().empty()) {
        read_node(*node);
    } else if (const state_node* country = state.get_country_node();
               country && !country->get_attribute(node_name).empty()) {
        // What this game stored itself: the saved form of every mechanic.
        const std::optional<json_value> saved = json_value::parse(country->get_attribute(node_name));
        // Text that does not parse gives an empty range, so nothing is read and the completeness
        // check below decides what to ask for. Each line is dumped back to text because
        // line_entry::parse takes text. A line that fails to parse is left out, and the others are
        // still read.
        for (const auto& [mechanic, lines] : saved ? saved->view().members() : decltype(saved->view().members())()) {
            mechanic_lines& entries = mechanic_entries.write(std::string(mechanic));
            for (const auto& [line, text] : lines.members())
                if (std::optional<line_entry> entry = line_entry::parse(text.dump()))
                    entries[std::string(line)] = std::move(*entry);
        }
    } else {
        conlog("{}the game state has no node \"{}\"", tag, node_name);
    }
    check_competition_data_and_try_to_fill_it(false);
}

void additional_missions_manager::read_node(const state_node& node)
{
    for (const state_node& mechanic_node : node.get_childs_vector()) {
        mechanic_lines& entries = mechanic_entries.write(mechanic_node.get_name());
        const mechanic_config* mechanic = config ? config->find_mechanic(mechanic_node.get_name()) : nullptr;
        // The configuration decides which lines are read: a mechanic that it does not know yields
        // an empty list, and lines that it does not name are ignored.
        for (const std::string& line : mechanic ? mechanic->get_name_lines_sort_order() : std::vector<std::string>()) {
            const state_node* line_node = mechanic_node.find(line);
            // A line may come as a child node with text or as an attribute of the mechanic's node.
            // The child is preferred.
            const std::string text = line_node ? line_node->text() : mechanic_node.get_attribute(line);
            if (text.empty()) {
                conlog("{}no additional missions of {} in line {}", tag, mechanic_node.get_name(), line);
                continue;
            }
            std::optional<line_entry> entry = line_entry::parse(text);
            // Unlike an empty line, which is skipped, one that does not parse ends the whole
            // reading. Lines stored up to then are kept, and those after it, of this mechanic and
            // the following ones, are not read.
            if (!entry)
                return errlog("{}the additional missions of {} in line {} are no JSON: {}", tag,
                    mechanic_node.get_name(), line, text);
            entries[line] = std::move(*entry);
        }
    }
}

std::string additional_missions_manager::store_game_state() const
{
    // With no active mechanic the attribute is saved empty, which parse_game_state takes as
    // nothing saved. Otherwise all held mechanics are written, nested as mechanic, line, entry.
    if (active_mechanic.empty())
        return "";
    json_value saved = json_value::object();
    for (const auto& [mechanic, lines] : mechanic_entries) {
        json_value record = json_value::object();
        for (const auto& [line, entry] : lines)
            record.set(line, entry.to_json());
        saved.set(mechanic, std::move(record));
    }
    return saved.dump();
}

void additional_missions_manager::reset()
{
    mechanic_entries.clear();
    clear_competition_data();
}

// What the windows show.

const mechanic_config* additional_missions_manager::active_mechanic_config() const
{
    // Requires stored entries as well as a configuration. A non-null result therefore promises
    // that mechanic_entries holds the active mechanic, and get_missions_info_for_name_line
    // dereferences the lookup on that ground.
    if (!has_nonempty(mechanic_entries.all(), active_mechanic) || !config)
        return nullptr;
    return config->find_mechanic(active_mechanic);
}

const name_map<std::vector<name_line_model>>& additional_missions_manager::get_models_info_by_name_line() const
{
    // Static because the function returns a reference, which has to outlive the call when there is
    // no mechanic.
    static const name_map<std::vector<name_line_model>> none;
    const mechanic_config* mechanic = active_mechanic_config();
    return mechanic ? mechanic->get_models_lines() : none;
}

std::vector<name_line_info> additional_missions_manager::get_missions_info_by_name_line() const
{
    const mechanic_config* mechanic = active_mechanic_config();
    if (!mechanic || mechanic->get_name_lines_sort_order().empty()) {
        conlog("{}no mission information of {}", tag, active_mechanic);
        return {};
    }
    std::vector<name_line_info> lines;
    for (const std::string& line : mechanic->get_name_lines_sort_order()) {
        name_line_missions_info data = get_missions_info_for_name_line(line);
        if (data.empty())
            conlog("{}no mission information of {} in line {}", tag, active_mechanic, line);
        // A line without data is still added, with empty information, so the result has one
        // element per configured line, in the configured order.
        lines.push_back({line, std::move(data)});
    }
    return lines;
}

// Joins the stored states and rewards with the configured budgets, looks and shares. The line is
// given whole or not at all: one mission with a look but without its state or reward empties the
// result. A mission whose item has no look is still listed, without name, icon or reward.
name_line_missions_info additional_missions_manager::get_missions_info_for_name_line(std::string_view name_line) const
{
    const mechanic_config* mechanic = active_mechanic_config();
    const line_entry* entry = mechanic ? find_in(*mechanic_entries.find(active_mechanic), name_line) : nullptr;
    const name_line_budgets* budgets = mechanic ? find_in(mechanic->get_budgets(), name_line) : nullptr;
    if (!entry || !budgets) {
        conlog("{}no budgets or entries of {} in line {}", tag, active_mechanic, name_line);
        return {};
    }

    name_line_missions_info info;
    // Keeps the configured order of the models that have budgets here, and the probabilities of
    // each mission follow it.
    std::vector<std::string> models;
    for (const std::string& model : mechanic->get_models_sort_order())
        if (const auto* list = find_in(budgets->get_budgets_by_model_map(), model)) {
            info.budgets[model] = *list;
            models.push_back(model);
        }

    const std::vector<std::string>* order = find_in(mechanic->get_missions_sort_order(), name_line);
    const name_line_missions* line_cfg = find_in(mechanic->get_missions(), name_line);
    if (!order)
        return {};
    for (const std::string& mission : *order) {
        mission_values values{.mission = mission};
        const additional_mission_config* mission_cfg =
            line_cfg ? find_in(line_cfg->get_missions_by_name(), mission) : nullptr;
        const std::string item = mission_cfg ? get_mission_item_name(*mission_cfg) : "";
        const object_info* item_info = item.empty() ? nullptr : find_info(item);
        if (item_info && item_info->facet<mission_item_look>().has_look()) {
            const mission_item_look& look = item_info->facet<mission_item_look>();
            const mission_state* state = find_in(entry->missions, mission);
            const item_amounts* rewards = find_in(entry->missions_rewards, mission);
            if (!state || !state->s || look.get_icons().empty() || look.get_names().empty() || !rewards ||
                rewards->empty())
                return {};
            // Icon and name are picked with the same index and mission, hence the same seed and
            // the same draws. If both lists are equally long, an icon and a name at the same
            // position in the configuration are picked together, so the two lists must be kept
            // parallel.
            values.icon_name = get_next_name_for_gui(*state->s, look.get_icons(), mission);
            values.mission_name = get_next_name_for_gui(*state->s, look.get_names(), mission);
            // Of several rewards beside the mission item, the first in key order is shown.
            for (const auto& [type_name, quantity] : *rewards)
                if (type_name != item && !values.reward)
                    values.reward = mission_reward{type_name, quantity};
        } else {
            conlog("{}the mission {} has no item with names and icons", tag, mission);
        }
        for (const std::string& model : models) {
            const model_mission_shares* shares = find_in(mechanic->get_additional_missions(), model);
            // Gaps in the configured shares go to fail(), whereas gaps in the stored entries above
            // give an empty line.
            if (!shares || shares->get_configured_probs_for_model().empty())
                fail("{}prob_map_by_bonus_cfg is nil for {}, model_name = {}", tag, active_mechanic, model);
            model_probabilities probabilities{.model_name = model};
            for (const auto& [mode, table] : shares->get_configured_probs_for_model()) {
                const double* share = find_in(table, mission);
                if (!share)
                    fail("{}the shares of {} in mode {} have no mission {}", tag, model, mode, mission);
                probabilities.prob_by_mode[mode] = *share;
            }
            values.all_probabilities.push_back(std::move(probabilities));
        }
        info.missions_vals.push_back(std::move(values));
    }
    return info;
}

// Picks a name from an order that looks random but is the same on each call for one player and
// mission. The seed comes from the user id and the mission, each name draws a number from it in
// turn, and the map sorts the names by their numbers. The index then steps through that order, so
// a changed index gives another name while the pool is full.
std::string additional_missions_manager::get_next_name_for_gui(
    std::int64_t index, const std::vector<std::string>& names, std::string_view mission) const
{
    if (names.empty())
        return "";
    // The checksum is hexadecimal text, hence base 16. It is read as a 64-bit number because a
    // 32-bit checksum may exceed a signed 32-bit integer.
    std::int64_t seed = std::stoll(crc32sum(game().user_id + std::string(mission)), nullptr, 16);
    std::map<std::int64_t, const std::string*> pool;
    for (const std::string& name : names) {
        seed = neighborhood_utils::culc_seed(seed);
        // Equal draws share one key, and the later name replaces the earlier one, so the pool can
        // hold fewer entries than there are names.
        pool[neighborhood_utils::culc_rund_number(seed)] = &name;
    }
    const auto length = static_cast<std::int64_t>(names.size());
    // Brings any index into 0 to length - 1, negative ones included, since % keeps the sign in
    // C++. With three names, 7 gives 1, and -1 gives -1 + 3 = 2.
    const std::int64_t position = ((index % length) + length) % length;
    // A seed that reaches the step's fixed point leaves a shorter pool: beyond its end stands its last element.
    if (position >= static_cast<std::int64_t>(pool.size()))
        return *pool.rbegin()->second;
    return *std::next(pool.begin(), position)->second;
}

// Commands.

void additional_missions_manager::send_gen_additional_missions(std::string_view mechanic) const
{
    schedule(
        create_gen_additional_missions_cmd(mechanic), [] { conlog("{}gen_additional_missions completed", tag); },
        [] { errlog("{}gen_additional_missions failed", tag); });
}

void additional_missions_manager::send_execute_budget_mission(
    object_id item_id, std::string_view klass, int budget_index)
{
    // The callbacks carry the item's id rather than a pointer, because the object may be gone when
    // the command completes. It is looked up again then.
    schedule(
        create_execute_budget_mission_cmd(item_id, klass, budget_index),
        [this, item_id] { on_budget_launch_complete(item_id); },
        [this] {
            errlog("{}execute_budget_mission failed", tag);
            clear_rewards();
        });
}

void additional_missions_manager::on_budget_launch_complete(object_id item_id)
{
    if (game_object* object = find_object(item_id)) {
        if (auto* pad = dynamic_cast<city_launch_pad_base*>(&object->scripting_object())) {
            if (callback follow_up = pad->get_action_succes_callback(action_fake_put))
                follow_up();
            pad->prepare_rocket();
            auto [prepare_start_rocket, start_rocket] = pad->get_rocket_start_functions();
            // The reward information is read here, before clear_rewards empties it below. The two
            // rocket functions are moved into the parameters, so they are not to be used after
            // this.
            competition_mission_complete_params params{
                .type_name = pad->get_type_name(),
                .rewards = pad->get_launch_rewards(),
                .contract_name = pad->get_contract_type_name(),
                .mechanics_name = pad->get_mechanics_type(),
                .add_reward_info = *additional_missions_reward_info,
                .prepare_start_rocket = std::move(prepare_start_rocket),
                .start_rocket = std::move(start_rocket),
            };
            // The window's module is looked up before use. Without it the launch is logged as an
            // error, and the reward information is cleared in either case.
            if (framework().modules().has(dialog::kind, competition_mission_complete_dlg_name))
                show_dialog(competition_mission_complete_dlg_name, std::move(params));
            else
                errlog("{}launch {} without {}", tag, params.contract_name, competition_mission_complete_dlg_name);
            clear_rewards();
        }
    }
    // Every confirmed launch asks for the flown mission's new reward (`ask_for_flown_missions`), which comes next.
    if (!needs_missions(active_mechanic))
        errlog("{}no mission was flown, nothing to generate", tag);
}

void additional_missions_manager::ask_for_flown_missions()
{
    // Runs after each confirmed launch command. It checks completeness but not the time left,
    // unlike check_competition_data_and_try_to_fill_it.
    if (needs_missions(active_mechanic))
        send_gen_additional_missions(active_mechanic);
}

} // namespace city::competitions::research
