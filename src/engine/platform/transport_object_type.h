#pragma once

namespace city {

/// What a transit vehicle is.
enum class transport_object_type {
    transit_port_object, ///< The port's barge, which sells what it is loaded with.
    transit_object,      ///< The mining location's train to the main city.
    plane_object,        ///< A cargo plane of the airport, with one contract.
};

} // namespace city
