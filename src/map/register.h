#pragma once

namespace city {

class engine;

void register_map(engine& host);

} // namespace city
