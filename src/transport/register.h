#pragma once

namespace city {

class engine;

void register_transport(engine& host);

} // namespace city
