/*
 * Declares the function that registers the military base windows with the engine.
 */
#pragma once

namespace city {
class engine;
}

namespace city::military {

void register_bases(engine& host);

} // namespace city::military
