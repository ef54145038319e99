// The clan quest manager's senders, the local effects of its commands, and the completion of quests whose goals are
// done.

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/quests/generated_quest_commands.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/quests/quests_events.h"

namespace city::neighborhood {
namespace {

using namespace generated_quest_commands;

/// The own clan's id, when the clan layer is there to send for.
std::optional<std::string> own_neighborhood_id()
{
    // Only a missing manager gives nullopt, which makes the senders refuse. A manager that has no
    // own id still yields a value, so the callers go on and build the command.
    const auto* manager = framework().find_component<neighborhood_manager>();
    if (!manager)
        return std::nullopt;
    return manager->get_own_neighborhood_id().value_or("");
}

void refuse(const callback& on_error)
{
    // Callers may leave the callback empty. The void result lets a sender refuse and leave in one
    // return statement.
    if (on_error)
        on_error();
}

void fire(event_name name, vorn_call_type call_type, std::int64_t quest_id)
{
    framework().notify_center().fire_event(name, call_type, quest_id);
}

/// The windows hear of a command's change once its rules have passed: rules that a window only asks about tell no one.
void announce_quest_updated()
{
    game().journal().on_commit([] { framework().notify_center().fire_event(quests_events::quest_updated, call_sync); });
}

/// What the command's rules answer of it now; nothing to ask of without the clan layer.
rule_verdict ask(const std::optional<vorn_scriptable_command>& command)
{
    if (!command)
        return {.passes = false, .reason = "no clan to send for"};
    return framework().cmd_processor().dry_run(*command);
}

/// The force of that goal, as its sender sends it.
std::optional<vorn_scriptable_command> force_complete_cmd(const generated_quest& quest, std::size_t goal_index)
{
    const std::optional<std::string> neighborhood_id = own_neighborhood_id();
    if (!neighborhood_id)
        return std::nullopt;
    return create_generated_quest_force_complete_cmd(quest.id, goal_index, *neighborhood_id);
}

using quest_id_builder = vorn_scriptable_command (*)(std::int64_t, std::string_view);

/// Cancel and clean: the quest's id and the own clan.
std::optional<vorn_scriptable_command> quest_id_cmd(
    const generated_quests_manager& manager, std::optional<std::int64_t> quest_id, quest_id_builder build)
{
    // The senders and the ask methods both build through here, so a window's question is judged on
    // the same command that would be sent. An unset id, a quest that is no longer stored and a
    // missing clan layer all end in nullopt.
    const std::optional<std::string> neighborhood_id = own_neighborhood_id();
    if (!quest_id || !manager.get_generated_quest_by_id(*quest_id) || !neighborhood_id)
        return std::nullopt;
    return build(*quest_id, *neighborhood_id);
}

} // namespace

void generated_quests_manager::send_complete_quest_cmd(shared_quest quest, callback on_complete, callback on_error)
{
    const std::optional<std::string> neighborhood_id = own_neighborhood_id();
    chest_bank::chest_bank_manager* chest_bank = chest_bank_utils::get_chest_bank_manager();
    // The counters are checked here even though try_quest_complete has just checked them, because
    // other callers, such as the forced completion below, come through this method too.
    if (!quest || !check_quest_counters_ready(quest.get()) || !neighborhood_id || !chest_bank)
        return refuse(on_error);
    // The experience is worked out before the command is built because the command carries it. A
    // quest without rewards passes null.
    const amount chest_exp = chest_bank->get_quest_chest_bank_exp(quest->rewards ? &*quest->rewards : nullptr);
    vorn_scriptable_command command = create_generated_quest_complete_cmd(quest->id, *neighborhood_id, chest_exp);
    command.append_complete_callback(std::move(on_complete)).append_error_callback(std::move(on_error));
    // Only the id is captured, so the pending callback does not keep the quest alive.
    command.append_complete_callback([id = quest->id] { fire(quests_events::new_quest_complete, call_async, id); });
    schedule(std::move(command));
}

void generated_quests_manager::send_force_complete_quest_cmd(
    shared_quest quest, std::size_t goal_index, callback on_complete, callback on_error)
{
    if (!quest)
        return refuse(on_error);
    std::optional<vorn_scriptable_command> built = force_complete_cmd(*quest, goal_index);
    if (!built)
        return refuse(on_error);
    // The dry run stops the command early only for a lack of money, logging the price. A command
    // that its rules would refuse for some other reason is still scheduled.
    if (ask(built).is_refused_as(refusal_kind::money_short)) {
        errlog("[generated_quests_manager] not enought gold to force complete, need {}",
            get_force_complete_cost(quest.get()));
        return refuse(on_error);
    }
    vorn_scriptable_command& command = *built;
    // The callbacks are copied into this lambda before on_error is moved into the command below;
    // swapping the two steps would leave the follow-up with a moved-from callback. If the forced
    // goal was the last one open, on_complete is handed on to the completion command, otherwise it
    // is called here, so the caller hears of success when the whole chain is through.
    command.append_complete_callback(guard([this, quest, on_complete, on_error] {
        if (check_quest_counters_ready(quest.get()))
            send_complete_quest_cmd(quest, on_complete, on_error);
        else if (on_complete)
            on_complete();
    }));
    command.append_error_callback(std::move(on_error));
    schedule(std::move(command));
}

namespace {

/// Cancel and clean: the command, the caller's callbacks, then the event of the completed command.
void send_quest_id_cmd(const generated_quests_manager& manager, std::optional<std::int64_t> quest_id,
    quest_id_builder build, event_name done, callback on_complete, callback on_error)
{
    std::optional<vorn_scriptable_command> built = quest_id_cmd(manager, quest_id, build);
    if (!built)
        return refuse(on_error);
    vorn_scriptable_command& command = *built;
    command.append_complete_callback(std::move(on_complete)).append_error_callback(std::move(on_error));
    // Reading the optional id needs no test of its own: quest_id_cmd returns nothing for an unset
    // id, and that case has already been refused.
    command.append_complete_callback([done, id = *quest_id] { fire(done, call_sync, id); });
    schedule(std::move(command));
}

} // namespace

void generated_quests_manager::send_cancel_quest_cmd(
    std::optional<std::int64_t> quest_id, callback on_complete, callback on_error)
{
    send_quest_id_cmd(*this, quest_id, create_generated_quest_cancel_cmd, quests_events::new_quest_cancel,
        std::move(on_complete), std::move(on_error));
}

void generated_quests_manager::send_clean_quest_cmd(
    std::optional<std::int64_t> quest_id, callback on_complete, callback on_error)
{
    send_quest_id_cmd(*this, quest_id, create_generated_quest_clean_cmd, quests_events::new_quest_clean,
        std::move(on_complete), std::move(on_error));
}

void generated_quests_manager::send_skip_cooldown(std::string_view quest_type, callback on_complete, callback on_error)
{
    // The cost is read once, so the command and the log message name the same price.
    const amount cost = get_skip_cooldown_cost(quest_type);
    const std::optional<std::string> neighborhood_id = own_neighborhood_id();
    if (!neighborhood_id)
        return refuse(on_error);
    vorn_scriptable_command command = create_generated_quest_skip_cooldown_cmd(quest_type, cost, *neighborhood_id);
    // As with a forced goal, only a shortage of money ends the attempt here; other refusals are
    // left to the scheduled command.
    if (ask(command).is_refused_as(refusal_kind::money_short)) {
        errlog("[generated_quests_manager] not enought gold to skip cooldown, need {}", cost);
        return refuse(on_error);
    }
    command.append_complete_callback(std::move(on_complete)).append_error_callback(std::move(on_error));
    schedule(std::move(command));
}

rule_verdict generated_quests_manager::ask_clean_quest(std::int64_t quest_id) const
{
    return ask(quest_id_cmd(*this, quest_id, create_generated_quest_clean_cmd));
}

rule_verdict generated_quests_manager::ask_cancel_quest(std::int64_t quest_id) const
{
    return ask(quest_id_cmd(*this, quest_id, create_generated_quest_cancel_cmd));
}

rule_verdict generated_quests_manager::ask_force_complete_quest(
    const generated_quest& quest, std::size_t goal_index) const
{
    return ask(force_complete_cmd(quest, goal_index));
}

// The local effects.

void generated_quests_manager::on_generated_quest_complete(std::int64_t quest_id)
{
    // With no stored quest of that id the effect ends here: no slot is touched and no window is
    // told.
    generated_quest* quest = write_quest(quest_id);
    if (!quest)
        return;
    // The state is set before the slots are told, so the slot store is handed a quest that already
    // reads as completed.
    quest->state = static_cast<int>(quest_state::completed);
    if (order_slots_manager* slot_store = slots())
        slot_store->on_quest_complete(quest);
    announce_quest_updated();
}

void generated_quests_manager::on_generated_quest_cancel(std::int64_t quest_id, std::int64_t now_sec)
{
    generated_quest* quest = write_quest(quest_id);
    if (!quest)
        return;
    // This must run before the state changes below, since a canceled quest would no longer pass
    // the wait test. A waiting quest whose time lies ahead gets a fresh cooldown counted from now:
    // at second 1000, a configured 90000 ms sets the time to 1090. A configured 0 sets it to 0,
    // and a time already reached is left alone.
    if (quest->is(quest_state::wait) && quest->time >= 0 && quest->time > now_sec) {
        const millis cooldown = get_config_cooldown_time(quest);
        quest->time = cooldown > 0 ? now_sec + cooldown / ms_per_second : 0;
    }
    quest->state = static_cast<int>(quest_state::canceled);
    if (order_slots_manager* slot_store = slots())
        slot_store->on_quest_cancel(quest);
    announce_quest_updated();
}

void generated_quests_manager::on_generated_quest_goal_force_complete(std::int64_t quest_id, std::size_t goal_index)
{
    // The quest list is refreshed below even when no quest has this id, as the callback is
    // registered outside this test.
    if (generated_quest* quest = write_quest(quest_id))
        set_quest_counter_ready(*quest, goal_index);
    // Only the quest's counters change, and no quest event tells of it; the quest list shows it as the rules pass.
    game().journal().on_commit([] { show_in_quest_list(); });
}

void generated_quests_manager::on_generated_quest_skip_cooldown(std::string_view quest_type)
{
    // Only the first quest of this type found in cooldown is released; others of the same type
    // keep their time. The announcement follows whether or not one was found.
    for (const auto& [id, quest] : m_quests)
        if (quest.record()->quest_type == quest_type && is_quest_in_cooldown(quest.record())) {
            write_quest(id)->time = 0;
            break;
        }
    announce_quest_updated();
}

void generated_quests_manager::advance_goal(std::int64_t quest_id, std::size_t goal_number, double count)
{
    const shared_quest counted = get_generated_quest_by_id(quest_id);
    if (!counted || !counted->counters)
        return;
    // Goal numbers start at 1. With counters 3 and 0, goal number 2 and a count of 5, the result
    // is 3 and 5. A number past the end of the list is ignored, which matters because the quest
    // and its slot hold separate lists.
    const auto add = [&](std::vector<amount>& counters) {
        if (goal_number <= counters.size())
            counters[goal_number - 1] += to_whole(count);
    };
    add(*write_quest(quest_id)->counters);
    // The order slot keeps its own copy of the counters, so the same step is applied to both to
    // hold them level. Without a slot store or a slot for the quest, only the quest advances.
    if (order_slots_manager* slot_store = slots())
        if (order_slot* slot = slot_store->write_order_of_quest(*counted))
            add(slot->counters);
    // Both checks come after the counters are raised, since they read them. The goal goes first:
    // it may set the quest to complete_pending, a state that the quest check still accepts. The
    // counter event is fired last, whether or not anything was completed.
    try_goal_complete(counted, goal_number);
    try_quest_complete(counted);
    framework().notify_center().fire_event(
        quests_events::goal_counter_changed, call_async, notification_value::of_record(counted));
}

// Completion. Only the stored quest of that id, while it still waits, may move on: two commands in flight may both
// have matched its last goal, and the later must not complete it again.

namespace {

bool still_waiting(const generated_quests_manager& manager, const shared_quest& quest)
{
    // The quest is fetched afresh by id, so one that has been removed or replaced since the caller
    // took its pointer is judged by what is stored now. Both wait and complete_pending pass,
    // because one finished goal already moves the quest to the latter while others may still be
    // open.
    const shared_quest stored = quest ? manager.get_generated_quest_by_id(quest->id) : nullptr;
    return stored && (stored->is(quest_state::wait) || stored->is(quest_state::complete_pending));
}

} // namespace

void generated_quests_manager::try_goal_complete(const shared_quest& quest, std::size_t goal_number)
{
    if (!still_waiting(*this, quest) || !check_quest_counter_ready(quest.get(), goal_number))
        return;
    // One finished goal is enough for this state, even if the quest has more goals to go.
    write_quest(quest->id)->state = static_cast<int>(quest_state::complete_pending);
    fire(quests_events::goal_complete, call_sync, quest->id);
}

void generated_quests_manager::try_quest_complete(const shared_quest& quest)
{
    // The state is not set to completed here; on_generated_quest_complete does that as the local
    // effect of the command.
    if (still_waiting(*this, quest) && check_quest_counters_ready(quest.get()))
        send_complete_quest_cmd(quest);
}

} // namespace city::neighborhood
