#pragma once

#include "engine/ui/dialog.h"
#include "engine/ui/object_info_msgbox_params.h"

namespace city {

constexpr std::string_view clans_competitions_object_info_msgbox = "clans_competitions_object_info_msgbox";

/// Describes one item: its name over the engine's information plate.
class object_info_box final : public dialog, public object_info_msgbox_params {
    void on_init_dialog() override;

    std::string title() const;
};

} // namespace city
