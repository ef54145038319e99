/*
 * Lays out the bubble over an event factory: the caption, a section for the factory's state, then
 * the buttons. set_content runs these steps in order and passes one bubble_stack through them, so
 * the order of the calls is the order of the sections. The virtual hooks let a derived bubble add
 * sections or change the countdown and pictures. The countdown started there is shared with
 * on_timer, which rewrites the timer widget as it steps.
 */
#include "competitions/event_parts/event_factory_bubble.h"

#include "core/bubble_stack.h"
#include "core/ui_utils.h"
#include "core/upgrade_caption.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "ui_common/conveyor/contract_bubble.h"

namespace city::event_parts {

namespace {

constexpr double section_spacing = 3;

} // namespace

void event_factory_bubble::set_content()
{
    load_content(m_style.layout);
    const game_object* object = get_object();
    if (!object || !is_ready_to_fill())
        return;
    // Started before the sections are filled, because fill_working hands the countdown on to
    // show_working_contract.
    m_countdown.start(work_left(*object));

    bubble_stack stack(view(), section_spacing);
    stack.add(child("caption")).set_caption(object->info().description);
    after_caption(stack);
    const bool can_put = misc_functions::object_has_avaliable_contracts(*object);
    // When the contract to show is not found, filling stops here: the caption stays, but the
    // buttons get no actions and after_filled is not called.
    if (!fill_state(*object, stack, can_put))
        return;
    fill_buttons(*object, stack, can_put);
    after_filled(*object);
}

std::optional<conveyor::contract_product> event_factory_bubble::find_shown(
    const game_object& object, queue_contract_state state) const
{
    return conveyor::find_shown_contract(
        object, state, fmt::format("[{}] [set_content]", m_style.log_name), m_style.entry);
}

bool event_factory_bubble::fill_state(const game_object& object, bubble_stack& stack, bool can_put)
{
    if (object.object_state == object_state_working)
        return fill_working(object, stack);
    if (object.object_state == object_state_abandoned)
        return fill_ready(object, stack);
    // An idle factory that can take no contract gets no hint, yet this still counts as filled, so
    // the buttons follow.
    if (can_put)
        stack.insert(child("standby_widget"));
    return true;
}

bool event_factory_bubble::fill_working(const game_object& object, bubble_stack& stack)
{
    const auto working = find_shown(object, queue_contract_state::work);
    if (!working)
        return false;
    // Stays empty for a style without force, and is passed on either way.
    callback force;
    if (m_style.has_force)
        force = [this] { use_action(action_force_contract, create_action_params()); };
    conveyor::show_working_contract(
        view(), stack, object, *working, product_picture(working->product), m_countdown, std::move(force));
    return true;
}

bool event_factory_bubble::fill_ready(const game_object& object, bubble_stack& stack)
{
    const auto ready = find_shown(object, queue_contract_state::ready);
    if (!ready)
        return false;
    conveyor::show_product(stack.insert(child("ready_widget")), product_picture(ready->product));
    widget take;
    if (m_style.take_moves_with_growth) {
        // The take button moves down with the bubble's growth for it.
        take = stack.add(child("take").show());
        stack.vertical_size_correction(take, true);
    } else {
        take = stack.insert(child("take"));
    }
    take.set_action([this] { use_action(action_pick); });
    return true;
}

void event_factory_bubble::fill_buttons(const game_object& object, bubble_stack& stack, bool can_put)
{
    const widget production = stack.add(child("production"));
    production.set_action([this] {
        vorn_action_params params = create_action_params();
        // The string picks the page of the building window: "build" here, metro_style_upgrade_page
        // for the upgrade button below.
        params.str_value = "build";
        use_action(action_show_metro_style, params);
    });
    if (!can_put)
        stack.remove(production);

    const widget upgrade = child("upgrade").set_action([this] {
        vorn_action_params params = create_action_params();
        params.str_value = std::string(metro_style_upgrade_page);
        use_action(action_show_metro_style, params);
    });
    upgrade.child("upgrade_label").set_caption(get_upgrade_caption(object));
    // The two buttons drop out independently: production when no contract can be put, upgrade when
    // the info's produce is empty.
    if (object.info().produce.empty())
        stack.remove(upgrade);
}

void event_factory_bubble::on_timer(millis tick)
{
    if (!m_countdown.step(tick))
        return;
    const widget timer = child("timer");
    // Hiding is tested first, so it wins if a style sets both flags. At exactly 0 the timer is
    // still shown. With 2000 ms overrun, left() is -2000: a hiding style hides the timer, a style
    // that counts below zero shows -2 seconds, and the others stay at 0.
    if (m_style.hides_finished_timer && m_countdown.left() < 0)
        timer.hide();
    else if (m_style.counts_below_zero)
        timer.set_time(to_seconds(m_countdown.left()));
    else
        timer.set_time(m_countdown.seconds_left());
}

} // namespace city::event_parts
