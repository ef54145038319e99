#pragma once

namespace city {

class engine;

void register_competitions(engine& host);

} // namespace city
