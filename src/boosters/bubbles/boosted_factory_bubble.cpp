/*
 * Fills a factory's bubble with stacked sections chosen by the factory's state, then runs its
 * timer at the speed of the boost. set_content creates the stack first, because the insert helpers
 * add to it; the boosted look comes last, as it recolours the timer made by show_state. After that
 * on_timer counts steps of one second of work, and update_on_timer turns the count into the time
 * and price shown. Force and take look the factory up again when tapped.
 */
#include "boosters/bubbles/boosted_factory_bubble.h"

#include "boosters/boosters_utils.h"
#include "boosters/bubbles/boosted_bubble_look.h"
#include "core/ui_utils.h"
#include "core/upgrade_caption.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/animation.h"

namespace city::boosters {
namespace {

constexpr double section_gap = 3;

const object_info* active_contract(const game_object* factory)
{
    return factory ? find_info(factory->scripting_object().get_contract_id()) : nullptr;
}

// A factory whose product is ready gets no shine even with a boost recorded: it must be working,
// have a positive ratio and belong to a type whose end time is above zero.
bool is_boosted(const game_object& factory, const boosters_manager& manager)
{
    return factory.object_state == object_state_working && get_boost(factory).booster_ratio > 0 &&
        manager.get_boosters_end_time(use_booster_type(factory.info())) > 0;
}

} // namespace

void boosted_factory_bubble::set_content()
{
    load_content(module_name());
    const game_object* factory = get_object();
    const boosters_manager* manager = boosters_utils::get_boosters_manager();
    if (!factory || !manager)
        return;

    m_sections.emplace(view(), section_gap).add(child("caption").set_caption(factory->info().description));
    // A false result ends the filling here, so neither the upgrade button nor the boosted look is
    // added.
    if (!show_state(*factory))
        return conlog("[{}] [set_content] ERROR! No active contract found", module_name());
    if (!factory->info().produce.empty())
        insert_upgrade_button(*factory);
    if (is_boosted(*factory, *manager))
        show_boosted_look(manager->get_boosters_acceleration(use_booster_type(factory->info())));
}

bool boosted_factory_bubble::show_state(const game_object& factory)
{
    const object_info* contract = active_contract(&factory);
    switch (factory.object_state) {
    case object_state_working:
        // Must be set before insert_timer_and_force, which starts the timer from it; later steps
        // are subtracted from this fixed value.
        m_process_end = get_work_left(factory);
        if (!is_tutorial_mode())
            factory.scripting_object().set_need_update_bubble(false);
        if (!contract)
            return false;
        show_product_in_work(*contract);
        insert_timer_and_force();
        return true;
    case object_state_abandoned:
        if (!contract)
            return false;
        show_ready_product(*contract);
        insert("take").set_action([this] { take(); });
        return true;
    case object_state_standby: show_standby(factory); return true;
    // Other states are no error: the bubble keeps its caption and, where the factory produces
    // something, the upgrade button.
    default: return true;
    }
}

widget boosted_factory_bubble::insert(std::string_view section_tag)
{
    return m_sections->insert(child(section_tag));
}

void boosted_factory_bubble::insert_timer_and_force()
{
    m_timer = insert("timer_widget").child("timer").set_time(m_process_end);
    update_force_price();
    insert("force").set_action([this] { force(); });
}

void boosted_factory_bubble::insert_production_button()
{
    insert("production").set_action([this] { use_action(action_show_metro_style, {.str_value = "build"}); });
}

void boosted_factory_bubble::insert_upgrade_button(const game_object& factory)
{
    const widget button = insert("upgrade");
    button.set_action([this] { use_action(action_show_metro_style, {.str_value = "apply"}); });
    button.child("upgrade_label").set_caption(get_upgrade_caption(factory));
}

void boosted_factory_bubble::show_boosted_look(double acceleration)
{
    m_sun = show_boosted_bubble_look(view());

    // A zero acceleration leaves the step at 1, which keeps on_timer from dividing by zero.
    if (acceleration > 0)
        m_step_acceleration = acceleration;
    m_timer.set_color(boosted_timer_color);
}

void boosted_factory_bubble::on_destroy()
{
    m_sun.cancel_animation();
}

// The first tick only sets the deadline; a later one past it counts a single step. The deadline
// then moves by the delay rather than from now, so late ticks lose no steps: they are made up one
// per call. At 2.5 a step lasts 400 ms.
void boosted_factory_bubble::on_timer(millis tick)
{
    // Not a tick_counter: at x3 a step is no whole number of milliseconds.
    const double delay = ms_per_second / m_step_acceleration;
    const auto now = static_cast<double>(tick);
    m_next_step_tick = m_next_step_tick.value_or(now + delay);
    if (now <= *m_next_step_tick)
        return;
    *m_next_step_tick += delay;
    update_on_timer(++m_step_counter);
}

// With 125.5 seconds left at opening, step 5 gives 120.5, rounded up to 121, and the price stays;
// step 6 gives 119.5, rounded up to 120, and the price is refreshed.
void boosted_factory_bubble::update_on_timer(std::int64_t step_counter)
{
    const double time_to_end = m_process_end - static_cast<double>(step_counter);
    if (time_to_end < 0) {
        m_timer.hide();
        return;
    }
    m_timer.set_time(time_to_end);

    // The price follows whenever the timer shows a whole minute.
    if (to_whole(std::ceil(time_to_end)) % ui_utils::sec_in_min != 0)
        return;
    const game_object* factory = get_object();
    if (active_contract(factory) && factory->object_state == object_state_working)
        update_force_price();
}

void boosted_factory_bubble::update_force_price()
{
    // The price of the work left now, as the force command reckons it.
    if (const game_object* factory = get_object())
        m_force_price.show(child("force_label"), *factory);
}

void boosted_factory_bubble::force()
{
    // The tap takes at most the price shown: where a state has raised it since, the player sees the new one first.
    // Short of gold for what the force takes, the shop's "not enough" window opens.
    const game_object* factory = get_object();
    if (factory && m_force_price.holds(*factory) && ask_force(*factory))
        use_action(action_force_contract, {.do_not_schedule_action = true});
}

void boosted_factory_bubble::take() const
{
    const game_object* factory = get_object();
    const object_info* contract = active_contract(factory);
    if (!contract)
        return;
    const std::string& slot = contract->facet<chain_contract>().production_slot;
    if (slot.empty())
        return;

    // The slot is itself counted as a barn item: a count of zero means no room, and then the
    // factory's own action_cant_pick_dlg runs, or the plain pick if it has none.
    const bool has_room = game().get_barn_items_count_by_type_name(slot) != 0;
    const auto& cant_pick = factory->info().facet<chain_factory_info>().action_cant_pick_dlg;
    use_action(has_room ? action_pick : cant_pick.value_or(action_pick));
}

} // namespace city::boosters
