/*
 * Implements the widget tree and the weak handles to it. A parent's child list owns its nodes and
 * each node points back at its parent, so every move goes through `detach` and `append`, which
 * keep the two in step. Handle methods first ask `node()`, and do nothing or give a default when
 * it is null. Names of actions and delegates are resolved from a node outwards, tags from a node
 * inwards. The last part walks the visible widgets for whoever draws or inspects them.
 */
#include "engine/ui/widget.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/internal/animator_service.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/layouts.h"
#include "engine/ui/textures.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {
namespace {

// Depth first: a match deep inside the first child comes before the second child itself. The
// parent's own tag is not tested.
widget_node* find_below(const widget_node& parent, std::string_view tag)
{
    for (const auto& child : parent.children) {
        if (child->tag == tag)
            return child.get();
        if (child->children.empty())
            continue;
        if (widget_node* found = find_below(*child, tag))
            return found;
    }
    return nullptr;
}

/// Takes the widgets below of the wanted tags, each at its first match, and removes the tag from those wanted; true
/// when none is wanted any more.
bool take_below(
    const widget_node& parent, hashed_name_map<std::vector<std::size_t>>& wanted, std::vector<widget>& found)
{
    for (const auto& child : parent.children) {
        // One tag may be wanted at several indexes, and all of them get this widget. Erasing the
        // tag then keeps a later widget of the same tag from replacing the first match.
        if (const auto place = wanted.find(child->tag); place != wanted.end()) {
            for (const std::size_t index : place->second)
                found[index] = child->handle();
            wanted.erase(place);
            if (wanted.empty())
                return true;
        }
        if (take_below(*child, wanted, found))
            return true;
    }
    return false;
}

// A node counts as within itself.
bool is_within(const widget_node* inner, const widget_node* outer)
{
    while (inner && inner != outer)
        inner = inner->parent;
    return inner != nullptr;
}

} // namespace

void report_wrong_widget_type(const widget& candidate, std::string_view expected)
{
    report_fault("the widget \"{}\" is no {}", candidate.tag(), expected);
}

view_module* widget_node::hosting_module() const
{
    return module ? module.get() : parent ? parent->hosting_module() : nullptr;
}

const callback* widget_node::find_action() const
{
    // An action name from the layout takes precedence: once there is one, the node's own `action`
    // is not looked at, even if no module binds the name.
    if (action_name.empty())
        return action ? &action : nullptr;
    // The nearest module that binds the name wins, so an inner module can override an outer one,
    // and a name it lacks is still found further out.
    for (const widget_node* outer = this; outer; outer = outer->parent)
        if (const callback* bound = outer->module ? outer->module->find_action(action_name) : nullptr)
            return bound;
    return nullptr;
}

const list_delegate* widget_node::find_delegate(std::string_view name) const
{
    if (const list_delegate* bound = module ? module->find_delegate(name) : nullptr)
        return bound;
    return parent ? parent->find_delegate(name) : nullptr;
}

bool widget_node::is_button() const
{
    return action || unactive_action || !action_name.empty() || contains_text(type, "button");
}

std::shared_ptr<widget_node> widget_node::detach()
{
    // The parent's list may hold the last owning reference, so this one must exist before the
    // erase. The caller decides whether the node lives on.
    auto self = shared_from_this();
    if (parent) {
        // Searched from the back, where the last child added or the next one of a clearing is found at once.
        auto& siblings = std::exchange(parent, nullptr)->children;
        // A reverse iterator's `base()` is one place further on: in a, b, c, a match on b has its
        // base at c, and `std::prev` steps back to b.
        if (const auto found = std::find(siblings.rbegin(), siblings.rend(), self); found != siblings.rend())
            siblings.erase(std::prev(found.base()));
    }
    return self;
}

// The child must already be detached; otherwise its old parent would go on listing it.
void widget_node::append(std::shared_ptr<widget_node> child)
{
    child->parent = this;
    children.push_back(std::move(child));
}

widget::widget(widget_node& node) : m_node(node.weak_from_this()), m_target(&node) {}

widget::widget(const std::weak_ptr<widget_node>& node) : m_node(node), m_target(node.lock().get()) {}

widget_node* widget::node() const
{
    // The tree or the turn's graveyard holds the node, so the pointer is good to the end of the turn.
    if (m_node.expired())
        return nullptr;
    // A destroyed node may still be held for a while, but its handles already count as dead.
    return m_target->stage != widget_node::life_stage::dead ? m_target : nullptr;
}

const widget_properties* widget::look() const
{
    return node();
}

view_module* widget::hosted() const
{
    const widget_node* self = node();
    return self && self->module && self->module->is_alive() ? self->module.get() : nullptr;
}

widget_control* widget::any_control() const
{
    const widget_node* self = node();
    return self ? self->control.get() : nullptr;
}

widget widget::child(std::string_view tag) const
{
    widget found = find_child(tag);
    if (const widget_node* self = node(); self && !found) {
        const view_module* module = self->hosting_module();
        report_fault(
            "no widget \"{}\" in \"{}\" of {}", tag, self->tag, module ? module->module_name() : "the desktop");
    }
    return found;
}

widget widget::find_child(std::string_view tag) const
{
    const widget_node* self = node();
    widget_node* found = self ? find_below(*self, tag) : nullptr;
    return found ? found->handle() : widget();
}

std::vector<widget> widget::find_children(std::span<const std::string> tags) const
{
    // The result has one place for each tag, in the order asked; those not found stay dead
    // handles.
    std::vector<widget> found(tags.size());
    hashed_name_map<std::vector<std::size_t>> wanted;
    for (std::size_t index = 0; index < tags.size(); ++index)
        wanted[tags[index]].push_back(index);
    if (const widget_node* self = node(); self && !wanted.empty())
        take_below(*self, wanted, found);
    return found;
}

