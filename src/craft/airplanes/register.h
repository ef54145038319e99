/*
 * Declares the one call that registers the airplanes with an engine.
 */
#pragma once

namespace city {
class engine;
}

namespace city::craft {

void register_airplanes(engine& host);

} // namespace city::craft
