/*
 * Builds the chests' commands, sends them and processes them against the local state. A send
 * function hands the built command to the scheduler, or refuses an argument it finds missing; the
 * handler registered under the same name reads the parameters back, puts its checks through a
 * `rules` object and then changes the manager, the gold or the drops. A failed check leaves the
 * handler at once through `fail`. Positions count from 1 in this code but from 0 in a command's
 * `index`, and a handler that gives the manager a moment takes the command's processing time, not
 * the running clock.
 */
#include "chests/trunk_commands.h"

#include "chests/trunk_manager.h"
#include "core/scriptable_commands.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "support/text.h"

namespace city::chests::trunk_commands {
namespace {

// Has to match the word after `index=N:` in the patterns of `register_trunk_commands`, which is
// how those commands refer to this kind.
constexpr auto chest_kind = "chest_slot";

// The room is the one current when the command is built, not when it is processed.
vorn_scriptable_command create_command(std::string_view name, command_params params = {})
{
    return vorn_scriptable_command(std::string(name), std::move(params), game().room_id);
}

void send(vorn_scriptable_command command, callback on_complete, callback on_error)
{
    schedule(std::move(command), std::move(on_complete), std::move(on_error));
}

/// Logs the refused argument and tells the caller.
void refuse_argument(std::string_view sender, std::string_view argument, const callback& on_error)
{
    // The error callback runs before the send function returns, and nothing is scheduled.
    errlog("[trunk_commands] {} invalid {} param", sender, argument);
    call_if_set(on_error);
}

/// The chests' manager, or the command named is refused.
trunk_manager& require_manager(std::string_view command)
{
    trunks* component = get_trunks();
    if (!component || !component->trunk_scripting)
        fail("[{}] trunk_scripting is nil", command);
    // The component holds its scripting under a more general type, so a set pointer may still be
    // something other than a `trunk_manager`; that case gets its own message.
    auto* found = dynamic_cast<trunk_manager*>(component->trunk_scripting);
    if (!found)
        fail("[{}] trunk_manager is nil", command);
    return *found;
}

/// One command's local processing: its errors carry the wire name.
class rules {
public:
    // Keeps a view and references, not copies, so a `rules` object must not outlive the handler
    // call that made it.
    rules(std::string_view name, const command_params& params, local_state& state, delegate_obj_info& services)
        : m_name(name), m_params(params), m_state(state), m_services(services)
    {
    }

    // Never returns, and the handlers rely on it: they dereference a pointer or an optional right
    // after the check that refuses an empty one.
    template <class... Args>
    [[noreturn]] void refuse(fmt::format_string<Args...> format, Args&&... args) const
    {
        fail("[{}] {}", m_name, fmt::format(format, std::forward<Args>(args)...));
    }

    std::string require_text(std::string_view param) const
    {
        if (!m_params.find(param))
            refuse("invalid {}", param);
        return m_params.text(param);
    }

    /// The position counted from 1: the index's key has named a chest of the slots.
    std::int64_t require_position() const { return m_params.integer("index") + 1; }

    // Looks the manager up anew at each call, so a handler fetches it once and keeps the
    // reference.
    trunk_manager& manager() const { return require_manager(m_name); }

    void require_started(const trunk_manager& manager) const
    {
        if (!manager.is_action_started())
            refuse("trunk action is not started");
    }

    /// What the window checks before it offers the request.
    void require_offered(std::string_view refusal) const
    {
        // The manager answers with a text: an empty one allows the request, any other is the
        // reason. It goes in as an argument because the format string has to be a constant.
        if (!refusal.empty())
            refuse("{}", refusal);
    }

    // Position and name must both fit, so a command built for one chest does not act on another
    // that has since taken its place: if slot 2 now holds B, a command for A at 2 is refused. A
    // slot without a name compares as an empty text. The result is a copy and stays as it was when
    // the manager changes the slot.
    chest_entry require_chest(const trunk_manager& manager, std::int64_t position, std::string_view chest_name) const
    {
        const std::optional<chest_entry> chest = manager.get_chest_by_id(position);
        if (!chest)
            refuse("chest with index={}, and chest_name={} is nil", position, chest_name);
        if (chest->n.value_or("") != chest_name)
            refuse("chest with index={}, and chest_name={} is {}", position, chest_name, chest->n.value_or(""));
        return *chest;
    }

    // Finds the drops of a chest type for an action, `open_chest` or `buy_chest` in this code. A
    // type without rolls is refused rather than processed as a chest that gives nothing.
    const drop_rolls& require_rolls(std::string_view action, std::string_view chest_name) const
    {
        const object_info* info = m_services.get_object_info_provider().get_object_info_by_type_name(chest_name);
        if (!info)
            refuse("Invalid chest_object_info, type_name: {}", chest_name);
        const drop_rolls& rolls = info->get_drop_action_rolls(action);
        if (rolls.empty())
            refuse("rolls is null");
        return rolls;
    }

