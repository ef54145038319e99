#pragma once

#include "engine/ui/scriptable_widget.h"

#include <string>
#include <string_view>

namespace city::boosters {

class boosters_manager;

/// On the quest panel: a booster type's icon and, while it runs, its time and acceleration.
class ui_boosters_button final : public scriptable_widget {
public:
    static constexpr std::string_view name = "ui_boosters_button";

    std::string booster_type;

    void fill_button(const widget& parent);
    /// The time; the rest only when a booster has started or ended.
    void update_content() override;
    /// The whole button.
    void update_event_time() const;

private:
    void on_timer(millis) override { update_content(); }
    void setup_widgets();
    double update_time() const;

    const boosters_manager* m_manager = nullptr;
    widget m_parent;
    widget m_active_layout;
    widget m_timer_label;
    widget m_multiply_label;
    double m_previous_time_left = -1; ///< Below any time, so that the first update is a whole one.
};

} // namespace city::boosters
