#pragma once

namespace city {

class engine;

void register_events(engine& host);

} // namespace city
