#pragma once

#include "engine/module.h"
#include "engine/ui/list_delegate.h"
#include "engine/ui/widget.h"

#include <string_view>
#include <vector>

namespace city {

enum lumo_touch_action { touch_action_press, touch_action_move, touch_action_release };

struct touch_event {
    vector2 point; ///< On the screen.
    lumo_touch_action action;
    /// The fingers beyond the first, when several touch the screen.
    std::vector<vector2> other_points;

    int point_count() const { return 1 + static_cast<int>(other_points.size()); }
    /// 0-based; the first finger's for an index out of range.
    vector2 get_point(int index) const
    {
        return index >= 1 && index <= static_cast<int>(other_points.size()) ? other_points[index - 1] : point;
    }
};

/// A module that lives in a widget and ends with it: the base of dialogs, pages, bubbles, cells and panels.
/// A bare `this` may go to its own widgets' actions and delegates; everything else takes `guard`.
class view_module : public hosted_module {
public:
    /// The widget that hosts the module.
    const widget& view() const { return m_view; }
    widget child(std::string_view tag) const { return m_view.child(tag); }
    widget find_child(std::string_view tag) const { return m_view.find_child(tag); }
    bool load_content(std::string_view layout) const { return m_view.load_content(layout); }

    /// Layouts name their buttons' actions and their lists' delegates; a name that nothing binds fails every test.
    void bind_action(std::string_view name, callback action);
    void bind_delegate(std::string_view name, list_delegate delegate);
    const callback* find_action(std::string_view name) const;
    const list_delegate* find_delegate(std::string_view name) const;

    /// A touch that no button took, relative to the module's widget.
    virtual void on_touch(vector2 /*point*/, lumo_touch_action /*action*/) {}
    /// Every touch that began in the module's widget, after the button or `on_touch` has had it.
    virtual void handle_touch(const touch_event& /*touch*/) {}
    /// The widget is going; its children are still there.
    virtual void on_destroy() {}

private:
    friend class window_system;

    widget m_view;
    name_map<callback> m_actions;
    name_map<list_delegate> m_delegates;
};

} // namespace city
