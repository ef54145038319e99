#pragma once

namespace city {
class engine;
}

namespace city::new_year {

/// The seasonal location's workshops: the warehouse, the workrooms, the residence and their pages.
void register_workshops(engine& host);

} // namespace city::new_year
