#pragma once

#include "engine/ui/widget.h"

namespace city::craft {

/// The pop-up of a shop's level-up button: which upgrade is next, what it needs and what it brings.
class craft_upgrade_bubble {
public:
    craft_upgrade_bubble(const widget& dialog, object_id shop) : m_dialog(dialog), m_shop(shop) {}

    /// Shows it, or hides it when it is showing.
    void action(const widget& level_up_touch_widget, int need_level);
    /// Built anew, in the form that the player's level gives it now.
    void show_slot_info_bubble(const widget& level_up_touch_widget, int need_level);
    void hide() const { m_bubble.destroy(); }
    bool is_showing() const { return static_cast<bool>(m_bubble); }

private:
    void place_at(const rectangle& button) const;

    widget m_dialog;
    object_id m_shop;
    widget m_bubble;
};

} // namespace city::craft
