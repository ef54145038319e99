/*
 * Fills the bubble from top to bottom: the caption, a section for the object's state, then the
 * production and upgrade buttons. fill_state picks the section, and when it answers false the
 * buttons are not wired. fill_ready leaves m_is_ready for fill_production_button, so the state has
 * to be filled first. The countdown started here drives the timer label.
 */
#include "military/production/city_military_factory_bubble.h"

#include "core/bubble_stack.h"
#include "core/ui_utils.h"
#include "core/upgrade_caption.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "ui_common/conveyor/contract_bubble.h"

namespace city::military {
namespace {

constexpr double section_spacing = 3;

constexpr std::string_view log_prefix = "[city_military_factory_bubble::set_content]";

} // namespace

void city_military_factory_bubble::set_content()
{
    load_content("city_military_factory_bubble");
    const game_object* object = get_object();
    if (!object)
        return;
    // Has to run before fill_state, because the working section is given this countdown.
    m_countdown.start(object->time_left());

    bubble_stack stack(view(), section_spacing);
    stack.add(child("caption")).set_caption(object->info().stage_name());
    if (!fill_state(*object, stack))
        return;
    fill_production_button(stack.add(child("production")));
    fill_upgrade_button(*object, stack);
}

bool city_military_factory_bubble::fill_state(const game_object& object, bubble_stack& stack)
{
    // Tested before the class, so a factory base that is working shows its contract too.
    if (object.object_state == object_state_working)
        return fill_working(object, stack);
    // A factory base that is not working gets no section, and its button leads to production.
    if (object.info().superclass_name == "military_factory_base")
        return true;
    // For a line, this state means that a ready contract should be in the queue; fill_ready
    // answers false when none is found.
    if (object.object_state == object_state_abandoned)
        return fill_ready(object, stack);
    stack.insert(child("standby_widget"));
    return true;
}

bool city_military_factory_bubble::fill_working(const game_object& object, bubble_stack& stack)
{
    const auto working = conveyor::find_shown_contract(object, queue_contract_state::work, log_prefix);
    if (!working)
        return false;
    conveyor::show_working_contract(
        view(), stack, object, *working, m_countdown, [this] { use_action(action_force_contract); });
    return true;
}

bool city_military_factory_bubble::fill_ready(const game_object& object, bubble_stack& stack)
{
    const auto ready = conveyor::find_shown_contract(object, queue_contract_state::ready, log_prefix);
    m_is_ready = ready.has_value();
    if (ready)
        conveyor::show_product(stack.insert(child("ready_widget")), ready->product);
    return m_is_ready;
}

void city_military_factory_bubble::fill_production_button(const widget& button)
{
    if (m_is_ready) {
        // Only the ready case changes the label; otherwise the layout's caption stands.
        button.child("production_label").set_caption(tr("*CityMilitaryProductionDlgSendLable", "Send"));
        button.set_action([this] { use_action(action_pick); });
        return;
    }
    button.set_action([this] {
        // Asked at the press and not while filling, since the answer can change while the bubble
        // is open.
        const bool starts_tutorial = tutorial().check_can_start_military_tutorial();
        use_action(starts_tutorial ? action_military_start_tutorial : action_show_military_production);
    });
}

void city_military_factory_bubble::fill_upgrade_button(const game_object& object, const bubble_stack& stack)
{
    const widget button = child("upgrade").set_action([this] { use_action(action_choose_material); });
    button.child("upgrade_label").set_caption(get_upgrade_caption(object));
    // An empty produce list means there is nothing to upgrade to, so the button is taken out
    // again.
    if (object.info().produce.empty())
        stack.remove(button);
}

void city_military_factory_bubble::on_timer(millis tick)
{
    // The label is rewritten only when the countdown reports a step, not at every tick.
    if (m_countdown.step(tick))
        update_on_timer();
}

void city_military_factory_bubble::update_on_timer() const
{
    child("timer").set_time(m_countdown.seconds_left());
}

} // namespace city::military
