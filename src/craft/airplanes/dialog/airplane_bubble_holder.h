#pragma once

#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::craft {

/// The one bubble that may be open over the airplanes dialog. A touch that opens or closes it does nothing else.
/// Points and rectangles are the dialog's.
class airplane_bubble_holder {
public:
    enum class bubble_type { product = 1, level, time };

    explicit airplane_bubble_holder(const view_module& owner) : m_owner(owner) {}

    void open(bubble_type type, const window& bubble, std::string_view airplane_idx);
    void close_bubble();
    void handle_touch(const touch_event& touch);

    /// A bubble is open, or this touch has just closed one.
    bool is_busy() const { return m_bubble_state || m_is_bubble_touch; }
    /// The bubble of that kind is open over that plane.
    bool is_open(bubble_type type, std::string_view airplane_idx) const
    {
        return m_bubble_state == type && m_bubble_dlg && m_airplane_idx == airplane_idx;
    }
    vector2 press_point() const { return m_press_point; }
    /// All zeros for a missing widget.
    rectangle rect_in_dialog(const widget& part) const;

private:
    const view_module& m_owner;
    window m_bubble_dlg;
    /// It outlasts a bubble that has ended itself.
    std::optional<bubble_type> m_bubble_state;
    std::string m_airplane_idx;
    bool m_is_bubble_touch = false;
    vector2 m_press_point;
};

} // namespace city::craft
