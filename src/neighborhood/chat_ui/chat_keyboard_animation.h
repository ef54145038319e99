#pragma once

#include "engine/ui/widget.h"

#include <optional>
#include <vector>

namespace city::neighborhood {

class city_chat;
struct chat_tab;

/// Moves the chat's active input area and its table up with the on-screen keyboard and back down, frame by frame
/// with a quintic easing, and copes with the keyboard changing its mind while it moves.
class chat_keyboard_animation {
public:
    explicit chat_keyboard_animation(city_chat& owner) : m_owner(owner) {}

    void chat_keyboard_show();
    void chat_keyboard_hide();
    /// The active tab's input area and table at rest at once.
    void chat_keyboard_hide_without_animation();
    void animation_timer(millis tick);
    void animation_reset();
    void leave_tab_animation_reset() { m_current_height = 0; }

    bool is_process_animation() const { return m_is_process_animation; }
    bool is_enter_key_armed() const { return m_is_enter_key_armed; }
    double offset() const { return m_c; }

    static constexpr double duration = 0.5;

private:
    struct moving_widget {
        widget target;
        vector2 start_pos;
    };
    /// A short notifications table, which moves only once the input reaches it.
    struct delayed_widget {
        widget target;
        vector2 start_pos;
        double height_delta = 0;
        std::optional<double> start_move_delta;
        double stop_height = 0;
        bool play = false;
    };
    enum class completion { none, show, hide };

    bool find_parts(widget& container, widget& table) const;
    bool is_short_list(const widget& table) const;
    void clear_lists();
    void hide_not_fill_item_table(const widget& container, const widget& table);
    void complete_show();
    void complete_hide();
    void step_delayed(delayed_widget& delayed) const;

    city_chat& m_owner;
    bool m_is_process_animation = false;
    bool m_play_back = false;
    double m_t = 0;
    double m_dt = 0;
    millis m_last_tick = 0;
    double m_c = 0;
    double m_start = 0; ///< The offsets at the curve's two ends.
    double m_end = 0;
    std::vector<moving_widget> m_animation_widgets;
    std::vector<widget> m_resize_widgets;
    std::vector<delayed_widget> m_delay_animation_widgets;
    std::vector<widget> m_delay_resize_widgets;
    completion m_completion = completion::none;
    double m_show_height = 0; ///< The keyboard height that a running show completes at.
    double m_current_height = 0;
    bool m_is_enter_key_armed = true;
};

} // namespace city::neighborhood
