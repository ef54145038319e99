/*
 * Builds the bubble beside a research plate and gives it one of three looks: complete, startable
 * or information only. init has to run first, since it creates the widget that the other calls
 * use. The look is chosen once from the copied item; afterwards a script thread refreshes only the
 * remaining time. Both buttons close the bubble before they act.
 */
#include "transport/research/research_bubble.h"

#include "engine/model/object_factory.h"
#include "engine/scripting_server.h"
#include "engine/transport/transport_controller.h"
#include "transport/research/force_object_msgbox.h"

namespace city::transport {

research_bubble::research_bubble(research_item item, transport_controller& controller, widget parent)
    : m_item(std::move(item)), m_controller(controller), m_parent(std::move(parent))
{
}

void research_bubble::init()
{
    m_bubble = m_parent.create_child("research_bubble");
    const widget big = m_bubble.find_child("bubble_big_bg");
    const widget small = m_bubble.find_child("bubble_small_bg");
    if (!big || !small)
        return;

    // Tested first, so a finished research gets no button even when its requirements are met.
    if (m_controller.research_done(m_item))
        return show_complete(big, small);
    // While another research of this transport type runs, this one gets no start button. The
    // running one is not free either, but passes through research_in_progress, which is how its
    // speed-up is reached.
    const bool is_free = !m_controller.has_progress_research(m_controller.transport_type);
    if (m_item.check_requires && (is_free || m_item.research_in_progress))
        return show_startable(big, small);
    // Left for a research whose requirements are not met, or that has to wait for another; it
    // shows just the name.
    show_info(big, small);
}

void research_bubble::show_complete(const widget& big, const widget& small) const
{
    big.hide();
    small.show();
    const widget complete = small.find_child("complete_research").show();
    complete.find_child("research_name").set_caption(m_item.name);
    small.find_child("research_info").hide();
}

void research_bubble::show_info(const widget& big, const widget& small) const
{
    big.hide();
    small.show();
    const widget info = small.find_child("research_info").show();
    info.find_child("research_name").set_caption(m_item.name);
    small.find_child("complete_research").hide();
}

void research_bubble::show_startable(const widget& big, const widget& small)
{
    small.hide();
    big.show();
    big.find_child("research_name").set_caption(m_item.name);
    const widget start = big.find_child("research_button");
    const widget force = big.find_child("force_button");
    const widget timer = big.find_child("timer_bg");
    // The buttons act on values: the bubble has closed by the time they act.
    if (m_item.research_in_progress) {
        start.hide();
        force.show();
        timer.show();
        force.set_action([this] {
            on_destroy();
            force_research(m_item);
        });
        start_refresher();
        return;
    }
    // The panel holds the controls of both states, so each branch sets all three.
    start.show();
    force.hide();
    timer.hide();
    start.set_action([this] {
        on_destroy();
        m_controller.start_research(m_item);
    });
}

void research_bubble::start_refresher() const
{
    // The controller belongs to the window that the bubble stands in, so it is there while the bubble is.
    scripting().start_thread([bubble = m_bubble, controller = &m_controller, item = m_item] {
        // Stops the refresh once the bubble is destroyed, before the controller is used again.
        if (!bubble)
            return false;
        // The controller answers in milliseconds and the label takes seconds. The cast comes
        // before the division so that fractions survive: 1500 becomes 1.5.
        if (const widget label = bubble.find_child("timer_label"))
            label.set_time(static_cast<double>(controller->research_in_progress_time(item)) / ms_per_second);
        return true;
    });
}

// Neither function given to the box captures this object: one holds the controller's pointer and a
// copy of the item, the other a copy of force_callback. A callback set after the box has opened
// therefore does not reach it.
void research_bubble::force_research(const research_item& item) const
{
    const object_info* contract = find_info(item.contract_name);
    if (!contract)
        return;
    // As the force itself, the price is the window's controller's, which outlives the box.
    show_research_force_box(
        *contract, item.name, item.need_level,
        [controller = &m_controller, item] { return controller->research_force_price(item); },
        [on_force = force_callback] { call_if_set(on_force); });
}

std::unique_ptr<research_bubble> create_research_bubble(
    research_item item, transport_controller& controller, widget parent)
{
    return std::make_unique<research_bubble>(std::move(item), controller, std::move(parent));
}

} // namespace city::transport
