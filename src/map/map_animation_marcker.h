#pragma once

#include "engine/ui/widget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace city {

struct marker_size {
    double cx = 0;
    double cy = 0;
};

/// The two short animations of the world map's user marker: it jumps to a tapped point, or melts into a tapped quest
/// event marker, which squeezes and bounces. Each calls back once, before its last movement has ended. It keeps the
/// widgets whose transforms it animates, so that the map can stop them when it ends.
class map_animation_marcker {
public:
    /// "_ipad" on tablets.
    static std::string get_texture_name(std::string_view texture);
    /// How far markers slide as they hand over: 20 on tablets, 10 elsewhere.
    static double get_offset_marker();
    /// The horizontal offset of the event marker's bounce step `idx`, 1 to 4.
    static double get_offset_event_marcker(int idx);

    /// `move_coord` is the tapped point in the window's coordinates.
    void move_animation_marcker_user(vector2 move_coord, const std::function<marker_size()>& get_marker_size,
        const widget& dialog, callback user_marcker_animation_callback);
    /// The event marker is the window's widget "marcker_event_" and the quest id. Without it or without the user
    /// marker nothing runs, and the callback comes at once, so that the map takes taps again.
    void move_animation_marcker_event(
        std::int64_t event_id, const widget& dialog, callback user_marcker_animation_callback);

    /// Stops whatever the last calls started.
    void cancel_all() const;

private:
    // The tap animation.
    widget m_animation_transformer_current_marker;
    widget m_animation_transformer_touch_marker;
    widget m_animation_transformer_touch_circle;
    widget m_grow_animation_transformer_touch_circle;
    // The event animation; the later steps of the event marker's pulse play on its own transform too.
    widget m_animation_marcker_user;
    widget m_animation_marcker_event;
    widget m_animation_marcker_event_first_inc;
    widget m_animation_marcker_event_second_dec;
    widget m_animation_marcker_event_second_inc;
};

} // namespace city
