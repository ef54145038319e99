#pragma once

// The inside of a widget: for the engine and the host's own tools. Features use the `widget` handle.

#include "engine/ui/internal/widget_control.h"
#include "engine/ui/view_module.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_look.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// What a walk through the tree reads of every widget. It leads the node, so that with the tag after it a search
/// finds all it compares in the node's first bytes.
struct widget_links {
    /// Hooks still see an ending widget whole; a dead one only waits for the end of the turn to be freed.
    enum class life_stage : std::uint8_t { alive, ending, dead };

    std::vector<std::shared_ptr<widget_node>> children; ///< From back to front.
    widget_node* parent = nullptr;
    life_stage stage = life_stage::alive;
};

struct widget_node : widget_links, widget_properties, std::enable_shared_from_this<widget_node> {
    std::string type;
    std::unique_ptr<widget_control> control;
    std::unique_ptr<view_module> module;

    widget handle() { return widget(*this); }

    /// The module of this widget or of the nearest one around it.
    view_module* hosting_module() const;
    /// What a tap runs: the action that was set, else the one that a module around it has bound to `action_name`.
    const callback* find_action() const;
    /// The delegate that a module around the widget has bound to the name.
    const list_delegate* find_delegate(std::string_view name) const;
    bool is_button() const;

    /// Takes the widget out of its parent; the caller holds what is then the only reference.
    std::shared_ptr<widget_node> detach();
    void append(std::shared_ptr<widget_node> child);
};

} // namespace city