widget widget::get_parent() const
{
    const widget_node* self = node();
    return self && self->parent ? self->parent->handle() : widget();
}

std::vector<widget> widget::children() const
{
    std::vector<widget> handles;
    if (const widget_node* self = node())
        for (const auto& child : self->children)
            handles.push_back(child->handle());
    return handles;
}

int widget::childs_count() const
{
    const widget_node* self = node();
    return self ? static_cast<int>(self->children.size()) : 0;
}

widget widget::create_child(const rectangle& rect) const
{
    return framework().json_ui_manager().create_widget(*this, "lumo_widget", rect);
}

widget widget::create_child(std::string_view layout, std::optional<rectangle> rect) const
{
    const widget created = create_child(rect.value_or(rectangle()));
    created.load_content(layout);
    // A rectangle without a size does not hold its place against the layout's root, so the
    // position is set again after loading: {10, 20, 0, 0} ends at 10, 20 with the layout's size.
    if (rect)
        created.set_position(vector2(*rect));
    return created;
}

bool widget::load_content(std::string_view layout) const
{
    return framework().json_ui_manager().build_from_resource(layout, *this);
}

widget::self widget::set_parent(const widget& parent) const
{
    widget_node* self = node();
    widget_node* outer = parent.node();
    // A widget cannot move into itself or anything below it, which would cut the whole branch off
    // the tree in a ring. Under the same parent it moves to the end of the list.
    if (self && outer && !is_within(outer, self))
        outer->append(self->detach());
    return *this;
}

widget::self widget::raise() const
{
    // The last child is probed first for touches, so moving to the end brings the widget in front
    // of its siblings.
    return set_parent(get_parent());
}

widget::self widget::lower() const
{
    // After `raise` the widget is last, and the rotation brings it to the front with the others in
    // order: lowering b in a, b, c gives a, c, b and then b, a, c.
    if (widget_node* outer = raise().get_parent().node())
        std::rotate(outer->children.begin(), outer->children.end() - 1, outer->children.end());
    return *this;
}

widget::self widget::remove_childs() const
{
    // From the last to the first, so that each leaves from the end of the list: a list of many cells clears in
    // proportion to them.
    const std::vector<widget> all = children();
    for (auto each = all.rbegin(); each != all.rend(); ++each)
        each->destroy();
    return *this;
}

widget::self widget::add_animator(animator animation) const
{
    if (*this)
        framework().animators().start(animation, m_node);
    return *this;
}

widget::self widget::cancel_animation() const
{
    framework().animators().cancel(m_node);
    return *this;
}

void widget::destroy() const
{
    if (widget_node* self = node())
        framework().windows().destroy(*self);
}

} // namespace city

namespace city {

bool widget::is_in_hit_zone2(vector2 point) const
{
    const widget_node* self = node();
    if (!self || !covers({0, 0, self->rect.width, self->rect.height}, point))
        return false;
    if (!self->hit_zone_only_image)
        return true;
    // The hit image, where one is set, decides in place of the picture shown.
    const std::string& picture = self->hit_image.empty() ? self->image_name : self->hit_image;
    const auto opaque = opaque_parts(picture);
    // No answer means opaque all over, so the rectangle is enough; an empty list means that no
    // point hits.
    return !opaque || std::ranges::any_of(*opaque, [point](const rectangle& part) { return covers(part, point); });
}

namespace {

// For {0, 0, 10, 10} and {6, 4, 10, 10} this gives {6, 4, 4, 6}. Rectangles that do not meet give
// a width or height of 0, not a negative one.
rectangle overlap(const rectangle& a, const rectangle& b)
{
    const double left = std::max(a.x, b.x);
    const double bottom = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(right - left, 0.0), std::max(top - bottom, 0.0)};
}

// Parents are visited before their children, and a hidden widget hides its whole branch. The child
// lists are walked in place, so `visit` must not add or remove widgets.
void walk_shown(const widget& shown, int depth, const std::optional<rectangle>& clip,
    const std::function<void(const shown_widget&)>& visit)
{
    const widget_node* node = shown.node();
    if (!node || !node->visible)
        return;
    const rectangle on_screen = shown.screen_rect();
    visit({.handle = shown,
        .look = *node,
        .type = node->type,
        .depth = depth,
        .screen_rect = on_screen,
        .clip = clip,
        .is_button = node->is_button(),
        .caption = shown.caption()});
    // A widget's own clipping applies only to what is inside it; its record carries the clip of
    // its ancestors. Nested clips narrow each other, and no value means unclipped, unlike an empty
    // rectangle, which shows nothing.
    std::optional<rectangle> inner = clip;
    if (node->control && node->control->clips_children())
        inner = clip ? overlap(*clip, on_screen) : on_screen;
    for (const auto& child : node->children)
        walk_shown(child->handle(), depth + 1, inner, visit);
}

} // namespace

// Read through the handle at the time of the call, so a widget destroyed since the visit gives an
// empty list.
property_list shown_widget::own_state() const
{
    property_list properties;
    if (const widget_node* node = handle.node(); node && node->control)
        node->control->describe(properties);
    return properties;
}

std::any shown_widget::drawn_state() const
{
    const widget_node* node = handle.node();
    return node && node->control ? node->control->drawn_state() : std::any();
}

void for_each_shown(const widget& root, const std::function<void(const shown_widget&)>& visit)
{
    walk_shown(root, 0, std::nullopt, visit);
}

} // namespace city
