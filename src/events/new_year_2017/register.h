#pragma once

namespace city {
class engine;
} // namespace city

namespace city::new_year_2017 {

void register_new_year_2017(engine& host);

} // namespace city::new_year_2017
