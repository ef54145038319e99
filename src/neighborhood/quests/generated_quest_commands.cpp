// The clan quest commands: builders, rules that check first and change afterwards, and the completion checker.

#include "neighborhood/quests/generated_quest_commands.h"

#include "core/lua_mechanics_manager.h"
#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/ui/message_checkers.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "support/error.h"
#include "support/text.h"

namespace city::neighborhood::generated_quest_commands {
namespace {

// Matched against a reward's type name in `complete`: a reward of this type raises the clan's
// experience instead of going into the barn.
constexpr std::string_view neighborhood_exp_type = "neighborhood_exp";

// Every builder below starts here. The room id is read when the command is built, so a command
// kept for later still names the room of that moment.
vorn_scriptable_command make(std::string_view wire_name)
{
    return vorn_scriptable_command(std::string(wire_name), {}, game().room_id);
}

// For the rules, which can do nothing without the manager. The checker and the key kinds look it
// up themselves, because for them its absence is an ordinary answer.
generated_quests_manager& require_quests_manager()
{
    generated_quests_manager* manager = framework().find_component<generated_quests_manager>();
    if (!manager)
        fail("can't get generated_quests_scripting");
    return *manager;
}

// The message goes in as an argument of "{}", so braces inside it are never read as a format. The
// result refers to the value that `params` found and must not be kept beyond the command's run.
const std::string& require_param(const command_params& params, std::string_view name, std::string_view message)
{
    const std::string* value = params.find(name);
    if (!value)
        fail("{}", message);
    return *value;
}

/// The clan quest of the player that the id names; null for any other. "quest_id=ID:clan_quest" and the rules share it.
shared_quest find_quest(const generated_quests_manager& manager, std::string_view quest_id)
{
    // An id with a fraction names no quest: it is not cut to another's.
    const std::optional<std::int64_t> id = to_exact_integer(quest_id);
    return id ? manager.get_generated_quest_by_id(*id) : nullptr;
}

// The caller holds a share of the record, so `quest->id` and the rewards stay readable even if the
// manager lets go of the quest while the rule is changing things.
shared_quest require_quest(const generated_quests_manager& manager, const command_params& params)
{
    // The key's kind has refused an id that names no quest of the player.
    const std::string& quest_id = require_param(params, "quest_id", "invalid quest_id");
    shared_quest quest = find_quest(manager, quest_id);
    if (!quest)
        fail("no quest with id = {}", quest_id);
    return quest;
}

/// Ids that name no clan quest of the player: none, and one past the last.
std::vector<std::string> other_quest_ids(const command_params&)
{
    const generated_quests_manager* manager = framework().find_component<generated_quests_manager>();
    const std::map<std::int64_t, shared_quest> quests =
        manager ? manager->quests() : std::map<std::int64_t, shared_quest>{};
    // The map is ordered by id, so its last key is the highest. Quests 7 and 12 give "0" and "13";
    // no quests, or no manager, give "0" and "1".
    return {"0", to_text(quests.empty() ? 1 : quests.rbegin()->first + 1)};
}

/// The goals that the quest's window lists, one row each.
std::size_t goal_count(const generated_quest& quest)
{
    // Absent goals count as none, which leaves "quest_goal" without a single valid index.
    return quest.goals ? quest.goals->size() : 0;
}

// The wider of the two state checks: it also takes `complete_pending`, so a quest that the client
// has already marked as completing can still be completed or have a goal bought. `prefix` is put
// straight before the message, with no separator of its own.
void require_waiting(const generated_quest& quest, std::string_view prefix = "")
{
    if (!quest.is(quest_state::wait) && !quest.is(quest_state::complete_pending))
        fail("{}not correct quest state{}", prefix, quest.state);
}

// The narrower check, for `cancel` and `clean`: once a completion is under way, neither may move
// the quest to canceled.
void require_wait(const generated_quest& quest, std::string_view prefix = "")
{
    if (!quest.is(quest_state::wait))
        fail("{}not correct quest state{}", prefix, quest.state);
}

/// A quest whose time is over waits only to be cleaned: the quests window offers it nothing else.
void require_active(const generated_quests_manager& manager, const generated_quest& quest, std::string_view command)
{
    if (!manager.quest_is_active(&quest))
        fail("[{}] quest {} is expired", command, quest.id);
}

// The refusal has its own kind, so a caller can tell a lack of gold from a broken rule. Gold equal
// to the cost is enough: 50 pays for 50, 49 does not.
void require_gold(const local_state& state, amount cost)
{
    if (state.gold < cost)
        fail_as(refusal_kind::money_short, "not enought gold. Have: {}. need: {}", state.gold, cost);
}

// Works in three stages: check the quest, sort its rewards into barn items and clan experience
// without touching anything, then hand them out. A new check belongs before the first
// `add_to_barn`, or a refusal could leave part of the rewards given.
vorn_cmd_local_status complete(const command_params& params, local_state& state, delegate_obj_info& services)
{
    generated_quests_manager& manager = require_quests_manager();
    const auto* mechanics = framework().find_component<lua_mechanics_manager>();
    if (!mechanics)
        fail("can't get lua_mechanics_manager");
    // The cast gives null both for a missing manager and for one of another type, so the single
    // check below covers both.
    auto* chest_bank = dynamic_cast<chest_bank::chest_bank_manager*>(mechanics->get_manager(chest_bank_mechanics));
    if (!chest_bank)
        fail("chest_bank_manager is nil");
    const shared_quest quest = require_quest(manager, params);
    require_waiting(*quest);
    require_active(manager, *quest, "generated_quest_complete");
    if (!manager.check_quest_counters_ready(quest.get()))
        fail("quest goals are not complete");

    // The storage may refuse a reward; the clan's experience and the chest, which other parts of the game hear of at
    // once, change only after every reward has gone in.
    std::vector<std::pair<std::string, amount>> items;
    // Kept as separate counts rather than a sum, because the limit for `chest_exp` is taken from
    // the first one alone.
    std::vector<amount> clan_exp;
    if (quest->rewards)
        for (const order_reward& reward : *quest->rewards)
            for (const auto& [type_id, count] : reward) {
                // Reward keys are type ids in text form. A key that is no number, or that names no
                // known type, is passed over without failing the rest of the quest's rewards.
                const std::optional<std::int64_t> id = to_integer(type_id);
                const object_info* info =
                    id ? services.get_object_info_provider().get_object_info_by_type_id(*id) : nullptr;
                if (!info)
                    continue;
                // A type that is neither an inventory item nor clan experience falls through both
                // branches and gives nothing.
                if (info->item_type == "inventory")
                    items.emplace_back(info->type_name, count);
                else if (info->type_name == neighborhood_exp_type)
                    clan_exp.push_back(count);
            }
    // The chest earns the points of the quest's first clan experience, as the sender reckons them: a whole number no
    // larger than that reward, added once; the chest caps them at its top.
    std::optional<std::int64_t> chest_exp;
    // Presence is tested apart from the value, so a `chest_exp` that is there but unreadable is
    // refused instead of being taken for an absent one.
    if (params.find("chest_exp")) {
        chest_exp = params.find_integer("chest_exp");
        // Clan experience of 30 and then 20 gives a limit of 30: `chest_exp=30` passes and 31 is
        // refused. Without clan experience, or with a negative first count, the limit is 0.
        const amount earned = clan_exp.empty() ? 0 : std::max<amount>(clan_exp.front(), 0);
        if (!chest_exp || *chest_exp < 0 || *chest_exp > earned)
            fail("invalid chest_exp");
    }

    for (const auto& [type_name, count] : items)
        state.add_to_barn(type_name, count);
    auto* neighborhood = framework().find_component<neighborhood_manager>();
    if (neighborhood) {
        // The clan's experience is read again on each pass, so a second reward is added to what
        // the first call left, not to a total taken before the loop.
        for (const amount count : clan_exp)
            if (neighborhood->has_own_neighborhood()) {
                const amount raised = neighborhood->get_own_neighborhood().exp + count;
                neighborhood->on_exp_changed(raised, services.get_game().user_id);
            }
        // A `chest_exp` of 0 passes the check above even for a quest without clan experience; the
        // second condition keeps the chest untouched in that case.
        if (chest_exp && !clan_exp.empty())
            chest_bank->increment_chest_points(static_cast<double>(*chest_exp), state);
    }
    manager.on_generated_quest_complete(quest->id);
    return cmd_local_processed_need_send;
}

// Buys one goal, not the whole quest. All refusals come before the gold is taken, so a failed
// command costs nothing.
vorn_cmd_local_status force_complete(const command_params& params, local_state& state, delegate_obj_info&)
{
    generated_quests_manager& manager = require_quests_manager();
    require_param(params, "goal_index", "invalid goal_index");
    const shared_quest quest = require_quest(manager, params);
    require_waiting(*quest);
    require_active(manager, *quest, "generated_quest_goal_force_complete");
    // The gold buys one goal of this quest that is still open.
    // "goal_index=N:quest_goal" has named one of its goals before the rules run.
    const std::size_t goal = index_into(params.text("goal_index"), goal_count(*quest)).value();
    // The command counts goals from 0 and this check counts them from 1: `goal_index=0` asks about
    // counter 1. The call that completes the goal, further down, takes the 0-based number again.
    if (manager.check_quest_counter_ready(quest.get(), goal + 1))
        fail("goal is already complete");
    // The price comes from the manager at the moment of the run; the command carries none, so the
    // sender cannot set it.
    const amount cost = manager.get_force_complete_cost(quest.get());
    require_gold(state, cost);

    state.gold -= cost;
    manager.on_generated_quest_goal_force_complete(quest->id, goal);
    return cmd_local_processed_need_send;
}

// Besides the waiting state and the running time, a cancel needs the order slot that the quest
// came from; a quest without one is refused before anything changes.
vorn_cmd_local_status cancel(const command_params& params, local_state& state, delegate_obj_info&)
{
    generated_quests_manager& manager = require_quests_manager();
    order_slots_manager* slots = framework().find_component<order_slots_manager>();
    if (!slots)
        fail("can't get order_slots_scripting");
    const shared_quest quest = require_quest(manager, params);
    require_wait(*quest, " ");
    require_active(manager, *quest, "generated_quest_cancel");
    if (!slots->find_order_of_quest(quest.get()))
        fail(" no order for quest with id = {}", params.text("quest_id"));

    manager.on_generated_quest_cancel(quest->id, state.server_time());
    return cmd_local_processed_need_send;
}

// The counterpart of `require_active`: this rule takes only a quest whose time has run out. No
// gold or reward is involved.
vorn_cmd_local_status clean(const command_params& params, local_state&, delegate_obj_info&)
{
    generated_quests_manager& manager = require_quests_manager();
    const shared_quest quest = require_quest(manager, params);
    require_wait(*quest);
    // Zero seconds left already counts as expired.
    if (manager.get_time_to_expire(quest.get()) > 0)
        fail("quest is not expired");

    // Records are shared as const, so the change goes through the manager's writable access. Only
    // the state changes; `time` keeps the old expiry, whereas `cancel` hands the manager the
    // current server time.
    manager.write_quest(quest->id)->state = static_cast<int>(quest_state::canceled);
    return cmd_local_processed_need_send;
}

// Works on a quest type rather than on a quest, so no quest id is looked up.
vorn_cmd_local_status skip_cooldown(const command_params& params, local_state& state, delegate_obj_info&)
{
    generated_quests_manager& manager = require_quests_manager();
    const std::string& quest_type = require_param(params, "quest_type", "invalid quest_type");
    require_param(params, "cost", "invalid cost");
    // A whole number of gold, neither a fraction nor a payment to the player, and at least the price that the windows
    // show; the price is what the skip takes.
    const std::optional<std::int64_t> cost = params.find_integer("cost");
    if (!cost || *cost < 0)
        fail("invalid cost");
    const amount price = manager.get_skip_cooldown_cost(quest_type);
    // The sender's cost is a ceiling, not the charge. With a price of 10, `cost=12` passes and
    // takes 10, while `cost=9` is refused, so a price that has risen since is not charged
    // unnoticed.
    if (*cost < price)
        fail("invalid cost: {}. need: {}", *cost, price);
    // Checked against the price, since that is what gets subtracted. It comes before the cooldown
    // check, so a player short of gold gets the money refusal even when nothing is cooling down.
    require_gold(state, price);
    // The orders tab offers the skip only while the type's cooldown runs.
    if (manager.get_quest_cooldown_by_type(quest_type) <= 0)
        fail("[generated_quest_skip_cooldown] {} is not cooling down", quest_type);

    state.gold -= price;
    manager.on_generated_quest_skip_cooldown(quest_type);
    return cmd_local_processed_need_send;
}

// Sends a completion command for each quest that the manager reports as ready; the quests
// themselves change only when `complete` runs. With no manager there is nothing to send.
void check_generated_quests_to_complete()
{
    generated_quests_manager* manager = framework().find_component<generated_quests_manager>();
    if (!manager)
        return;
    for (const shared_quest& quest : manager->get_quests_can_be_completed())
        manager->send_complete_quest_cmd(quest);
}

} // namespace

// A zero or absent `chest_bank_exp` leaves the parameter out, which `complete` reads as no points
// for the chest.
vorn_scriptable_command create_generated_quest_complete_cmd(
    std::int64_t quest_id, std::string_view neighborhood_id, std::optional<amount> chest_bank_exp)
{
    vorn_scriptable_command command = make("generated_quest_complete");
    command.add_param("user_id", game().user_id).add_param("neighborhood_id", neighborhood_id);
    command.add_param("quest_id", quest_id);
    if (chest_bank_exp && *chest_bank_exp != 0)
        command.add_param("chest_exp", *chest_bank_exp);
    return command;
}

// `goal_index` counts from 0, as the rule and the "quest_goal" kind read it.
vorn_scriptable_command create_generated_quest_force_complete_cmd(
    std::int64_t quest_id, std::size_t goal_index, std::string_view neighborhood_id)
{
    vorn_scriptable_command command = make("generated_quest_goal_force_complete");
    command.add_param("user_id", game().user_id).add_param("neighborhood_id", neighborhood_id);
    command.add_param("quest_id", quest_id).add_param("goal_index", static_cast<std::int64_t>(goal_index));
    return command;
}

// Carries no `user_id`, in step with the pattern registered for this command; a parameter added
// here needs its place in that pattern too.
vorn_scriptable_command create_generated_quest_cancel_cmd(std::int64_t quest_id, std::string_view neighborhood_id)
{
    vorn_scriptable_command command = make("generated_quest_cancel");
    command.add_param("neighborhood_id", neighborhood_id).add_param("quest_id", quest_id);
    return command;
}

vorn_scriptable_command create_generated_quest_clean_cmd(std::int64_t quest_id, std::string_view neighborhood_id)
{
    vorn_scriptable_command command = make("generated_quest_clean");
    command.add_param("user_id", game().user_id).add_param("neighborhood_id", neighborhood_id);
    command.add_param("quest_id", quest_id);
    return command;
}

// `force_cost` is the most that the sender agrees to pay; the rule works out the actual price
// itself.
vorn_scriptable_command create_generated_quest_skip_cooldown_cmd(
    std::string_view quest_type, amount force_cost, std::string_view neighborhood_id)
{
    vorn_scriptable_command command = make("generated_quest_skip_cooldown");
    command.add_param("quest_type", quest_type).add_param("neighborhood_id", neighborhood_id);
    command.add_param("cost", force_cost);
    return command;
}

// Ties the wire names of the builders to their rules. A name or parameter changed in a builder
// must change here as well, or the command no longer meets its rule.
void register_commands(engine& host)
{
    scriptable_commands& commands = city_scriptable_commands();
    host.cmd_processor().add_key_kind("clan_quest",
        {[](std::string_view value, const command_params&) {
             const generated_quests_manager* manager = framework().find_component<generated_quests_manager>();
             return manager && find_quest(*manager, value);
         },
            "a clan quest that the player holds", other_quest_ids});
    // The number of valid indexes depends on another parameter of the same command: for a quest
    // with 3 goals, 0 to 2 are accepted. If `quest_id` names no quest, the count itself fails.
    host.cmd_processor().add_key_kind("quest_goal",
        index_kind("a goal of the quest that quest_id names",
            [](const command_params& params) { return goal_count(*require_quest(require_quests_manager(), params)); }));
    // The brackets mark `chest_exp` as optional, matching the builder that may omit it.
    commands.add_command("generated_quest_complete",
        "user_id=ID:player neighborhood_id=ID:own_clan quest_id=ID:clan_quest [chest_exp=N]", complete);
    commands.add_command("generated_quest_goal_force_complete",
        "user_id=ID:player neighborhood_id=ID:own_clan quest_id=ID:clan_quest goal_index=N:quest_goal", force_complete);
    commands.add_command("generated_quest_cancel", "neighborhood_id=ID:own_clan quest_id=ID:clan_quest", cancel);
    commands.add_command(
        "generated_quest_clean", "user_id=ID:player neighborhood_id=ID:own_clan quest_id=ID:clan_quest", clean);
    commands.add_command(
        "generated_quest_skip_cooldown", "quest_type=TEXT neighborhood_id=ID:own_clan cost=N", skip_cooldown);
    // Ready quests are looked for only when the mask has the room-changed bit; a call for other
    // changes alone does nothing.
    host.checkers().create_checker(
        complete_checker_name,
        [](unsigned mask) {
            if (vorn_scriptable_checker::check_bit(mask, vorn_room_changed))
                check_generated_quests_to_complete();
        },
        true);
}

} // namespace city::neighborhood::generated_quest_commands
