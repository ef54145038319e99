/*
 * Checks, scales and shows the rewards of event leisure buildings. For a clean,
 * set_rewards_after_roll() stores the scaled amounts and action_clean_callback() later shows and
 * empties them, so the roll has to come before the callback. For a new stage, apply_arrival_drop()
 * applies the drop to the state, while fly_arrival_drop_later() waits and then sorts the reward
 * pictures into a storage batch and a competition batch. Both batches go through
 * fly_event_rewards(), whose animator and parameters live in one component of the framework and
 * are shared by its callers.
 */
#include "competitions/event_parts/leisure_rewards.h"

#include "competitions/competition_scripting_manager.h"
#include "core/ui_animations.h"
#include "engine/commands/local_state.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/animation.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city::event_parts {
namespace {

constexpr double arrival_flight_delay = 0.5;
constexpr std::string_view events_target = "events";
constexpr std::string_view quest_prefix = "quest";

/// The animator and parameters that fly the rewards of the game's event buildings.
struct arrival_flights {
    city_barn_animation_impl animator;
    barn_animator_params params{.time_coef = 1.5, .require_dialog = false};
};

// The component is added on the first call and found again afterwards, so a flight can start
// without any setup beforehand.
arrival_flights& shared_arrival_flights()
{
    if (auto* flights = framework().find_component<arrival_flights>())
        return *flights;
    return framework().add_component<arrival_flights>();
}

/// The competition button that a reward's picture flies to: that of the event of the quest named by the info's first
/// target icon, when it targets the events; empty otherwise.
std::string competition_target_of(const object_info& info)
{
    // Just the first target icon decides; further icons of the type are not looked at.
    if (info.target_icon.empty() || info.target_icon.front().target != events_target)
        return "";
    const std::string& name = info.target_icon.front().name;
    if (!name.starts_with(quest_prefix))
        return "";
    // What follows the prefix must be a number: "quest45" looks up quest 45, and if that quest's
    // event is "fair" the answer is "competition_button_fair". A name without a number, an unknown
    // quest or a quest without an event gives the empty string.
    const std::optional<std::int64_t> id = to_integer(std::string_view(name).substr(quest_prefix.size()));
    const vorn_quest* quest = id ? quests_processor().get_quest_by(*id) : nullptr;
    return quest && !quest->event.empty() ? "competition_button_" + quest->event : "";
}

// Looser than competition_target_of(): the quest need not exist, so an item can pass here and
// still have no competition button.
bool has_events_target(const object_info& info)
{
    return !info.target_icon.empty() && info.target_icon.front().target == events_target &&
        info.target_icon.front().name.starts_with(quest_prefix);
}

void fly_arrival_drop(const drop_rolls& rolls, const object_info& arrived, std::string_view log_prefix)
{
    // The object is looked up when the flight starts, not when it is scheduled, so one that has
    // left the field in the meantime ends here with a log entry and no flight.
    const game_object* object = misc_functions::find_object_on_field(arrived.type_name);
    if (!object) {
        errlog(
            "[ {} local_proc_on_replace] not found object on field with type name: {}", log_prefix, arrived.type_name);
        return;
    }
    const vector2 screen = framework().scene_view().world_to_screen(object->get_bubble_pos());
    // A rectangle without size: the pictures start from the point of the object's bubble.
    const rectangle start{screen.x, screen.y, 0, 0};
    std::vector<std::string> to_storage;
    std::vector<std::string> to_competition;
    std::string competition_tag;
    for (const vorn_reward_item& item : items_of(rolls)) {
        const object_info* reward = framework().object_factory().get_surrogate_object_info_by_type_name(item.type_name);
        if (!reward) {
            errlog("[ {} local_proc_on_replace] can't get object info {}", log_prefix, item.type_name);
            continue;
        }
        if (!has_events_target(*reward))
            continue;
        // The tag carries over to the items after it. If the first of three items has no button,
        // the second has one and the third has none, the first goes to the storage and the other
        // two go to the competition.
        if (std::string tag = competition_target_of(*reward); !tag.empty())
            competition_tag = std::move(tag);
        (competition_tag.empty() ? to_storage : to_competition).push_back(reward->shop_image_path);
    }
    fly_event_rewards(start, to_storage, to_competition, competition_tag);
}

} // namespace

