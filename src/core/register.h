#pragma once

namespace city {

class engine;

void register_core(engine& host);

} // namespace city
