#pragma once

#include "engine/scene/bubble.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city::neighborhood {

class neighborhood_manager;

/// The bubble over the clan headquarters in a city: the clan's name and emblem with its level, the level that clans
/// need, the player's own open material help request with its progress and time, and a button to the clan window.
/// Sections that do not apply are hidden, and the bubble shrinks by them.
class ui_neighborhood_bubble_module final : public bubble, public headquarters_help_bubble {
public:
    void set_content() override { set_neighborhood_content(false); }
    void add_help_request(const chat_message& message) override;
    void follow_records() override { set_neighborhood_content(true); }
    void update_emblem() { set_neighborhood_content(true); }

private:
    static constexpr double widgets_vertical_shift = 5;
    static constexpr millis timer_step = 1000;

    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    void set_neighborhood_content(bool update);
    void vertical_size_correction(const widget& target, bool insert);
    /// The player's own open help request in the chat, on the player's own field.
    const chat_message* needed_material(const neighborhood_manager& manager) const;
    void fill_request(const chat_message& request, const object_info& material, const neighborhood_manager& manager);
    double set_timer(const neighborhood_manager& manager) const;

    std::vector<widget> m_top_widgets;
    std::map<std::string, rectangle> m_saved_rects;
    double m_bubble_cy = 0;
    bool m_filled = false;
    millis m_last_tick = 0;
};

} // namespace city::neighborhood
