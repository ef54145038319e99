/*
 * Declares the single call that registers the shed with the engine.
 */
#pragma once

namespace city {
class engine;
}

namespace city::craft {

void register_shed(engine& host);

} // namespace city::craft
