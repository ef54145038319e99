#pragma once

#include "engine/ui/window.h"

namespace city {

class game_object;

/// The engine's windows that the map's services open. The stand-in's are placeholders with labels that say what they
/// were opened for.
constexpr std::string_view uber_telecom_map_dlg_name = "uber_telecom_map_dlg";
constexpr std::string_view uber_house_map_dlg_name = "uber_house_map_dlg";
constexpr std::string_view uber_house_info_dlg_name = "uber_house_info_dlg";
constexpr std::string_view regional_statistic_dlg_name = "transport_regional_statistic_dlg";
/// The ring road map, which its feature registers.
constexpr std::string_view beltways_map_dlg_name = "beltway_map_dlg";

/// The regional route window of a station, in its statistics mode; its label "object" names the station.
window show_tranport_regional_statistic_dlg(const game_object& station);
/// The ring road map over the main city's hubs. Opened on a hub, it marks the hub and offers its upgrade.
window show_beltways_map_dlg(const game_object* object);

} // namespace city
