/*
 * Backs the window of a timed event and sells extra time for a quest. show_choose_event_stage
 * finds a quest's event and opens the window with an event_goals_controller, which computes
 * progress from the quests anew on each request; once all goals are done, show_goto_barn ends the
 * base quest and flies its reward. Time is bought in two steps: event_add_time_controller asks the
 * player and schedules a command, and add_time checks the offer and charges for it when the
 * command runs. register_event_controllers ties the command, the window and the opener to their
 * names.
 */
#include "engine/quests/event_controllers.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/quests/goals_controller.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

constexpr auto add_time_command = "event_add_time";

struct time_offer {
    explicit time_offer(json_view source) : seconds(source["add_time"].small()), price(source["add_time_price"].small())
    {
    }

    int seconds;
    amount price;
};

// Completion wins over activity: a quest that is ready but still active shows as completed.
// Otherwise an active quest is in progress and any other is denied. The action comes from the
// first goal alone, and is empty for a quest without goals.
event_progress_item progress_of(const vorn_quest& quest)
{
    const bool is_done = quest.completed || quest.quest_ready;
    const auto state_if_open = quest.is_active() ? event_quest_in_progress : event_quest_deny;
    return {
        .caption = quest.name,
        .state = is_done ? event_quest_completed : state_if_open,
        .progress = quest.total_progress(),
        .count = quest.total_count(),
        .action = quest.goals.empty() ? "" : quest.goals.front().object_action,
        .quest_id = quest.id,
        .rooms_to_jump = quest.accessible_rooms,
    };
}

/// The add-time window of a quest sends it at the quest's own offer.
vorn_cmd_local_status add_time(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const vorn_quest& quest = require_active_quest(params.integer("quest_id"));
    const auto& offer = quest.facet<time_offer>();
    // A price of 0 passes and makes the extension free. A negative one must be refused because the
    // price is negated below: -5 would add 5 gold.
    if (offer.seconds <= 0 || offer.price < 0 || quest.end_date_time == end_date_max_value)
        fail("quest {} cannot be extended", quest.id);

    apply_rolls(certain_rolls({{"gold", -offer.price}}), state, services);
    quests_processor().extend_lifetime(quest.id, offer.seconds);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

} // namespace

object_type_id event_goals_controller::reward_type_id() const
{
    const object_info* reward = find_info(base().final_reward);
    return reward ? reward->type_id : 0;
}

// std::ranges::all_of is true for an empty list, so an event with no quest besides the base one
// counts as completed.
bool event_goals_controller::completed() const
{
    return std::ranges::all_of(
        get_event_progress(), [](const event_progress_item& item) { return item.state == event_quest_completed; });
}

std::vector<event_progress_item> event_goals_controller::get_event_progress() const
{
    std::vector<event_progress_item> items;
    // The base quest is told apart by its address, so quests_list must hold the very object that
    // quest_event_base points to.
    for (const vorn_quest* quest : m_event->quests_list)
        if (quest != &base())
            items.push_back(progress_of(*quest));
    return items;
}

void event_goals_controller::goto_button_action(const event_progress_item& item) const
{
    if (item.state == event_quest_in_progress)
        show_event_goals(item.quest_id);
}

void event_goals_controller::show_goto_barn(const rectangle& from) const
{
    if (!completed() || !base().is_active())
        return;
    quest_service& quests = quests_processor();
    quests.force_start(base().id);
    quests.end_non_auto_complete_quest(base().id);
    quests.update();

    city_barn_animation_impl flight;
    // The reward is read after the base quest was ended, so the event and that quest must outlive
    // the update above.
    flight.set_rewards_data({base().final_reward}, {from});
    flight.show_barn_update_animation({.close_window = false}, {});
}

amount event_add_time_controller::price() const
{
    return m_quest->facet<time_offer>().price;
}

void event_add_time_controller::on_add_time_btn_pressed() const
{
    // The callback keeps this command by value, with the quest's id in place of a pointer, so it
    // needs neither this controller nor the quest object when the player answers. The command
    // reads the offer again when it runs.
    const auto command = vorn_command::native(add_time_command, {{"quest_id", m_quest->id}});
    framework().dialogs().ask_to_spend_tarvbucks(
        {.product = m_quest->name, .price = price(), .ok_callback = [command] { schedule(command); }});
}

window show_choose_event_stage(vorn_quest_id id)
{
    const vorn_quest* quest = quests_processor().get_quest_by(id);
    const vorn_quest_event* event = quest ? quests_processor().get_event_by_name(quest->event) : nullptr;
    // The controller dereferences the base quest without a check, so an event that has none must
    // not reach it.
    if (event && event->quest_event_base)
        return show_dialog(build_in_time_dlg_name, build_in_time_dlg_params{event_goals_controller(*event)});
    warnlog("[quests] quest {} belongs to no event with a base quest", id);
    return {};
}

window show_event_goals(vorn_quest_id id)
{
    return quest_windows().show_choose_quest(id);
}

window show_event_add_time(vorn_quest_id id)
{
    const vorn_quest* quest = quests_processor().get_quest_by(id);
    if (!quest)
        return {};
    return show_dialog(city_event_add_time_dlg_name, city_event_add_time_dlg_params{event_add_time_controller(*quest)});
}

void register_event_controllers(engine& host)
{
    host.cmd_processor().add_native_command(add_time_command, "quest_id=ID:active_quest", add_time);
    quest_windows().add_window(
        build_in_time_dlg_name, [](const vorn_quest& quest) { return show_choose_event_stage(quest.id); });
    host.dialogs().add_opener("show_event_add_time", {id_key("id").required()},
        [](const command_params& arguments) { show_event_add_time(arguments.integer("id")); });
}

} // namespace city
