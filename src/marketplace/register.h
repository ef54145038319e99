#pragma once

namespace city {

class engine;

/// The marketplace: players sell storage materials to one another for tarvbucks.
void register_marketplace(engine& host);

} // namespace city
