#pragma once

namespace city {
class engine;

/// The actions and openers of the collections that belong to the engine.
void register_engine_collections(engine& host);

} // namespace city
