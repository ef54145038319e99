/*
 * Keeps the widget tree under two roots, the desktop and a backstage for windows not yet shown,
 * and carries windows from creation to their end. `create_window` builds one backstage,
 * `put_on_screen` appends it to `m_shown`, whose order runs from back to front, and `destroy` runs
 * the closing hooks and parks the node in `m_graveyard`. Nodes are let go in `end_turn`, so code
 * still running on one during the turn does not lose it.
 */
#include "engine/ui/windows.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/platform/effects.h"
#include "engine/ui/dialog.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/internal/window_control.h"
#include "engine/ui/layouts.h"

namespace city {
namespace {

// Marks the whole subtree without calling `on_destroy`: `destroy` has run those hooks beforehand
// through `end_modules`, while `shut_down` goes without them.
void mark_dead(widget_node& node)
{
    node.stage = widget_node::life_stage::dead;
    // One that came in while the hooks ran has missed its own.
    if (node.module)
        framework().modules().stop(*node.module);
    for (const auto& child : node.children)
        mark_dead(*child);
}

/// A window whose last hook is running is gone for everybody else.
bool is_open(const window& shown)
{
    return shown && shown.node()->stage == widget_node::life_stage::alive;
}

} // namespace

window_system::window_system(const device_info& device)
    : m_device(device), m_desktop(std::make_shared<widget_node>()), m_backstage(std::make_shared<widget_node>())
{
    m_desktop->tag = "desktop";
}

window_system::~window_system() = default;

widget window_system::desktop() const
{
    fit_desktop_to_device();
    return widget(m_desktop);
}

void window_system::set_clear(bool on)
{
    if (std::exchange(m_is_clear, on) != on)
        effects().set_clear(on);
}

void window_system::fit_desktop_to_device() const
{
    const double density = m_device.pixels_per_unit();
    // Pixels divided by the density give layout units: 1200 pixels at 2 pixels per unit make a
    // width of 600.
    m_desktop->rect = {0, 0, m_device.screen_size_cx / density, m_device.screen_size_cy / density};
}

window window_system::find_window(std::string_view tag) const
{
    for (auto shown = m_shown.rbegin(); shown != m_shown.rend(); ++shown)
        if (is_open(*shown) && shown->node()->tag == tag)
            return *shown;
    return {};
}

bool window_system::has_had_tag(std::string_view tag) const
{
    // The search catches a window that was given a new tag this turn, before `end_turn` has
    // recorded it.
    return m_tags_had.contains(tag) || find_window(tag);
}

window window_system::get_active_modal_dialog() const
{
    for (auto shown = m_shown.rbegin(); shown != m_shown.rend(); ++shown)
        if (is_open(*shown) && shown->is_modal())
            return *shown;
    return {};
}

void window_system::bring_to_front(const window& shown)
{
    // The window goes to the end of the list and the others keep their order: raising B turns A,
    // B, C into A, C, B.
    std::stable_partition(
        m_shown.begin(), m_shown.end(), [front = shown](const window& each) { return each != front; });
    shown.raise();
}

std::vector<std::string> window_system::get_all_modal_dialog_tags() const
{
    std::vector<std::string> tags;
    for (const window& shown : m_shown)
        if (is_open(shown) && shown.is_modal())
            tags.push_back(shown.tag());
    return tags;
}

void window_system::close_all_modals()
{
    // Loops over a copy, because the hooks that `end_dialog` sets off may open windows and so
    // change `m_shown`.
    const auto shown = m_shown;
    for (auto each = shown.rbegin(); each != shown.rend(); ++each)
        if (each->is_modal())
            each->end_dialog();
}

void window_system::close_all_modals_cb(callback when_closed)
{
    close_all_modals();
    framework().post(std::move(when_closed));
}

void window_system::press_back()
{
    const window front = get_active_modal_dialog();
    const auto* module = front.scripting_object<dialog>();
    if (module && !module->dont_close_by_back_button && front.takes_input())
        front.request_close();
}

window window_system::create_window(std::unique_ptr<dialog> module)
{
    const widget created = framework().json_ui_manager().create_widget(widget(m_backstage), "lumo_dialog");
    created.set_tag(module->module_name());
    attach(created, std::move(module));
    attach(created, std::make_unique<window_control>());
    return window(created);
}

void window_system::put_on_screen(const widget& created)
{
    if (created.get_parent() == widget(m_backstage))
        created.set_parent(desktop());
    m_shown.emplace_back(created);
    m_tags_had.insert(created.tag());
}

void window_system::attach(const widget& host, std::unique_ptr<view_module> module)
{
    widget_node* node = host.node();
    if (!node || node->module)
        fail("{} needs a live widget of its own", module->module_name());
    module->m_view = host;
    node->module = std::move(module);
}

void window_system::attach(const widget& owner, std::unique_ptr<widget_control> control)
{
    control->m_owner = owner;
    owner.node()->control = std::move(control);
    m_with_control.push_back(owner);
}

void window_system::destroy(widget_node& node)
{
    // A second call, even from the widget's own hook, returns here because the stage is no longer
    // alive. The desktop cannot be destroyed this way.
    if (node.stage != widget_node::life_stage::alive || &node == m_desktop.get())
        return;
    // The hooks run while the node still hangs in the tree. Marking comes last, so that it also
    // reaches children that the hooks have added.
    end_modules(node);
    m_graveyard.push_back(node.detach());
    mark_dead(node);
}

void window_system::end_modules(widget_node& node)
{
    // A hook may destroy, move or add widgets, this one and those around it included.
    node.stage = widget_node::life_stage::ending;
    if (view_module* module = node.module.get(); module && module->is_alive()) {
        run_hook(module->module_name(), [module] { module->on_destroy(); });
        framework().modules().stop(*module);
    }
    // Loops over a copy, since hooks may alter the list. The check passes over children that have
    // meanwhile moved to another parent or already ended.
    for (const auto& child : std::vector(node.children))
        if (child->parent == &node && child->stage == widget_node::life_stage::alive)
            end_modules(*child);
}

// Goes by index and reads the size anew each round, since a control may append to the list and
// move its storage. Dead entries are skipped, not erased, which keeps the indices steady until
// `end_turn`.
void window_system::update(millis tick)
{
    // Widgets made along the way are served in this same turn, so a list has its cells by the end of it.
    for (std::size_t i = 0; i < m_with_control.size(); ++i)
        if (const widget_node* node = m_with_control[i].node())
            run_hook(node->type, [&] { node->control->update(tick); });
}

void window_system::end_turn()
{
    framework().json_ui_manager().check_bindings();
    for (const window& shown : m_shown)
        if (shown && !m_tags_had.contains(shown.tag()))
            m_tags_had.insert(shown.tag());
    if (m_graveyard.empty())
        return;
    // Dead handles leave both lists before the nodes are freed. The graveyard is then swapped for
    // an empty one, so whatever a destructor destroys lands there and waits for a later turn.
    std::erase_if(m_with_control, [](const widget& each) { return !each; });
    std::erase_if(m_shown, [](const window& each) { return !each; });
    // A destructor may destroy further widgets.
    std::exchange(m_graveyard, {}).clear();
}

void window_system::shut_down()
{
    // Both trees are marked before either is freed, so that a `destroy` called on their widgets by
    // a destructor returns at once.
    mark_dead(*m_desktop);
    mark_dead(*m_backstage);
    m_desktop->children.clear();
    m_backstage->children.clear();
    m_graveyard.clear();
}

widget desktop()
{
    return framework().windows().desktop();
}

} // namespace city