void fly_event_rewards(const rectangle& start, const std::vector<std::string>& to_storage,
    const std::vector<std::string>& to_competition, const std::string& competition_tag)
{
    arrival_flights& flights = shared_arrival_flights();
    const auto fly = [&](const std::vector<std::string>& pictures, const std::string& target) {
        if (pictures.empty())
            return;
        // The parameters outlive the call, so the target is written for each batch; otherwise a
        // storage flight would inherit the button of an earlier competition flight.
        flights.params.target_tag = target;
        // Each picture needs its own start rectangle, hence as many copies of the same one as
        // there are pictures.
        flights.animator.set_rewards_data(pictures, std::vector<rectangle>(pictures.size(), start));
        flights.animator.show_barn_update_animation(flights.params, framework().windows().desktop());
    };
    fly(to_storage, "");
    fly(to_competition, competition_tag);
}

std::optional<item_amounts> check_short_requires(const drop_rolls& rolls)
{
    // The check runs against a local state built from the game at this moment, so the answer holds
    // for now and has to be asked again later.
    local_state now(game());
    return drop_check(now).check_short_requires(rolls);
}

bool check_conditions(std::string_view action_name, const object_info* info)
{
    // A null type answers false before its rolls are read.
    return info && check_short_requires(info->get_drop_action_rolls(action_name)).has_value();
}

// Changes the amounts in place, so a second call on the same amounts would multiply them again.
// With a coefficient of 1.5, 10 points become 15; other reward types keep their quantity.
void scale_competition_points(item_amounts& rewards)
{
    for (auto& [type_name, quantity] : rewards) {
        const object_info* reward = framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
        if (!reward || reward->item_type != "competition_point")
            continue;
        const vorn_quest_event* event =
            quests_processor().get_event_by_name(reward->facet<competition_points_info>().event_name);
        // Without a known event and its base there is no competition id to ask a coefficient for,
        // and the quantity stays.
        if (event && event->quest_event_base)
            quantity = to_whole(static_cast<double>(quantity) *
                competitions::competition_scripting().get_competition_actions_coefficient(event->quest_event_base->id));
    }
}

void drop_reward_tooltips(game_object& object, const item_amounts& rewards, std::string_view log_prefix)
{
    const vector2 screen = framework().scene_view().world_to_screen(object.get_bubble_pos());
    std::vector<ui_utils::custom_tooltip> tooltips;
    for (const auto& [type_name, quantity] : rewards) {
        tooltips.push_back({"+ " + framework().formats().format_digit_grouping(quantity), type_name + "_popup"});
        conlog("[{}] drop {}", log_prefix, type_name);
    }
    // Cleared before the reward tooltips are dropped, so that the two sets do not show together.
    object.set_tooltips({});
    ui_utils::drop_custom_tooltips(tooltips, screen);
}

void tool_leisure::set_rewards_after_roll(const item_amounts& rewards)
{
    // Scaling works on the stored copy; the caller's amounts stay as rolled. A new roll replaces
    // the previous one and is not added to it.
    m_rewards_after_roll = rewards;
    scale_competition_points(m_rewards_after_roll);
}

void tool_leisure::action_clean_callback()
{
    // Asked again at callback time. When the drop is not available, nothing is shown and the
    // stored rewards stay until the next roll replaces them.
    if (!is_drop_available())
        return;
    drop_reward_tooltips(native(), m_rewards_after_roll, m_log_prefix);
    // Emptied once shown, so that a later callback without a new roll does not show the same
    // rewards twice.
    m_rewards_after_roll.clear();
}

const object_info& tool_leisure::apply_arrival_drop(
    local_state& state, delegate_obj_info& services, std::string_view missing_info)
{
    // Looked up afresh by type name through the given services, so the drop and the returned
    // reference belong to the type that info() names at the time of the call.
    const object_info* arrived = services.get_object_info_provider().get_object_info_by_type_name(info().type_name);
    if (!arrived)
        fail("{}", missing_info);
    const drop_rolls& rolls = arrived->get_drop_action_rolls("on_replace");
    if (!rolls.empty())
        services.get_objects_checks().apply_drop_rolls(rolls, services.get_objects_checks().get_drop_check(state));
    return *arrived;
}

void fly_arrival_drop_later(const drop_rolls& rolls, const object_info& arrived, std::string_view log_prefix)
{
    if (rolls.empty())
        return;
    // The event runs after the caller has returned, so it holds its own copies of the rolls and
    // the prefix. The arrived type is held by reference and must outlive the pause.
    framework().windows().desktop().add_animator(animation::sequence({
        animation::pause(arrival_flight_delay),
        animation::event(
            [rolls, &arrived, prefix = std::string(log_prefix)] { fly_arrival_drop(rolls, arrived, prefix); }),
    }));
}

} // namespace city::event_parts
