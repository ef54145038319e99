#pragma once

#include "engine/scene/metro_style_dialog.h"
#include "engine/ui/view_module.h"

namespace city {

/// What the modules inside a building window have in common.
class building_window_module : public view_module {
public:
    /// The window's object; null once it has left the field.
    game_object* get_object() const;
    metro_style_window parent_widget() const { return m_window; }

private:
    friend class metro_style_dlg;

    metro_style_window m_window;
};

} // namespace city
