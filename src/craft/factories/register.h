/*
 * Declares the call that registers the craft factories with an engine.
 */
#pragma once

namespace city {
class engine;
}

namespace city::craft {

void register_factories(engine& host);

} // namespace city::craft
