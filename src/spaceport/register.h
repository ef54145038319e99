#pragma once

namespace city {

class engine;

void register_spaceport(engine& host);

} // namespace city
