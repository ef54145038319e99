#pragma once

namespace city {

class engine;

/// The engine's side of the workshops, which the engine registers once: the room resource factories, the stage
/// trees, and the toy factories' hold on their products.
void register_engine_workshops(engine& host);

} // namespace city
