#pragma once

namespace city {
class engine;
} // namespace city

namespace city::new_snowville {

void register_new_snowville(engine& host);

} // namespace city::new_snowville
