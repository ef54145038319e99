#pragma once

#include "engine/ui/widget_look.h"

#include <functional>

namespace city {

struct touch_event;
class layout_manager;

/// What a swipe area tells its owner: every touch that begins in it, before the area drags, and the end of an
/// animated scroll.
struct swipe_area_delegate {
    std::function<void(const touch_event& touch, bool bypass_click)> handle_touch;
    callback on_scroll_complete;
};

/// What a swipe area draws: how far its children are scrolled, and whether a let-go scroll glides to its place.
struct swipe_area_look {
    double scroll_x = 0;
    bool animation_scroll = false;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_swipe_area": a container that the player drags sideways within its scroll area, as a
/// panel is pushed off the screen. Its description may hold "scroll_area" (a rectangle in its parent's units; its own
/// rectangle by default, which lets nothing move) and "scroll_start_delta".
class swipe_area_widget : public widget {
public:
    using self = const swipe_area_widget&;

    swipe_area_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit swipe_area_widget(const widget& candidate);

    rectangle scroll_area() const;
    self set_scroll_area(const rectangle& area) const;
    /// How far a drag must go before it counts.
    double scroll_start_delta() const;
    bool animation_scroll() const;
    self set_animation_scroll(bool on) const;
    /// How far the content stands from its place, negative toward the right.
    vector2 scroll_pos() const;
    /// The content is there on the next turn, and the delegate hears `on_scroll_complete`.
    self animated_scroll(vector2 pos) const;
    self set_delegate(swipe_area_delegate delegate) const;
};

void register_swipe_area(layout_manager& layouts);

} // namespace city
