#pragma once

#include "engine/plugged_interface.h"
#include "engine/ui/window.h"

#include <string_view>

namespace city {

class game_object;

/// The windows that the map's services open: the features register the maps, and the house's information window is
/// the native game's, a placeholder until a port supplies it, whose labels say what it was opened for.
constexpr std::string_view uber_telecom_map_dlg_name = "uber_telecom_map_dlg";
constexpr std::string_view uber_house_map_dlg_name = "uber_house_map_dlg";
constexpr std::string_view uber_house_info_dlg_name = "uber_house_info_dlg";
/// The ring road map, which its feature registers.
constexpr std::string_view beltways_map_dlg_name = "beltway_map_dlg";

/// The regional route window of a station, in its statistics mode.
window show_tranport_regional_statistic_dlg(const game_object& station);
/// The ring road map over the main city's hubs. Opened on a hub, it marks the hub and offers its upgrade.
window show_beltways_map_dlg(const game_object* object);

/// The transport's windows that the map opens, which the transport plugs in (`engine::plug_in`); until it does, they
/// open nothing.
class transport_map_windows : public plugged_interface<transport_map_windows, "transport_map_windows"> {
public:
    virtual ~transport_map_windows() = default;

    virtual window show_regional_statistic(const game_object& station) = 0;
    virtual window show_beltways_map(const game_object* object) = 0;
};

} // namespace city
