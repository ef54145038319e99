#pragma once

#include "engine/ui/widget_look.h"

namespace city {

class layout_manager;

/// What a scroll-zoom area draws: the zoom and scroll of its children, and whether a finger moves them.
struct scroll_zoom_look {
    double zoom = 1;
    vector2 scroll_pos;
    bool is_manual_scroll = false;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_scroll_zoom_area": a canvas bigger than its widget, which a finger drags and two fingers
/// pinch. Its children stand in content coordinates; `scroll_pos` is the content point at the view's lower left, in
/// zoomed units, so a child at x shows at x × zoom − scroll x.
class scroll_zoom_widget : public widget {
public:
    using self = const scroll_zoom_widget&;

    scroll_zoom_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit scroll_zoom_widget(const widget& candidate);

    /// How far a finger moves before it scrolls.
    double scroll_start_delta() const;
    self set_scroll_start_delta(double delta) const;
    /// Whether the canvas answers the touches that it takes; the map leaves them to its window.
    bool hanldle_touch_return_result() const;
    self set_hanldle_touch_return_result(bool result) const;

    /// The content's extent, at zoom 1.
    rectangle scroll_area() const;
    self set_scroll_area(const rectangle& area) const;

    double get_zoom() const;
    self set_zoom(double zoom) const;
    double min_zoom() const;
    self set_min_zoom(double zoom) const;
    double max_zoom() const;
    self set_max_zoom(double zoom) const;
    /// How far a pinch may pass the limits before it springs back.
    double zoom_bounds() const;
    self set_zoom_bounds(double bounds) const;
    /// A zoom animation runs: the spring back after a pinch.
    bool animate_zoom() const;
    /// True from the moment the current touch has moved past the start delta.
    bool is_manual_scroll() const;

    vector2 scroll_pos() const;
    /// An animated scroll ends where it was asked to; a line "scroll_to X Y" of the transcript.
    self set_scroll_pos(vector2 pos, bool animated = false) const;
    /// What the view shows, in content units at the current zoom: its lower left at `scroll_pos`.
    rectangle get_visible_rect() const;
};

void register_scroll_zoom_area(layout_manager& layouts);

} // namespace city
