/*
 * Decides how an event building becomes dirty, what a tap on it does and how its clean is rewarded
 * on screen. Nearly every choice rests on two questions: whether the building can be cleaned in
 * its state, and whether its drop can be had now. The answers pick the action, the status picture
 * and the bubble, so they have to stay consistent across the methods. The rolled rewards are
 * stored first and shown by the success callback. The bubble reads the object's state once when
 * its content is set, then only advances its countdown.
 */
#include "competitions/event_parts/event_leisure.h"

#include "competitions/event_parts/event_factory.h"
#include "core/bubble_stack.h"
#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_states.h"
#include "engine/ui/windows.h"
#include "support/text.h"
#include "ui_common/reward_info.h"

namespace city::event_parts {
namespace {

constexpr double section_spacing = 3;

} // namespace

bool event_leisure::is_drop_available()
{
    return misc_functions::check_drop_action_conditions("clean", info());
}

vorn_action event_leisure::get_auto_action()
{
    // The counterpart of `get_default_action()`: with the drop on offer this gives no action, and
    // without it a building that can be cleaned is cleaned directly.
    return can_clean(native().object_state) && !is_drop_available() ? action_clean : action_nop;
}

vorn_action event_leisure::get_default_action(vorn_action_params* params)
{
    if (can_clean(native().object_state) && is_drop_available())
        return action_nop;
    return vorn_building_base::get_default_action(params);
}

bool event_leisure::can_clean(vorn_object_state state)
{
    // A type whose `abandoned_length` is 0 can never be cleaned, whatever its state. Standby
    // counts as well as dirty, so cleaning need not wait for the change of state.
    return info().abandoned_length > 0 && (state == object_state_standby || state == object_state_dirty);
}

std::optional<object_next_state> event_leisure::get_object_next_state(vorn_object_state state)
{
    // Only a transition that the type's own states lead to dirty is timed here; for others no next
    // state is given.
    if (info().facet<object_states_info>().get_state_transition(state) != object_state_dirty)
        return std::nullopt;
    // With an `abandoned_length` of 3600, a building in standby turns dirty after a timeout of
    // 3600, while one that has just been built does so with a timeout of 0.
    if (state == object_state_standby)
        return object_next_state{.state = object_state_dirty, .timeout = info().abandoned_length};
    if (state == object_state_building)
        return object_next_state{.state = object_state_dirty, .timeout = 0};
    return std::nullopt;
}

std::string event_leisure::get_status_image_path_impl(int /*subobject*/)
{
    // The empty path stands for no status picture. Otherwise the picture follows the same drop
    // test as the tap, so it announces what the tap will do.
    if (!can_clean(native().object_state))
        return "";
    return std::string(is_drop_available() ? m_style.drop_status : m_style.tax_status);
}

bool event_leisure::fill_bubble_content_me(bubble_descriptor& bubble)
{
    if (!is_drop_available())
        return fill_bubble_content_me_lua(bubble);
    bubble.lua_script_name = std::string(m_style.bubble);
    return true;
}

callback event_leisure::get_clean_action_succes_callback()
{
    return guard([this] { action_clean_callback(); });
}

void event_leisure::action_clean_callback()
{
    if (!is_drop_available())
        return;
    std::vector<city_tooltip_data> tooltips;
    std::vector<std::string> pictures;
    // Uses the amounts given earlier to `set_rewards_after_roll()`. A reward without an info is
    // left out of both vectors, so tooltips and pictures stay in step.
    for (const auto& [type_name, quantity] : m_rewards_after_roll) {
        const object_info* reward = find_reward_info(type_name);
        if (!reward)
            continue;
        tooltips.push_back(city_utils::create_tooltip(fmt::format("+ {} {}", quantity, reward->description)));
        pictures.push_back(reward->shop_image_path);
    }
    native().add_tooltips(tooltips);
    // Cleared once shown, so that the next clean does not repeat these rewards.
    m_rewards_after_roll.clear();
    m_flight.fly(native(), std::move(pictures));
}

void event_leisure_bubble::set_content()
{
    load_content(m_layout);
    const game_object* object = get_object();
    if (!object)
        return;
    const object_info& info = object->info();

    bubble_stack stack(view(), section_spacing);
    stack.add(child("caption")).set_caption(info.description);
    // A building place shows only its name and the place label; the return keeps the timer and the
    // buttons below from being set up.
    if (info.facet<object_states_info>().is_buildingplace) {
        child("place_label_widget").show();
        return;
    }
    // With the flag set, a type whose `abandoned_length` is 0 shows no countdown; without the
    // flag, the state alone decides.
    if (object->object_state == object_state_abandoned &&
        (!m_countdown_needs_rest_period || info.abandoned_length > 0)) {
        m_countdown.start(object->time_left());
        m_counts_down = true;
        // The first value is written here, because `on_timer()` writes only when a step of the
        // countdown reports a change.
        child("timer").set_time(m_countdown.seconds_left());
        child("timer_widget").show();
    }
    const bool is_dirty = object->object_state == object_state_dirty;
    if (is_dirty || (object->object_state == object_state_standby && info.abandoned_length > 0)) {
        child("clean").show().set_action([this] { use_action(action_clean, create_action_params()); });
        stack.insert(child("drop_widget"));
    }
    if (!info.produce.empty())
        child("upgrade").show().set_action([this] { use_action(action_choose_material, create_action_params()); });
}

void event_leisure_bubble::on_timer(millis tick)
{
    // `m_counts_down` is tested first, so a countdown that was never started is not stepped.
    if (m_counts_down && m_countdown.step(tick))
        child("timer").set_time(m_countdown.seconds_left());
}

} // namespace city::event_parts
