#pragma once

namespace city {

class engine;

void register_military(engine& host);

} // namespace city
