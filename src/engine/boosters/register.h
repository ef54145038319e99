#pragma once

namespace city {

class engine;

/// The engine's side of the boosters, which the engine registers once: "put" carries the booster that runs, and the
/// contract that it starts goes at the booster's speed.
void register_engine_boosters(engine& host);

} // namespace city
