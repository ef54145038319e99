#pragma once

#include "engine/ui/widget.h"
#include "ui_common/storage_fill.h"

namespace city::craft {

class craft_manager;

/// The HUD button of the craft mechanics: it shows how full the shed is, and opens its page.
class craft_button {
public:
    explicit craft_button(craft_manager& hub) : m_hub(hub) {}

    /// The first button given stays the shed button. Always true.
    bool fill(const widget& button);
    void update() const;
    /// An inactive button is drawn grey.
    void set_active(bool is_active) const;

private:
    static void on_pressed();

    craft_manager& m_hub;
    widget m_button;
};

} // namespace city::craft
