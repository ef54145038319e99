/*
 * Declares the call that registers the railway competition's windows with the engine.
 */
#pragma once

namespace city {
class engine;
}

namespace city::transport {

void register_railway_competition(engine& host);

} // namespace city::transport
