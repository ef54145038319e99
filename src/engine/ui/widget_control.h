#pragma once

#include "engine/ui/widget.h"
#include "support/json.h"

namespace city {

/// Property name and value as text, for the screen printer and scenarios.
using property_list = std::vector<std::pair<std::string, std::string>>;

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
    virtual void describe(property_list& /*properties*/) const {}
    /// Whether the parts of its children that stick out are hidden and take no touches.
    virtual bool clips_children() const { return false; }

protected:
    const widget& owner() const { return m_owner; }

private:
    friend class window_system;
    widget m_owner;
};

} // namespace city
