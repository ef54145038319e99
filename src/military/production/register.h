/*
 * Declares the single call that registers military production with an engine.
 */
#pragma once

namespace city {
class engine;
}

namespace city::military {

void register_production(engine& host);

} // namespace city::military
