#pragma once

namespace city {
class engine;

void register_unique_buildings(engine& host);

} // namespace city
