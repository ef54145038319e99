#pragma once

namespace city {

class engine;

/// The engine's side of the contract queues, which the engine registers once: an object that keeps a queue of
/// contracts picks its first ready one.
void register_engine_conveyor(engine& host);

} // namespace city
