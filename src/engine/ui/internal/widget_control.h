#pragma once

#include "engine/ui/widget.h"
#include "engine/ui/widget_look.h"
#include "support/json.h"

#include <any>
#include <functional>
#include <string_view>
#include <type_traits>

namespace city {

struct touch_event;

/// The behaviour of a widget type that is more than its properties: a list, a progress ring, a window.
/// Types are added with `layout_manager::add_widget_type`.
class widget_control {
public:
    virtual ~widget_control() = default;

    /// Once, when the widget has its properties and children. The description is absent for `create_widget`.
    virtual void configure(json_view /*description*/) {}
    /// Every turn.
    virtual void update(millis /*tick*/) {}
    /// The widget's rectangle or caption has changed.
    virtual void on_changed() {}
    /// The control sets the widget's `pos` itself every turn, so that a range or position set from outside would be
    /// lost: setting one is a fault.
    virtual bool keeps_pos() const { return false; }
    /// Its drawable state (a `widget_state`), and that state by name; nothing for a type that draws nothing more.
    virtual std::any drawn_state() const { return {}; }
    virtual void describe(property_list& /*properties*/) const {}
    /// Whether the parts of its children that stick out are hidden and take no touches.
    virtual bool clips_children() const { return false; }
    /// A touch on it that reaches no button goes to the control, as it would to a module.
    virtual bool takes_touches() const { return false; }
    /// Every touch that began on the widget or inside it, before any button or module hears of it.
    virtual void handle_touch(const touch_event& /*touch*/) {}
    /// The control has made the current touch its own, such as a scroll: its release presses no button.
    virtual bool has_taken_touch() const { return false; }
    /// For a control that scrolls or zooms its children: a point of its own area in its children's coordinates, and
    /// a child's rectangle as its own area shows it.
    virtual vector2 to_content(vector2 point) const { return point; }
    virtual rectangle from_content(const rectangle& rect) const { return rect; }

protected:
    const widget& owner() const { return m_owner; }

private:
    friend class window_system;
    widget m_owner;
};

/// The control of a special widget type whose drawable state is `State`: the walk hands it out typed, and the
/// screen printer lists it through the state's `describe`.
template <widget_state State>
class drawn_control : public widget_control {
public:
    /// What the widget draws now.
    virtual State drawn() const = 0;

    std::any drawn_state() const final { return drawn(); }
    void describe(property_list& properties) const final { drawn().describe(properties); }
};

void report_wrong_widget_type(const widget& candidate, std::string_view expected);

/// For typed handles: the widget if it has that control, else a dead handle. A live one of another type is a fault.
template <class Control>
widget expect_control(const widget& candidate, std::string_view expected)
{
    if (candidate.control<Control>())
        return candidate;
    if (candidate)
        report_wrong_widget_type(candidate, expected);
    return {};
}

/// For typed handles: changes the widget's control, unless the widget is dead.
template <class Control, class Handle, class Change>
const Handle& change_control(const Handle& target, Change apply)
{
    if (auto* control = target.template control<Control>())
        std::invoke(apply, *control);
    return target;
}

/// For typed handles: what the widget's control answers, or the default for a dead widget.
template <class Control, class Question>
auto ask_control(const widget& source, Question ask)
{
    const auto* control = source.control<Control>();
    using answer = std::decay_t<decltype(std::invoke(ask, *control))>;
    return control ? answer(std::invoke(ask, *control)) : answer();
}

} // namespace city
