#pragma once

namespace city {
class engine;
}

namespace city::lost_island {

void register_lost_island(engine& host);

} // namespace city::lost_island
