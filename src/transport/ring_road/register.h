/*
 * Declares the call that adds the ring road's windows to an engine.
 */
#pragma once

namespace city {
class engine;
}

namespace city::transport {

void register_ring_road(engine& host);

} // namespace city::transport
