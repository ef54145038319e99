#include "events/lost_island/leisure/lost_island_leisure.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/event_parts/event_factory.h"
#include "core/ui_animations.h"
#include "engine/commands/local_state.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/object_classes.h"
#include "engine/ui/animation.h"
#include "engine/ui/windows.h"
#include "events/lost_island/main_building/lost_island_main_building_windows.h"
#include "support/text.h"

namespace city::lost_island {
namespace {

constexpr double arrival_flight_delay = 0.5;
constexpr std::string_view events_target = "events";
constexpr std::string_view quest_prefix = "quest";

/// The competition button that a reward's picture flies to: that of the event of the quest named by the info's first
/// target icon, when it targets the events; empty otherwise.
std::string competition_target_of(const object_info& info)
{
    if (info.target_icon.empty() || info.target_icon.front().target != events_target)
        return "";
    const std::string& name = info.target_icon.front().name;
    if (!name.starts_with(quest_prefix))
        return "";
    const std::optional<std::int64_t> id = to_integer(std::string_view(name).substr(quest_prefix.size()));
    const vorn_quest* quest = id ? quests_processor().get_quest_by(*id) : nullptr;
    return quest && !quest->event.empty() ? "competition_button_" + quest->event : "";
}

bool has_events_target(const object_info& info)
{
    return !info.target_icon.empty() && info.target_icon.front().target == events_target &&
        info.target_icon.front().name.starts_with(quest_prefix);
}

} // namespace

std::optional<item_amounts> check_short_requires(const drop_rolls& rolls)
{
    local_state now(game());
    const drop_check check(now);
    item_amounts rewards;
    for (const vorn_reward_item& item : items_of(rolls)) {
        if (!check.check_item_quantity(item.type_name, item.min_quantity))
            return std::nullopt;
        rewards[item.type_name] += item.min_quantity;
    }
    return rewards;
}

bool check_conditions(std::string_view action_name, const object_info* info)
{
    return info && check_short_requires(info->get_drop_action_rolls(action_name)).has_value();
}

lost_island_leisure::lost_island_leisure()
    : event_leisure({.bubble = "lost_island_leisure_bubble", .drop_status = "lost_island_leisure_drop_status"})
{
}

std::optional<object_next_state> lost_island_leisure::get_object_next_state(vorn_object_state state)
{
    if (state == object_state_abandoned)
        return object_next_state{.state = object_state_dirty, .timeout = 0};
    return event_leisure::get_object_next_state(state);
}

bool lost_island_leisure::fill_bubble_content_me(bubble_descriptor& bubble)
{
    if (is_drop_available())
        bubble.lua_script_name = "lost_island_leisure_bubble";
    return true;
}

void lost_island_leisure::set_rewards_after_roll(const item_amounts& rewards)
{
    m_rewards_after_roll = rewards;
    for (auto& [type_name, quantity] : m_rewards_after_roll) {
        const object_info* reward = framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
        if (!reward || reward->item_type != "competition_point")
            continue;
        const vorn_quest_event* event =
            quests_processor().get_event_by_name(reward->facet<competition_points_info>().event_name);
        if (event && event->quest_event_base)
            quantity = to_whole(static_cast<double>(quantity) *
                competitions::competition_scripting().get_competition_actions_coefficient(event->quest_event_base->id));
    }
}

void lost_island_leisure::action_clean_callback()
{
    if (!is_drop_available())
        return;
    const vector2 screen = screen_centre_of(native());
    std::vector<ui_utils::custom_tooltip> tooltips;
    for (const auto& [type_name, quantity] : m_rewards_after_roll) {
        tooltips.push_back({"+ " + framework().formats().format_digit_grouping(quantity), type_name + "_popup"});
        conlog("[lost_island_leisure] drop {}", type_name);
    }
    native().set_tooltips({});
    m_rewards_after_roll.clear();
    ui_utils::drop_custom_tooltips(tooltips, screen);
}

bool lost_island_leisure::local_proc_on_replace(local_state& state, delegate_obj_info& services)
{
    const object_info* arrived = services.get_object_info_provider().get_object_info_by_type_name(info().type_name);
    if (!arrived)
        fail("[lost_island_leisure] local_proc_on_replace: object_info is null");
    const drop_rolls& rolls = arrived->get_drop_action_rolls("on_replace");
    if (!rolls.empty())
        services.get_objects_checks().apply_drop_rolls(rolls, services.get_objects_checks().get_drop_check(state));
    if (!arrived->produce.empty())
        return true;
    // The final stage invites the player to apply its material to the main building; a command that fails after all
    // takes the invitation back.
    if (const window queued = queue_apply_material_window(*arrived, items_of(rolls), state.get_game().room_id))
        state.on_rollback([queued] { queued.end_dialog(); });
    return true;
}

bool lost_island_leisure_buildsite::local_proc_on_replace(local_state& state, delegate_obj_info& services)
{
    const object_info* arrived = services.get_object_info_provider().get_object_info_by_type_name(info().type_name);
    if (!arrived) {
        errlog("[{} local_proc_on_replace] local_proc_on_replace: object_info is null", m_class_name);
        return false;
    }
    const drop_rolls rolls = arrived->get_drop_action_rolls("on_replace");
    if (!rolls.empty())
        services.get_objects_checks().apply_drop_rolls(rolls, services.get_objects_checks().get_drop_check(state));
    init_barn_animator();
    const object_id id = native().id();
    framework().windows().desktop().add_animator(animation::sequence({
        animation::pause(arrival_flight_delay),
        animation::event([id, rolls, arrived] {
            game_object* object = find_object(id);
            if (auto* buildsite =
                    object ? dynamic_cast<lost_island_leisure_buildsite*>(&object->scripting_object()) : nullptr)
                buildsite->animate_to_barn(rolls, arrived);
        }),
    }));
    return true;
}

void lost_island_leisure_buildsite::init_barn_animator()
{
    if (!m_barn_animator)
        m_barn_animator.emplace();
    if (!m_barn_animator_params)
        m_barn_animator_params = barn_animator_params{.time_coef = 1.5, .require_dialog = false};
}

void lost_island_leisure_buildsite::animate_to_barn(const drop_rolls& rolls, const object_info* info)
{
    if (rolls.empty() || !info)
        return;
    const game_object* object = misc_functions::find_object_on_field(info->type_name);
    if (!object) {
        errlog(
            "[ {} local_proc_on_replace] not found object on field with type name: {}", m_class_name, info->type_name);
        return;
    }
    const vector2 screen = screen_centre_of(*object);
    const rectangle start{screen.x, screen.y, 0, 0};
    std::vector<std::string> to_storage;
    std::vector<std::string> to_competition;
    std::string competition_tag;
    for (const vorn_reward_item& item : items_of(rolls)) {
        const object_info* reward = framework().object_factory().get_surrogate_object_info_by_type_name(item.type_name);
        if (!reward) {
            errlog("[ {} local_proc_on_replace] can't get object info {}", m_class_name, item.type_name);
            continue;
        }
        if (!has_events_target(*reward))
            continue;
        if (std::string tag = competition_target_of(*reward); !tag.empty())
            competition_tag = std::move(tag);
        (competition_tag.empty() ? to_storage : to_competition).push_back(reward->shop_image_path);
    }
    init_barn_animator();
    const auto fly = [&](const std::vector<std::string>& pictures, const std::string& target) {
        if (pictures.empty())
            return;
        m_barn_animator_params->target_tag = target;
        m_barn_animator->set_rewards_data(pictures, std::vector<rectangle>(pictures.size(), start));
        m_barn_animator->show_barn_update_animation(*m_barn_animator_params, framework().windows().desktop());
    };
    fly(to_storage, "");
    fly(to_competition, competition_tag);
}

void register_lost_island_leisure(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_class<lost_island_leisure>(leisure_class_name);
    classes.add_class<lost_island_leisure_buildsite>(
        leisure_buildsite_class_name, leisure_buildsite_class_name, "lost_island_leisure_upgrade");
    classes.add_class<lost_island_leisure_buildsite>(
        leisure_last_buildsite_class_name, leisure_last_buildsite_class_name, "lost_island_leisure_last_upgrade");
    host.modules().add<event_parts::event_leisure_bubble>("lost_island_leisure_bubble", "lost_island_leisure_bubble");
}

} // namespace city::lost_island
