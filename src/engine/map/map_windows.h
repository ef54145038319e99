#pragma once

#include "engine/ui/window.h"

namespace city {

class game_object;

/// The engine's windows that the map's services open. The stand-in's are placeholders with labels that say what they
/// were opened for.
constexpr std::string_view uber_telecom_map_dlg_name = "uber_telecom_map_dlg";
constexpr std::string_view uber_house_map_dlg_name = "uber_house_map_dlg";
constexpr std::string_view uber_house_info_dlg_name = "uber_house_info_dlg";
constexpr std::string_view beltways_map_dlg_name = "beltways_map_dlg";

/// The regional route window of a station, in its statistics mode.
window show_tranport_regional_statistic_dlg(const game_object& station);
/// The ring road map; its label "object" names the object it was opened on, if any.
window show_beltways_map_dlg(const game_object* object);

} // namespace city
