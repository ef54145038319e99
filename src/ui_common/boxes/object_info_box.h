#pragma once

#include "ui_common/boxes/item_info_box.h"

#include <string>
#include <string_view>

namespace city {

constexpr std::string_view clans_competitions_object_info_msgbox = "clans_competitions_object_info_msgbox";

/// Describes one item: its name over the engine's information plate.
class object_info_box final : public item_info_box {
    void on_init_dialog() override;

    std::string title() const;
};

} // namespace city
