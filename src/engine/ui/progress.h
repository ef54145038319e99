#pragma once

#include "engine/ui/widget_look.h"

#include <string>
#include <string_view>

namespace city {

class layout_manager;

/// What a progress bar draws beyond the common state: its fill runs over `all_progress_time`, in `sectors_count` parts.
struct progress_look {
    millis all_progress_time = 0;
    millis current_progress_time = 0;
    int sectors_count = 0;
    bool running = false;
    bool forced = false; ///< Running to the end in a fraction of a second.
    std::string background_image;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_progress_widget", which fills by itself over a time.
class progress_widget : public widget {
public:
    using self = const progress_widget&;

    progress_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit progress_widget(const widget& candidate);

    /// The time already gone; negative while the work has not begun.
    self set_current_progress_time(millis time) const;
    self set_all_progress_time(millis time) const;
    self set_sectors_count(int count) const;
    /// Called once for each start, on the turn on which it gets full, forced or not.
    self set_finish_callback(callback on_finish) const;

    self start_animation() const;
    /// Runs to the end in a fraction of a second.
    self force_progress() const;
    bool is_force_progress_animation() const;
    /// False stops a forced fill where it stands; the bar then waits for a new start.
    self set_force_progress_animation(bool forced) const;
    /// True once a started animation has run to its end, and before the first start.
    bool is_animation_finished() const;
    /// The texture behind the fill.
    self set_background_image(std::string_view name) const;
};

void register_progress_widget(layout_manager& layouts);

} // namespace city
