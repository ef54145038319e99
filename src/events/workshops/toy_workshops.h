#pragma once

namespace city {
class engine;
}

namespace city::new_year {

/// The toy factories, the airballoon and the Christmas tree of the seasonal location.
void register_toy_workshops(engine& host);

} // namespace city::new_year
