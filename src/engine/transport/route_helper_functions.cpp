#include "engine/transport/route_helper_functions.h"

namespace city {

transport_info::transport_info(json_view source)
    : transport_type(source["transport_type"].text()), station_tag(source["station_tag"].text()),
      train_animation_route(source["train_animation_route"].texts())
{
    if (const json_view zone = source["beltway_bound_id"]; zone.as_integer())
        beltway_bound_id = zone.small();
}

std::optional<int> route_helper_functions::get_beltway_info_bound_id(const object_info& info)
{
    return info.facet<transport_info>().beltway_bound_id;
}

} // namespace city
