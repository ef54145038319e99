#pragma once

#include "ui_common/boxes/item_info_box.h"

#include <string_view>

namespace city {

/// Describes an object type that the player looks at in a list of rewards or offers.
class object_info_msgbox final : public item_info_box {
    void on_init_dialog() override;

    void fill_plate() const;
    void fill_buff(const object_info& info) const;
    widget buff_widget(std::string_view tag) const;
};

/// What a reward's info button does. Without an object info nothing opens.
window show_object_info_dialog(const object_info* info);

} // namespace city
