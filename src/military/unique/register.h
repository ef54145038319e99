/*
 * Declares the entry point that registers the military unique buildings.
 */
#pragma once

namespace city {
class engine;
}

namespace city::military {

void register_unique_buildings(engine& host);

} // namespace city::military
