#pragma once

#include "engine/ui/dialog.h"
#include "engine/ui/object_info_msgbox_params.h"

namespace city {

class info_plate_widget;

/// What the boxes that describe one item share: the buttons that close them, the frame, and the engine's plate.
class item_info_box : public dialog, public object_info_msgbox_params {
protected:
    /// Binds "on_ok_btn_action" and "on_close_button_action", and loads the layout of the module's name.
    void open_box();
    /// Puts the type on the plate, or else the shop item; the caller then lays the plate out.
    void show_item(const info_plate_widget& plate) const;
};

} // namespace city