    // Checks the drops against the command's own local state; a handler that removes chests does
    // it after this call, so that a refusal here leaves them in their slots.
    void apply(const drop_rolls& rolls) const
    {
        objects_checks& checks = m_services.get_objects_checks();
        if (!checks.apply_drop_rolls(rolls, checks.get_drop_check(m_state)))
            refuse("apply_drop_rolls failed");
    }

    const command_params& params() const { return m_params; }
    local_state& state() const { return m_state; }
    delegate_obj_info& services() const { return m_services; }

private:
    std::string_view m_name;
    const command_params& m_params;
    local_state& m_state;
    delegate_obj_info& m_services;
};

vorn_cmd_local_status start(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const rules rule(start_name, params, state, services);
    // Tests only that the version is there, which lets the comparison below dereference it;
    // whether it is the right one is the manager's answer.
    if (!params.find_integer("version"))
        rule.refuse("invalid version");
    trunk_manager& manager = rule.manager();
    if (!manager.is_avaialable())
        rule.refuse("trunks is not avaialable");
    // Keeps a repeated start from passing: once the edition is marked as started, a second command
    // ends here.
    if (manager.is_action_started())
        rule.refuse("trunks is already started");
    if (!manager.check_action_version(*params.find_integer("version")))
        rule.refuse("wrong version");
    // A state without the chests' record has nothing to start from: a damaged or foreign state must not crash here.
    if (!manager.record())
        rule.refuse("trunks record is empty");
    // The manager starts an edition within its start time alone.
    if (!manager.check_action_is_ready_to_start(processing_time_sec(state)))
        rule.refuse("time for start trunks not come");
    manager.set_action_is_started();
    return cmd_local_processed;
}

vorn_cmd_local_status drop(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const rules rule(drop_name, params, state, services);
    const std::string action = rule.require_text("action");
    trunk_manager& manager = rule.manager();
    // Judged as of the processing time, so running the command again later asks about the same
    // moment.
    if (!manager.can_drop_the_trunk(true, processing_time_sec(state)))
        rule.refuse("can't drop the trunk");
    const trunk_config* config = get_trunk_config();
    if (!config)
        rule.refuse("invalid config");
    // The `action` text is the key of the configured drops; one that the config does not know is
    // refused before the won drop is asked for.
    const trunk_action* record = config->get_trunk_actions_map(action);
    if (!record)
        rule.refuse("trunk_action is nil for action = {}", action);
    // The chance is the manager's, drawn before it sends: a drop that it did not send has not come up.
    if (!manager.take_won_drop(action))
        rule.refuse("no chest has dropped for action = {}", action);
    // The drops come from the config's entry, not from the command, which carries only the
    // action's name.
    rule.apply(record->get_actions());
    return cmd_local_processed;
}

vorn_cmd_local_status open(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const rules rule(open_name, params, state, services);
    const std::int64_t position = rule.require_position();
    const std::string chest_name = rule.require_text("chest_name");
    trunk_manager& manager = rule.manager();
    rule.require_started(manager);
    const double now = processing_time_sec(state);
    // Expiry is judged at the same `now` that goes to `open_refusal` below, so both answers hold
    // for one moment.
    if (manager.check_action_is_expired(now))
        rule.refuse("can't open trunk. action is expired");
    // The type is needed for its `stage_length`, the opening time in milliseconds: a chest with
    // 60000 that is processed at 1000 s gets its end at 1060 s.
    const object_info* info = services.get_object_info_provider().get_object_info_by_type_name(chest_name);
    if (!info)
        rule.refuse("Invalid chest_object, type_name: {}", chest_name);
    const chest_entry chest = rule.require_chest(manager, position, chest_name);
    if (!trunk_manager::check_trunk_is_closed(&chest))
        rule.refuse("chest state is not closed, chest with index={}, and chest_name={}", position, chest_name);
    // Comes after the handler's own checks, which name the chest and its state in their messages,
    // and before the slot changes.
    rule.require_offered(manager.open_refusal(position, now));
    // From the time the command is processed as of: one that runs again after another's refusal opened it then.
    manager.open_chest_at(position,
        static_cast<double>(state.get_processing_time_ms() / ms_per_second) +
            static_cast<double>(info->stage_length) / ms_per_second);
    return cmd_local_processed;
}

vorn_cmd_local_status force_open(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const rules rule(force_open_name, params, state, services);
    const std::int64_t position = rule.require_position();
    const std::string chest_name = rule.require_text("chest_name");
    trunk_manager& manager = rule.manager();
    rule.require_started(manager);
    const chest_entry chest = rule.require_chest(manager, position, chest_name);
    // As of the processing time: one that runs again after another's refusal forced what was opening then, at its
    // price then.
    const double now = processing_time_sec(state);
    // Only a chest whose opening is running can be forced; a closed one has to go through `open`
    // first, and an opened one has nothing left to pay for.
    if (!trunk_manager::is_in_progress_at(&chest, now))
        rule.refuse("can't open trunk. trunk is not in progress");
    // Taken once and used for the check and the payment alike, so the amount compared is the
    // amount paid. A cost of 0 or less means no price is known; a negative one would add gold in
    // the subtraction below.
    const amount cost = manager.get_chest_open_force_cost(now);
    if (cost <= 0)
        rule.refuse("Have no info about cost of force action");
    // Gold equal to the cost is enough: 10 pays for 10 and leaves 0.
    if (state.gold < cost)
        rule.refuse("Not enought gold. Have: {}. need: {}", state.gold, cost);
    // The last check before the payment, so a refusal leaves both the gold and the chest as they
    // were.
    rule.require_offered(manager.force_refusal(position, {}, now));
    state.gold -= cost;
    // An end of 0 is long past, so the chest counts as opened at once, whatever moment it is
    // tested at.
    manager.open_chest_at(position, 0);
    return cmd_local_processed;
}

vorn_cmd_local_status give_reward(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const rules rule(give_reward_name, params, state, services);
    const std::int64_t position = rule.require_position();
    const std::string chest_name = rule.require_text("chest_name");
    trunk_manager& manager = rule.manager();
    rule.require_started(manager);
    const chest_entry chest = rule.require_chest(manager, position, chest_name);
    const double now = processing_time_sec(state);
    // Tested at the processing time: a chest whose end is still ahead of that moment is not given
    // out, even if the running clock has passed it since.
    if (!trunk_manager::is_opened_at(&chest, now))
        rule.refuse("chest state is not opened, chest with index={}, and chest_name={}", position, chest_name);
    rule.require_offered(manager.give_rewards_refusal(position, now));
    // The rolls are looked up before they are applied, and the chest leaves its slot only after
    // both have succeeded. In the other order a refusal would cost the chest without its reward.
    rule.apply(rule.require_rolls("open_chest", chest_name));
    manager.remove_chest(position);
    return cmd_local_processed;
}

// Takes no position, as the chest bought is named by type alone. The handler itself changes
// neither gold nor slots: what the purchase does comes from the type's `buy_chest` rolls.
vorn_cmd_local_status buy(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const rules rule(buy_name, params, state, services);
    const std::string chest_name = rule.require_text("chest_name");
    const trunk_manager& manager = rule.manager();
    rule.require_started(manager);
    rule.require_offered(manager.buy_refusal(chest_name, processing_time_sec(state)));
    rule.apply(rule.require_rolls("buy_chest", chest_name));
    return cmd_local_processed;
}

vorn_cmd_local_status give_opened_chests(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const rules rule(give_opened_chests_name, params, state, services);
    trunk_manager& manager = rule.manager();
    // The reverse of the other chest handlers, which need a started action: this one gives out
    // what is left once the action has finished.
    if (!manager.is_action_finished())
        rule.refuse("trunk action is not finished");
    // The list is held here for the whole loop, and an empty one is refused, so the slots are not
    // cleared when there is no reward to give.
    const std::vector<chest_entry> opened = manager.get_opened_chests_list();
    if (opened.empty())
        rule.refuse("trunk action opened chests list is empty");
    for (const chest_entry& chest : opened) {
        if (!trunk_manager::check_trunk_is_opened(&chest))
            rule.refuse("chest state is not opened");
        rule.apply(rule.require_rolls("open_chest", chest.n.value_or("")));
    }
    // Stands after the loop, so the slots are cleared only when each opened chest has had its
    // rolls applied. It clears all chests, not just those in the list.
    manager.remove_all_chests();
    return cmd_local_processed;
}

// Turns a position into the command's index, the inverse of `require_position`: position 1 is sent
// as index 0 and read back as 1.
command_params chest_params(std::int64_t position, std::string_view chest_name)
{
    return {{"index", position - 1}, {"chest_name", chest_name}};
}

} // namespace

// The version travels with the command, so the handler can refuse a start meant for an edition
// that is no longer the current one.
vorn_scriptable_command create_start_cmd(std::int64_t version)
{
    return create_command(start_name, {{"version", version}});
}

vorn_scriptable_command create_drop_cmd(std::string_view action)
{
    return create_command(drop_name, {{"action", action}});
}

vorn_scriptable_command create_open_cmd(std::int64_t position, std::string_view chest_name)
{
    return create_command(open_name, chest_params(position, chest_name));
}

vorn_scriptable_command create_force_open_cmd(std::int64_t position, std::string_view chest_name)
{
    return create_command(force_open_name, chest_params(position, chest_name));
}

vorn_scriptable_command create_give_reward_cmd(std::int64_t position, std::string_view chest_name)
{
    return create_command(give_reward_name, chest_params(position, chest_name));
}

vorn_scriptable_command create_buy_cmd(std::string_view chest_name)
{
    return create_command(buy_name, {{"chest_name", chest_name}});
}

// Needs no parameters: the handler asks the manager for the opened chests when it runs, so the
// list is not fixed at sending.
vorn_scriptable_command create_give_opened_chests_cmd()
{
    return create_command(give_opened_chests_name);
}

void send_create_command(std::optional<std::int64_t> version, callback on_complete, callback on_error)
{
    // An absent version stops here and reaches the caller through `on_error`; `on_complete` is
    // then not called.
    if (!version)
        return refuse_argument("send_create_command", "version", on_error);
    send(create_start_cmd(*version), std::move(on_complete), std::move(on_error));
}

void send_drop_command(std::string_view action, callback on_complete, callback on_error)
{
    if (action.empty())
        return refuse_argument("send_drop_command", "action", on_error);
    send(create_drop_cmd(action), std::move(on_complete), std::move(on_error));
}

// The position is optional so that a caller without one gets the error callback instead of a
// command for a wrong slot.
void send_open_command(
    std::optional<std::int64_t> position, std::string_view chest_name, callback on_complete, callback on_error)
{
    if (!position)
        return refuse_argument("send_open_command", "index", on_error);
    if (chest_name.empty())
        return refuse_argument("send_open_command", "chest_name", on_error);
    send(create_open_cmd(*position, chest_name), std::move(on_complete), std::move(on_error));
}

// Without a position the command is built without the `index` key, not with a made-up one such as
// 0, which would name the first slot.
void send_force_open_command(
    std::optional<std::int64_t> position, std::string_view chest_name, callback on_complete, callback on_error)
{
    // Nothing is checked here: the manager has checked the chest in progress, and the rules refuse what is missing.
    vorn_scriptable_command command = position ? create_force_open_cmd(*position, chest_name)
                                               : create_command(force_open_name, {{"chest_name", chest_name}});
    send(std::move(command), std::move(on_complete), std::move(on_error));
}

// Only the position is checked; the name goes out as given, and the handler compares it with the
// name in the slot.
void send_give_reward_command(
    std::optional<std::int64_t> position, std::string_view chest_name, callback on_complete, callback on_error)
{
    if (!position)
        return refuse_argument("send_give_reward_command", "index", on_error);
    send(create_give_reward_cmd(*position, chest_name), std::move(on_complete), std::move(on_error));
}

void send_buy_command(std::string_view chest_name, callback on_complete, callback on_error)
{
    if (chest_name.empty())
        return refuse_argument("send_buy_command", "chest_name", on_error);
    send(create_buy_cmd(chest_name), std::move(on_complete), std::move(on_error));
}

void send_give_opened_chests(callback on_complete, callback on_error)
{
    send(create_give_opened_chests_cmd(), std::move(on_complete), std::move(on_error));
}

// Ties each name to its parameter pattern and its handler. The create functions use the same
// names, so a command built here finds its handler.
void register_trunk_commands(scriptable_commands& commands)
{
    commands.add_command(start_name, "version=N", start);
    commands.add_command(drop_name, "action=TEXT", drop);
    // A chest's commands name it by its place among the slots, counted from 0.
    framework().cmd_processor().add_key_kind(
        chest_kind, index_kind("a chest of the slots", [](const command_params& params) {
            // Counted when a command's index is looked at, not at registration, so the manager
            // need not exist yet when the commands are registered. With three slots the indexes
            // are 0 to 2. The command's own name is passed on for the message if there is no
            // manager.
            return static_cast<std::size_t>(require_manager(params.text("command")).get_slots_count());
        }));
    commands.add_command(open_name, "index=N:chest_slot chest_name=TEXT", open);
    commands.add_command(force_open_name, "index=N:chest_slot chest_name=TEXT", force_open);
    commands.add_command(give_reward_name, "index=N:chest_slot chest_name=TEXT", give_reward);
    commands.add_command(buy_name, "chest_name=TEXT", buy);
    commands.add_command(give_opened_chests_name, "", give_opened_chests);
}

} // namespace city::chests::trunk_commands
