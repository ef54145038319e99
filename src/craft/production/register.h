/*
 * Lets the craft registration add the production dialog without including its class.
 */
#pragma once

namespace city {
class engine;
}

namespace city::craft {

void register_production(engine& host);

} // namespace city::craft
