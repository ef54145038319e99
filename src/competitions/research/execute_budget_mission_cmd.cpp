/*
 * Runs a budget launch in one command. find_plan resolves the pad, its contract and the budgets
 * for the vehicle's model, then execute_budget_mission checks the price, runs the ordinary put and
 * adds what the budget brings. multipliers, points_and_payment and fly_additional_mission run in
 * that order and fill one launch_reward_info, which goes to the manager only after both rolls have
 * been applied. Problems end in fail, and the code after such a check relies on it not returning.
 * The command processor counts the selectable budgets through find_plan too, so both judge an
 * index against the same list.
 */
#include "competitions/research/execute_budget_mission_cmd.h"

#include "competitions/research/additional_missions_manager.h"
#include "core/scriptable_commands.h"
#include "engine/boosters/production_chain.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scriptable_game_object.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions::research {
namespace {

constexpr std::string_view tag = "[execute_budget_mission_cmd] ";

// The two views point into the vehicle's configuration, so whatever may outlive that must copy
// them, as the launch record does.
struct launch_terms {
    game_object* pad = nullptr;
    const object_info* contract = nullptr;
    /// Of the vehicle's configuration.
    std::string_view name_line;
    std::string_view model;
};

// Resolves the pad, the contract and the vehicle's names, or fails. On return both pointers are
// set and both views are non-empty.
launch_terms find_launch(const command_params& params)
{
    launch_terms terms;
    // Needed only for the failure message; the pad itself is found from the parameters.
    const std::string item_id = params.text("item_id");
    terms.pad = &require_object(params);
    // The pad's first contract whose vehicle waits in the storage. The standard launch launches "klass", which must
    // be that contract: its points and missions are the ones given.
    for (const std::string& name : terms.pad->info().contracts) {
        const object_info* contract = find_info(name);
        // A contract name without info counts as having no vehicle, so the loop passes over it
        // instead of failing.
        const std::string& vehicle = contract ? contract->facet<chain_contract>().launch_rocket : "";
        if (!vehicle.empty() && game().get_barn_items_count_by_type_name(vehicle) > 0) {
            terms.contract = contract;
            break;
        }
    }
    if (!terms.contract)
        fail("{}contract not found for {}", tag, item_id);
    if (params.text("klass") != terms.contract->type_name)
        fail("{}klass {} is not the contract to launch: {}", tag, params.text("klass"), terms.contract->type_name);
    const std::string& vehicle = terms.contract->facet<chain_contract>().launch_rocket;
    const object_info* vehicle_info = find_info(vehicle);
    if (!vehicle_info)
        fail("{}object info is nil for: {}", tag, vehicle);
    // The name line is the vehicle's model_group. Together with the model it keys the budgets;
    // alone it keys the mission order and the saved line entry.
    terms.name_line = vehicle_info->facet<chain_rocket_info>().model_group;
    terms.model = vehicle_info->facet<chain_rocket_info>().model;
    if (terms.name_line.empty())
        fail("{}name_line is nil for: {}", tag, vehicle);
    if (terms.model.empty())
        fail("{}model_name is nil for: {}", tag, vehicle);
    return terms;
}

/// The budgets that the launch's vehicle model may fly with, in the order of the launch window's budget buttons.
const std::vector<mission_budget>& find_budgets(const mechanic_config& mechanic, const launch_terms& terms)
{
    // The lookup goes down from mechanic to name line to model, and each gap has its own message,
    // which tells at what level the configuration is incomplete.
    const std::string& name = mechanic.name;
    if (mechanic.get_budgets().empty())
        fail("{}budgets_section is nil for {}", tag, name);
    const name_line_budgets* line = find_in(mechanic.get_budgets(), terms.name_line);
    if (!line)
        fail("{}budgets_by_model_cfg is nil for {}, name line = {}", tag, name, terms.name_line);
    if (line->get_budgets_by_model_map().empty())
        fail("{}map_of_budgets_cfg is nil for {}, name line = {}", tag, name, terms.name_line);
    const std::vector<mission_budget>* list = find_in(line->get_budgets_by_model_map(), terms.model);
    if (!list)
        fail("{}budgets_cfg_list is nil for {}, name line = {}, model_name = {}", tag, name, terms.name_line,
            terms.model);
    // This is a reference into the mechanic's configuration, not a copy, so find_plan can keep its
    // address.
    return *list;
}

/// The launch window sends the player to the shop where these refuse.
void check_affordable(const item_amounts& cost)
{
    for (const auto& [currency, price] : cost) {
        // A balance equal to the price passes: 500 coins cover a price of 500, 499 do not.
        if (currency == "coins" && game().coins < price)
            fail_as(refusal_kind::money_short, "{}not enougth coins for budget", tag);
        if (currency == "gold" && game().gold < price)
            fail_as(refusal_kind::money_short, "{}not enougth gold for budget", tag);
        // Another currency is only logged and does not stop the launch at this point; its price
        // still goes into the roll that points_and_payment builds.
        if (currency != "coins" && currency != "gold")
            conlog("{}the budget's currency {} is not tested", tag, currency);
    }
}

// The shares are keyed by the model alone, without the name line that the budgets need.
const mission_shares& find_shares(const mechanic_config& mechanic, std::string_view model, bool is_clover_active)
{
    if (mechanic.get_additional_missions().empty())
        fail("{}probs_by_model is nil for {}", tag, mechanic.name);
    const model_mission_shares* by_model = find_in(mechanic.get_additional_missions(), model);
    if (!by_model)
        fail("{}probs_by_model is nil for {}, model_name = {}", tag, mechanic.name, model);
    if (by_model->get_configured_probs_for_model().empty())
        fail("{}prob_map_by_bonus_cfg is nil for {}, model_name = {}", tag, mechanic.name, model);
    // The clover switches the whole table. There is no fallback from one set to the other, so a
    // model without the set for the current state fails the launch.
    const mission_shares* shares =
        find_in(by_model->get_configured_probs_for_model(), is_clover_active ? "with_bonus" : "default");
    if (!shares || shares->empty())
        fail("{}all_probabilities is empty for {}, model_name = {}", tag, mechanic.name, model);
    return *shares;
}

/// Modifier name to the multiplier of the launch's points: the clover's draw, then the budget's map.
name_map<double> multipliers(const mechanic_config& mechanic, const mission_budget& budget, bool is_clover_active,
    launch_reward_info& record, local_state& state, objects_checks& checks)
{
    name_map<double> result;
    if (is_clover_active) {
        const clover_bonus_points* bonus = mechanic.bonus_point();
        if (!bonus)
            fail("{}the clover of {} has no bonus_point", tag, mechanic.name);
        const dropped_items drawn = checks.roll_drop_rolls(bonus->get_rolls(), checks.get_drop_check(state));
        if (drawn.empty())
            fail("{}bonus_points_rewards is null", tag);
        // Only the first drawn item counts. Its quantity is divided in floating point, so a draw
        // of 15 with a divider of 10 gives 1.5.
        const double multiplier = static_cast<double>(drawn.front().second) / bonus->divider;
        result[drawn.front().first] = multiplier;
        record.clover_points_multiply = multiplier;
    }
    for (const auto& [modifier, multiplier] : budget.get_drop_modifier()) {
        record.budget_points_multiply = multiplier;
        // Where the clover and the budget name the same modifier, their factors combine: 1.5 from
        // the clover and 2 from the budget give 3. A modifier that only the budget names enters as
        // it stands.
        const auto [entry, is_new] = result.try_emplace(modifier, multiplier);
        if (!is_new)
            entry->second *= multiplier;
    }
    return result;
}

/// The launch's competition points, multiplied, and the budget's price, as one roll.
vorn_drop_roll_info points_and_payment(const object_info& contract, const name_map<double>& multiplier_map,
    const mission_budget& budget, launch_reward_info& record, objects_checks& checks)
{
    // The contract's rolls are only previewed here. What the caller applies is the new roll built
    // below, in which the points are already multiplied.
    const drop_rolls& rolls = contract.get_drop_action_rolls("additional_mission");
    if (rolls.empty())
        fail("{}get_drop_action_rolls for additional_mission is nil", tag);
    // Quantities are added up by type, since several rolls may yield the same item.
    item_amounts drawn;
    for (const auto& [type_name, quantity] : checks.preview_drop_rolls(rolls))
        drawn[type_name] += quantity;
    if (drawn.empty())
        fail("{}reward_data is nil", tag);

    vorn_drop_roll_info given{rolls.front().get_roll(), {}};
    for (const auto& [type_name, quantity] : drawn) {
        // Items are drawn from all the rolls but looked up in the first, so the configuration must
        // list each point item there.
        const vorn_reward_item* item = rolls.front().get_item(type_name);
        if (!item)
            fail("{}the point item {} is not in the first additional_mission roll", tag, type_name);
        // An item whose modifier has no multiplier is left out of both the roll and the record.
        const double* multiplier = find_in(multiplier_map, item->get_drop_modifier());
        if (!multiplier)
            continue;
        // Fractions round up in the player's favour: 7 points times 1.25 is 8.75 and gives 9.
        const auto points = static_cast<amount>(std::ceil(*multiplier * static_cast<double>(quantity)));
        given.items.emplace_back(type_name, points);
        // The base map is created with the first multiplied item and holds the quantities before
        // multiplication.
        if (!record.competition_points_base)
            record.competition_points_base.emplace();
        (*record.competition_points_base)[type_name] = quantity;
    }
    // The price goes in as a negative quantity, 300 coins as -300, so that one call applies or
    // refuses points and payment together.
    for (const auto& [currency, price] : budget.get_cost())
        given.items.emplace_back(currency, -price);
    return given;
}

/// Draws whether an additional mission is flown, and which; gives its reward and removes its reward map.
void fly_additional_mission(const mechanic_config& mechanic, const launch_terms& terms, const mission_budget& budget,
    const mission_shares& shares, line_entry* entry, launch_reward_info& record, local_state& state,
    objects_checks& checks, const std::string& index)
{
    const double probability = budget.get_mission_probability();
    // The probability is a percentage and must be above zero, because the size of the roll below
    // is divided by it.
    if (probability <= 0)
        fail("{}mission_probability less or equal zero for {}, name line = {}, model_name = {}, budget_index = {}", tag,
            mechanic.name, terms.name_line, terms.model, index);
    // The entry comes from a lookup that may find nothing, and the caller passes the null on to be
    // refused here.
    if (!entry || entry->missions_rewards.empty())
        fail("{}missions_rewards_entry is empty for {}, name_line = {}", tag, mechanic.name, terms.name_line);
    if (mechanic.get_missions_sort_order().empty())
        fail("{}missions_sort_order_by_name_line is nil", tag);
    const std::vector<std::string>* order = find_in(mechanic.get_missions_sort_order(), terms.name_line);
    if (!order)
        fail("{}missions_sort_order for {} is nil", tag, terms.name_line);

    // The size of the roll sets the chance that a mission flies at all. A probability of 50 gives
    // 100 / 0.5 = 200, so shares that add up to 100 cover half of the roll; a probability of 100
    // leaves no gap.
    drop_rolls rolls(1, {std::floor(100 / (probability / 100)), {}});
    vorn_drop_roll_info& roll = rolls.front();
    std::int64_t bound = 0;
    // Missions take adjoining windows in sort order. Shares of 30 and 20 become 1 to 30 and 31 to
    // 50, and what lies above the last window belongs to no mission.
    for (const std::string& mission : *order) {
        const double* share = find_in(shares, mission);
        if (!share)
            fail("{}the mission {} has no share for {}", tag, mission, terms.model);
        // The fraction of a share is cut off: 12.7 counts as 12.
        const auto width = static_cast<std::int64_t>(*share);
        // A width of zero would put the minimum above the maximum. A mission without a reward map
        // adds no items, yet the bound still moves past its window, so its share becomes a miss
        // instead of passing to the others.
        if (width > 0)
            if (const item_amounts* rewards = find_in(entry->missions_rewards, mission))
                for (const auto& [type_name, quantity] : *rewards)
                    roll.items.emplace_back(type_name, quantity).set_min_value(bound + 1).set_max_value(bound + width);
        bound += width;
    }

    // Added up by type, the draw has the same shape as a mission's reward map and can be compared
    // with it.
    item_amounts drawn;
    for (const auto& [type_name, quantity] : checks.preview_drop_rolls(rolls))
        drawn[type_name] += quantity;
    // Of two missions with equal rewards, the first in display order counts as flown.
    const auto flown = std::ranges::find_if(*order, [&](const std::string& mission) {
        const item_amounts* rewards = find_in(entry->missions_rewards, mission);
        // An empty draw matches no mission, which is how a launch without an additional mission is
        // recognised.
        return !drawn.empty() && rewards && *rewards == drawn;
    });
    if (flown != order->end()) {
        const mission_state* mission_state = find_in(entry->missions, *flown);
        // A mission without a saved state, or with a state that lacks s, is recorded with 0.
        record.missions_reward_info = {*flown, drawn, mission_state ? mission_state->s.value_or(0) : 0};
    }
    // The recorded mission comes from the preview and the reward from this call, so both must work
    // on the same unchanged rolls.
    if (!checks.apply_drop_rolls(rolls, checks.get_drop_check(state)))
        fail("{}the additional mission's reward cannot be given", tag);
    // The gap that the erased map leaves matters later: gen_additional_missions rolls a new reward
    // for a mission without a map.
    if (flown != order->end()) {
        // The drawn map is the flown mission's reward map.
        entry->missions_rewards.erase(*flown);
    }
}

/// What a launch with a budget launches and with which mechanic's budgets; refuses one that cannot be launched.
struct launch_plan {
    launch_terms terms;
    // These pointers are null only while find_plan is at work; a plan that it returns has all
    // three set.
    additional_missions_manager* manager = nullptr;
    const mechanic_config* mechanic = nullptr;
    const std::vector<mission_budget>* budgets = nullptr;
};

// This must stay free of changes to the game, since it also runs when the command processor merely
// asks how many budgets there are.
launch_plan find_plan(const command_params& params)
{
    launch_plan plan{find_launch(params)};
    additional_missions_manager* manager = get_add_mission_manager();
    if (!manager)
        fail("{}additional_missions_manager is nil", tag);
    if (!manager->get_active_competition() || manager->active_mechanic.empty())
        fail("{}competition is not started", tag);
    const std::string& mechanic_name = manager->active_mechanic;
    if (!manager->is_mechanics_model_data_completeness(mechanic_name))
        fail("{}mechanics_model_data is not completeness for {}", tag, mechanic_name);
    if (!manager->config)
        fail("{}'additional_missions_config' is nil", tag);
    if (manager->config->get_mechanics().empty())
        fail("{}'mechanic_configs' is nil", tag);
    const mechanic_config* mechanic = manager->config->find_mechanic(mechanic_name);
    if (!mechanic)
        fail("{}'mechanics_config' for {} is nil", tag, mechanic_name);
    plan.manager = manager;
    plan.mechanic = mechanic;
    plan.budgets = &find_budgets(*mechanic, plan.terms);
    return plan;
}

// The plan, the index, the price and the shares are settled before the put, so a failure in any of
// them comes before the launch.
vorn_cmd_local_status execute_budget_mission(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const launch_plan plan = find_plan(params);
    const launch_terms& terms = plan.terms;
    additional_missions_manager* manager = plan.manager;
    const mechanic_config* mechanic = plan.mechanic;
    // A copy, so that the record and the saved entries use the name that the plan was made with.
    const std::string mechanic_name = manager->active_mechanic;

    // "budget_index=N:launch_budget" has named one of the list before the rules run.
    const std::string index = params.text("budget_index");
    // With three budgets, 0 to 2 are valid. An index that does not fit the list throws here
    // instead of reading past its end.
    const mission_budget& budget = plan.budgets->at(index_into(index, plan.budgets->size()).value());
    check_affordable(budget.get_cost());
    // Read once, before the put, so that the mission shares and the points multiplier follow the
    // same clover state.
    const bool is_clover_active = manager->is_clover_active();
    const mission_shares& shares = find_shares(*mechanic, terms.model, is_clover_active);

    // The standard launch, as the pad runs it for a put.
    command_params put = params;
    // Only the copy becomes a put; the parameters passed in keep their own command.
    put.set("command", "put");
    if (!terms.pad->scripting_object().local_proc_put(put, state, services))
        fail("{}the launch pad refuses the launch", tag);
    state.update_modify_flag(vorn_country_update_flag_field);
    objects_checks& checks = services.get_objects_checks();

    // The name line and model are turned from views into strings because the record stays with the
    // manager after the command.
    launch_reward_info record{mechanic_name, std::string(terms.name_line), std::string(terms.model)};
    // This has to precede points_and_payment, which leaves out items whose modifier is not in the
    // map.
    const name_map<double> multiplier_map = multipliers(*mechanic, budget, is_clover_active, record, state, checks);
    drop_rolls given;
    given.push_back(points_and_payment(*terms.contract, multiplier_map, budget, record, checks));
    vrblog("commands", "{}gives {}", tag, checks.preview_drop_rolls(given).size());
    if (!checks.apply_drop_rolls(given, checks.get_drop_check(state)))
        fail("{}the points or the price cannot be given", tag);

    // The mechanic's lines are kept as the launch first changes them: a refusal puts them back.
    line_entry* entry = find_in(manager->mechanic_entries.write(mechanic_name), terms.name_line);
    fly_additional_mission(*mechanic, terms, budget, shares, entry, record, state, checks, index);
    // The window that shows the launch's result must not show one that the server has refused.
    manager->additional_missions_reward_info.set(std::move(record));
    return cmd_local_processed;
}

} // namespace

// The keys must match the pattern registered in execute_budget_mission_init, and klass must name
// the contract that find_launch will pick.
vorn_scriptable_command create_execute_budget_mission_cmd(object_id item_id, std::string_view klass, int budget_index)
{
    return vorn_scriptable_command(std::string(execute_budget_mission_name),
        {{"item_id", item_id}, {"klass", klass}, {"budget_index", budget_index}}, game().room_id);
}

void execute_budget_mission_init()
{
    // The allowed range depends on the pad and contract in the same command, so it is worked out
    // from the parameters. A launch that cannot be planned fails here with find_plan's own
    // message.
    framework().cmd_processor().add_key_kind("launch_budget",
        index_kind("a budget of the launch's vehicle model",
            [](const command_params& params) { return find_plan(params).budgets->size(); }));
    city_scriptable_commands().add_command(execute_budget_mission_name,
        "item_id=ID:room_object klass=TYPE budget_index=N:launch_budget", execute_budget_mission);
}

} // namespace city::competitions::research
