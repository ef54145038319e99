#pragma once

namespace city {

class engine;

void register_boosters(engine& host);

} // namespace city
