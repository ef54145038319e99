#pragma once

#include "ui_common/gifts/awards_dialog.h"

namespace city {

/// The awards that the server has granted, on the background of their skin.
class city_gift_dlg final : public awards_dialog {
public:
    city_gift_dlg() : awards_dialog({.layout = "city_gift_cell", .title_tag = "object_label"}) {}

private:
    void on_init_dialog() override;
    void finish_building_cell(const widget& cell, const object_info& building) override;
};

} // namespace city
