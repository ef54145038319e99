/*
 * Declares the one call that registers the whole seasonal location.
 */
#pragma once

namespace city {
class engine;
}

namespace city::new_year {

void register_new_year_2019(engine& host);

} // namespace city::new_year
