/*
 * Opens the shared four-cell information window with a caption and four plates that lead from
 * building the workshops to the coins; the painting window's info button calls it.
 */
#include "furniture/furniture_factory_info_dlg.h"

#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "ui_common/info_dlg_params.h"

namespace city::furniture {

void info_button_action_callback()
{
    info_dlg_params params;
    params.m_title = tr("*CityFurnitureFactoryInfoCaption", "Sawmill");
    // Each plate is a string key, its English text and a picture name.
    params.m_vector_plates = {
        {"*CityFurnitureFactoryInfoCell0", "Build furniture workshops", "furniture_factory_info_1"},
        {"*CityFurnitureFactoryInfoCell1", "Produce furniture", "furniture_factory_info_2"},
        {"*CityFurnitureFactoryInfoCell2", "Build and sell furniture", "furniture_factory_info_3"},
        {"*CityFurnitureFactoryInfoCell3", "Get thousands of coins!", "furniture_factory_info_4"},
    };
    show_dialog(info_dlg_4_cells, std::move(params));
}

} // namespace city::furniture
